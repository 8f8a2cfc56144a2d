/*
 * Shows a date field as day-month-year text and turns typed text back into a date at midnight,
 * refusing layouts the text parser rejects and days the calendar lacks.
 */
#include "dbdateedit.h"

#include "chileantext.h"

DBDateEdit::DBDateEdit(QWidget *parent)
    : DBEdit(parent)
{
    setPlaceholderText(QStringLiteral("dd-mm-aaaa"));
}

QString DBDateEdit::textOfField(const Field *field) const
{
    const QDateTime dt = field->AsDateTime();
    // A value that is no valid date shows the field's own text.
    return dt.isValid() ? ChileanText::fromDate(dt.date()) : field->AsString();
}

bool DBDateEdit::valueOfText(const QString &text, QVariant &value, QString &message) const
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = QVariant();
        return true;
    }
    const std::optional<ChileanText::DayMonthYear> parts = ChileanText::toDayMonthYear(t);
    if (!parts) {
        message = QStringLiteral("posee un formato de fecha inválido.\nEl formato correcto es DD-MM-AA o DD-MM-AAAA");
        return false;
    }
    // QDate is invalid for days such as 31-02, which get their own message.
    const QDate date(parts->year, parts->month, parts->day);
    if (!date.isValid()) {
        message = QStringLiteral("posee una fecha inválida o imposible de ocurrir");
        return false;
    }
    value = QDateTime(date, QTime(0, 0));
    return true;
}
