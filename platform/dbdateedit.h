#pragma once
// Data-aware date edit: shows dates as dd-mm-yyyy and takes DD-MM-AAAA or DD-MM-AA (a
// two-digit year below 30 is 20xx, else 19xx); an empty text clears the field. Another
// layout or a day the calendar lacks (31-02-2026) is refused, its text kept.
#include "dbedit.h"

class DBDateEdit : public DBEdit
{
    Q_OBJECT

public:
    explicit DBDateEdit(QWidget *parent = nullptr);

protected:
    QString textOfField(const Field *field) const override;
    bool valueOfText(const QString &text, QVariant &value, QString &message) const override;
};
