/*
 * Describes one column of a Dataset and converts its value between three forms: what the dataset
 * stores, the typed QVariant that Value() returns, and text. typedValue turns a stored value into
 * the variant type of DataType(). textOf and displayTextOf turn that into Chilean-format text.
 * toStored checks and converts incoming values for storage and returns false for anything the type
 * refuses. The As* readers go through the dataset's stored value or Value(), and every setter goes
 * through setValue to Dataset::setFieldValue. typeFromDeclared maps declared SQL types to
 * FieldType using a small per-thread cache, and textOfStored uses it to format a value that
 * belongs to no dataset.
 */
#include "field.h"

#include "chileantext.h"
#include "dataset.h"
#include "valuecompare.h"
#include "variants.h"

#include <QRegularExpression>

#include <array>

Field::Field(Dataset *dataset, const QString &name, FieldType type, int size, FieldKind kind)
    : m_dataset(dataset)
    , m_name(name)
    , m_type(type)
    , m_size(type == FieldType::Text ? size : 0)
    , m_kind(kind)
{
    // AutoInc fields start read-only.
    m_readOnly = type == FieldType::AutoInc;
}

int Field::Index() const
{
    // The field's position in its dataset's field list, found by searching that list.
    return m_dataset->fieldList().indexOf(const_cast<Field *>(this));
}

bool Field::isNumeric() const
{
    // AutoInc counts as numeric; Boolean, DateTime, Text and Memo do not.
    switch (DataType()) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Float:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

Dataset *Field::LookupDataSet() const
{
    return static_cast<Dataset *>(m_lookupDataSet.data());
}

const Field *Field::lookupResult() const
{
    // Only a Lookup field has a result. A result that is itself a Lookup is refused (null), so one
    // lookup never leads into another.
    if (m_kind != FieldKind::Lookup)
        return nullptr;
    const Dataset *ds = LookupDataSet();
    const Field *r = ds ? ds->FindField(m_lookupResultField) : nullptr;
    return r && r->m_kind != FieldKind::Lookup ? r : nullptr;
}

FieldType Field::lookupDataType() const
{
    // An AutoInc result is reported as Integer. Without a usable result the field's own type
    // applies.
    if (const Field *r = lookupResult())
        return r->m_type == FieldType::AutoInc ? FieldType::Integer : r->m_type;
    return m_type;
}

int Field::Size() const
{
    // A lookup takes its result field's size; a VARCHAR(40) result gives 40.
    if (const Field *r = lookupResult())
        return r->m_size;
    return m_size;
}

int Field::MaxChars() const
{
    // Only Data fields of type Text have a limit. Memo fields, lookups and other kinds return 0,
    // which callers such as DBMemo treat as no limit.
    return m_kind == FieldKind::Data && m_type == FieldType::Text ? m_size : 0;
}

QString Field::tooLongMessage(int limit, qsizetype length)
{
    return QStringLiteral("admite hasta %1 caracteres y el texto tiene %2").arg(limit).arg(length);
}

int Field::DisplayWidth() const
{
    // An explicit width wins. Otherwise a Text field of size 30 gives 30, a Text field without a
    // size gives 10, Boolean gives 5, and every other type gives 10.
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (DataType()) {
    case FieldType::Text:
        return Size() > 0 ? Size() : 10;
    case FieldType::Boolean:
        return 5;
    default:
        return 10;
    }
}

bool Field::IsNull() const
{
    return Variants::isNull(m_dataset->fieldValue(this));
}

QVariant Field::Value() const
{
    // The stored value read in place: an export reads every field of every row.
    if (const QVariant *stored = m_dataset->storedValue(this))
        return typedValue(*stored);
    return typedValue(m_dataset->fieldValue(this));
}

bool Field::setValue(const QVariant &value)
{
    return m_dataset->setFieldValue(this, value);
}

void Field::Clear()
{
    setValue(QVariant());
}

namespace {

// Case and surrounding spaces are ignored, and both Spanish and English words are read. " Sí " and
// "-1" give true, "falso" gives false. Any other text, a blank one included, gives no value, which
// callers keep apart from false.
std::optional<bool> boolFromText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1") || t == QStringLiteral("sí")
        || t == QLatin1String("si") || t == QLatin1String("s") || t == QLatin1String("verdadero"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("n")
        || t == QLatin1String("falso"))
        return false;
    return std::nullopt;
}

} // namespace

QVariant Field::typedValue(const QVariant &stored) const
{
    // A null stored value stays null for every type.
    if (Variants::isNull(stored))
        return QVariant();
    switch (DataType()) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        // Examples: a stored double 3.9 becomes 3, cut toward zero; a text " 12 " becomes 12. A
        // text that is not an integer comes back unchanged as text, not as 0.
        if (Variants::typeId(stored) == QMetaType::LongLong)
            return stored;
        if (Variants::typeId(stored) == QMetaType::Double)
            return QVariant(qlonglong(stored.toDouble()));
        if (Variants::typeId(stored) == QMetaType::QString) {
            bool ok = false;
            const qlonglong v = stored.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(v) : stored;
        }
        return QVariant(stored.toLongLong());
    case FieldType::Float:
        if (Variants::typeId(stored) == QMetaType::Double)
            return stored;
        if (Variants::typeId(stored) == QMetaType::QString) {
            const auto v = ChileanText::toDouble(stored.toString());
            return v ? QVariant(*v) : stored;
        }
        return QVariant(stored.toDouble());
    case FieldType::Boolean:
        if (Variants::typeId(stored) == QMetaType::QString) {
            const auto b = boolFromText(stored.toString());
            return b ? QVariant(*b) : stored;
        }
        // A non-text Boolean is true when its integer value is not zero, which matches the 1 or 0
        // that toStored writes.
        return QVariant(stored.toLongLong() != 0);
    case FieldType::DateTime: {
        if (Variants::typeId(stored) == QMetaType::QDateTime)
            return stored;
        // Any value that is not a QDateTime is parsed from its text in the storage form that
        // toStored writes. A text that does not parse is kept as it is.
        const auto dt = ChileanText::fromStorage(stored.toString());
        return dt ? QVariant(*dt) : stored;
    }
    case FieldType::Text:
    case FieldType::Memo:
        // A double read into a text column is formatted as Chilean text, not converted by
        // QVariant.
        if (Variants::typeId(stored) == QMetaType::Double)
            return ChileanText::fromDouble(stored.toDouble());
        return stored.toString();
    }
    // Reached only by a type value outside the cases above.
    return stored;
}

QString Field::textOf(const QVariant &typed) const
{
    if (Variants::isNull(typed))
        return QString();
    switch (Variants::typeId(typed)) {
    case QMetaType::LongLong: {
        // fromInteger writes the digits into the buffer and returns how many it wrote, which
        // becomes the length of the string.
        char digitos[24];
        return QString::fromLatin1(digitos, ChileanText::fromInteger(typed.toLongLong(), digitos));
    }
    case QMetaType::Double:
        return ChileanText::fromDouble(typed.toDouble());
    case QMetaType::Bool:
        // Booleans become "True"/"False" here, a form that boolFromText reads back; only
        // displayTextOf shows them as Sí/No.
        return typed.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return ChileanText::fromDateTime(typed.toDateTime());
    default:
        return typed.toString();
    }
}

QString Field::displayTextOf(const QVariant &typed) const
{
    const int type = Variants::typeId(typed);
    if (type == QMetaType::Bool)
        return typed.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    // A display format applies only to non-null numbers. Every other value falls back to textOf.
    if (!m_displayFormat.isEmpty() && !Variants::isNull(typed)
        && (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int))
        return ChileanText::formatNumber(typed.toDouble(), m_displayFormat);
    return textOf(typed);
}

bool Field::toStored(const QVariant &in, QVariant &out) const
{
    // A null input always succeeds and is stored as null, whatever the type.
    if (Variants::isNull(in)) {
        out = QVariant();
        return true;
    }
    const bool isText = Variants::typeId(in) == QMetaType::QString;
    const QString text = isText ? in.toString() : QString();
    switch (DataType()) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        qlonglong v = 0;
        if (isText) {
            // Blank or all-space text clears the field instead of being refused; the Float,
            // Boolean and DateTime cases do the same.
            if (text.trimmed().isEmpty()) {
                out = QVariant();
                return true;
            }
            bool ok = false;
            v = text.trimmed().toLongLong(&ok);
            if (!ok)
                return false;
        } else if (Variants::typeId(in) == QMetaType::Double || Variants::typeId(in) == QMetaType::Float) {
            const double d = in.toDouble();
            // A double is accepted only when it holds a whole number: 4.0 gives 4, and 4.5 is
            // refused rather than rounded.
            if (d != double(qlonglong(d)))
                return false;
            v = qlonglong(d);
        } else if (ValueCompare::isNumber(in)) {
            v = in.toLongLong();
        } else {
            return false;
        }
        // SmallInt is held to the 16-bit range, so 40000 is refused here even when it was typed
        // correctly.
        if (DataType() == FieldType::SmallInt && (v < -32768 || v > 32767))
            return false;
        out = QVariant(v);
        return true;
    }
    case FieldType::Float: {
        if (isText) {
            if (text.trimmed().isEmpty()) {
                out = QVariant();
                return true;
            }
            const auto v = ChileanText::toDouble(text);
            if (!v)
                return false;
            out = QVariant(*v);
            return true;
        }
        if (!ValueCompare::isNumber(in))
            return false;
        out = QVariant(in.toDouble());
        return true;
    }
    case FieldType::Boolean: {
        if (isText) {
            if (text.trimmed().isEmpty()) {
                out = QVariant();
                return true;
            }
            const auto b = boolFromText(text);
            if (!b)
                return false;
            // Booleans are stored as the integers 1 and 0, not as bool.
            out = QVariant(qlonglong(*b ? 1 : 0));
            return true;
        }
        if (!ValueCompare::isNumber(in))
            return false;
        // A non-text number is true when it is not zero: 2 is stored as 1, and 0.0 as 0.
        out = QVariant(qlonglong(in.toDouble() != 0 ? 1 : 0));
        return true;
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (Variants::typeId(in) == QMetaType::QDateTime) {
            dt = in.toDateTime();
        } else if (Variants::typeId(in) == QMetaType::QDate) {
            // A plain date becomes midnight UTC of that day.
            dt = QDateTime(in.toDate(), QTime(0, 0), Qt::UTC);
        } else if (isText) {
            if (text.trimmed().isEmpty()) {
                out = QVariant();
                return true;
            }
            const auto parsed = ChileanText::toDateTime(text);
            if (!parsed)
                return false;
            dt = *parsed;
        } else {
            return false;
        }
        if (!dt.isValid())
            return false;
        // Every accepted date, typed or parsed, is stored in the storage text form that typedValue
        // parses back.
        out = ChileanText::toStorage(dt);
        return true;
    }
    case FieldType::Text:
    case FieldType::Memo: {
        QString s;
        if (isText)
            s = text;
        else if (Variants::typeId(in) == QMetaType::Double || Variants::typeId(in) == QMetaType::Float)
            s = ChileanText::fromDouble(in.toDouble());
        else if (Variants::typeId(in) == QMetaType::Bool)
            s = in.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (Variants::typeId(in) == QMetaType::QDateTime)
            s = ChileanText::fromDateTime(in.toDateTime());
        else
            s = in.toString();
        // A text over its column's size is refused whole: cutting it would lose what the
        // consultant wrote without a word.
        if (MaxChars() > 0 && s.size() > MaxChars())
            return false;
        out = s;
        return true;
    }
    }
    // A type value outside the cases above is refused.
    return false;
}

QString Field::AsString() const
{
    // Fast path for the common case of a text column read while walking a dataset.
    if (m_type == FieldType::Text || m_type == FieldType::Memo) {
        const QVariant *v = m_dataset->storedValue(this);
        // A value that is not a QString (for example a number read into a text column) takes the
        // slower way through Value() and textOf.
        if (v && Variants::typeId(*v) == QMetaType::QString)
            return v->toString();
    }
    return textOf(Value());
}

bool Field::setAsString(const QString &text)
{
    // The text is passed on unchanged; turning it into the field's type is left to the dataset's
    // write.
    return setValue(text);
}

qint64 Field::AsInteger() const
{
    // A stored LongLong is returned without conversion. Otherwise null gives 0, a double is cut
    // toward zero, and text is tried first as an integer and then as a Chilean decimal: "3,7"
    // gives 3, and unparsable text gives 0.
    if (const QVariant *stored = m_dataset->storedValue(this); stored && Variants::typeId(*stored) == QMetaType::LongLong)
        return stored->toLongLong();
    const QVariant v = Value();
    if (Variants::isNull(v))
        return 0;
    if (Variants::typeId(v) == QMetaType::Double)
        return qint64(v.toDouble());
    if (Variants::typeId(v) == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return i;
        const auto d = ChileanText::toDouble(v.toString());
        return d ? qint64(*d) : 0;
    }
    return v.toLongLong();
}

bool Field::setAsInteger(qint64 value)
{
    return setValue(QVariant(qlonglong(value)));
}

double Field::AsFloat() const
{
    // A stored double is returned without conversion. Otherwise null, and text that does not
    // parse, give 0.
    if (const QVariant *stored = m_dataset->storedValue(this); stored && Variants::typeId(*stored) == QMetaType::Double)
        return stored->toDouble();
    const QVariant v = Value();
    if (Variants::isNull(v))
        return 0;
    if (Variants::typeId(v) == QMetaType::QString)
        return ChileanText::toDouble(v.toString()).value_or(0);
    return v.toDouble();
}

bool Field::setAsFloat(double value)
{
    return setValue(QVariant(value));
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (Variants::typeId(v) == QMetaType::QDateTime)
        return v.toDateTime();
    // A DateTime kept as text in another form is parsed with ChileanText; anything else gives an
    // invalid QDateTime.
    if (Variants::typeId(v) == QMetaType::QString)
        return ChileanText::toDateTime(v.toString()).value_or(QDateTime());
    return QDateTime();
}

bool Field::setAsDateTime(const QDateTime &value)
{
    // An invalid QDateTime clears the field.
    return setValue(value.isValid() ? QVariant(value) : QVariant());
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (Variants::typeId(v) == QMetaType::QString)
        return boolFromText(v.toString()).value_or(false);
    return v.toBool();
}

bool Field::setAsBoolean(bool value)
{
    return setValue(QVariant(value));
}

QString Field::DisplayText() const
{
    return displayTextOf(Value());
}

namespace {

// Field type of a declared column type, by the schema convention (INTEGER, SMALLINT,
// DOUBLE, VARCHAR(n), TEXT, BOOLEAN, DATETIME) and the usual synonyms.
bool parseDeclared(const QString &declared, FieldType &type, int &size)
{
    // The pattern takes the first number after an opening parenthesis: "VARCHAR(40)" gives 40, and
    // "NUMERIC(10,2)" gives 10, which the Float case does not use.
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty())
        return false;
    const int paren = d.indexOf(QLatin1Char('('));
    // The base name is whatever comes before the parenthesis, with inner spaces collapsed, so
    // "character  varying (20)" matches CHARACTER VARYING.
    const QString base = (paren >= 0 ? d.left(paren) : d).simplified();
    const auto m = sizeRe.match(d);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    size = 0;
    // A sized character type without a number gets 255. TEXT with a size counts as sized Text;
    // TEXT alone counts as Memo.
    if (base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") || base == QLatin1String("NVARCHAR")
        || base == QLatin1String("NCHAR") || base == QLatin1String("CHARACTER") || base == QLatin1String("CHARACTER VARYING")
        || base == QLatin1String("VARYING CHARACTER") || (base == QLatin1String("TEXT") && n > 0)) {
        type = FieldType::Text;
        size = n > 0 ? n : 255;
    } else if (base == QLatin1String("TEXT") || base == QLatin1String("MEMO") || base == QLatin1String("LONGTEXT")
               || base == QLatin1String("CLOB") || base == QLatin1String("NTEXT")) {
        type = FieldType::Memo;
    } else if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT") || base == QLatin1String("BYTE")) {
        type = FieldType::SmallInt;
    } else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("BIGINT")
               || base == QLatin1String("LONG") || base == QLatin1String("COUNTER")) {
        type = FieldType::Integer;
    } else if (base == QLatin1String("DOUBLE") || base == QLatin1String("DOUBLE PRECISION") || base == QLatin1String("REAL")
               || base == QLatin1String("FLOAT") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")
               || base == QLatin1String("SINGLE") || base == QLatin1String("CURRENCY")) {
        type = FieldType::Float;
    } else if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BOOL") || base == QLatin1String("LOGICAL")
               || base == QLatin1String("YESNO") || base == QLatin1String("BIT")) {
        type = FieldType::Boolean;
    } else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP")
               || base == QLatin1String("TIME")) {
        type = FieldType::DateTime;
    } else if (base.contains(QLatin1String("INT"))) {
        type = FieldType::Integer;
    } else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) || base.contains(QLatin1String("DOUB"))) {
        type = FieldType::Float;
    } else {
        type = FieldType::Memo;
    }
    return true;
}

} // namespace

bool Field::typeFromDeclared(const QString &declared, FieldType &type, int &size)
{
    // A database declares a handful of types, and every dataset opened and every query read
    // as text asks for them column by column: the last ones are kept as found.
    struct Hallado
    {
        QString declared;
        bool ok;
        FieldType type;
        int size;
    };
    // A ring of 16 entries for each thread. siguiente is the slot written next, so once the ring
    // is full the oldest entry is replaced. Because it is thread_local, threads never share it.
    thread_local std::array<Hallado, 16> hallados;
    thread_local std::size_t siguiente = 0;
    for (const Hallado &h : hallados) {
        // Unused slots hold a null string and never match; the size test rules out most other
        // entries before the strings are compared.
        if (h.declared.size() == declared.size() && !h.declared.isNull() && h.declared == declared) {
            // A cached failure returns false and leaves type and size untouched, as a fresh failed
            // parse would.
            if (h.ok) {
                type = h.type;
                size = h.size;
            }
            return h.ok;
        }
    }
    // The parse works on copies, so a failure leaves the caller's type and size as they were.
    FieldType t = type;
    int n = size;
    const bool ok = parseDeclared(declared, t, n);
    // Failures are cached too, so an unreadable declaration is not parsed again while its entry is
    // still in the ring.
    hallados[siguiente] = Hallado{declared, ok, t, n};
    siguiente = (siguiente + 1) % hallados.size();
    if (ok) {
        type = t;
        size = n;
    }
    return ok;
}


QString Field::textOfStored(const QVariant &stored, const QString &declared)
{
    // Memo is the default when the declaration cannot be read. In that case the stored variant
    // chooses instead: LongLong gives Integer, Double gives Float, and anything else is formatted
    // as plain text.
    FieldType type = FieldType::Memo;
    int size = 0;
    if (!typeFromDeclared(declared, type, size)) {
        if (Variants::typeId(stored) == QMetaType::LongLong)
            type = FieldType::Integer;
        else if (Variants::typeId(stored) == QMetaType::Double)
            type = FieldType::Float;
    }
    // A field of the same type with no dataset does the conversion, so a query column comes out in
    // the same text as a dataset field of that type would.
    const Field f(nullptr, QString(), type, size, FieldKind::Data);
    return f.textOf(f.typedValue(stored));
}
