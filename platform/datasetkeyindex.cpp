// Dataset: finding the first row by exact key values through a key -> row map per set of
// key fields, built by the first search after the rows changed (grids and printouts read a
// lookup column once per cell, exports locate a row once per master row).
#include "dataset.h"

#include "chileantext.h"
#include "field.h"
#include "valuecompare.h"

#include <cmath>
#include <cstring>

namespace {

// The bytes `value` is filed under in a map for `field`: equal bytes for the values
// ValueCompare::equals holds equal. False when the field's type or the value has no such
// bytes (dates, booleans, text that a number should match, NaN), and the search goes row
// by row. Built without temporaries: a search is made once per cell of a lookup column.
bool keyBytes(const Field *field, const QVariant &value, std::string &out)
{
    if (value.isNull()) {
        out += 'N';
        return true;
    }
    switch (field->DataType()) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Float: {
        std::optional<double> number;
        if (value.typeId() == QMetaType::QString)
            number = ChileanText::toDouble(value.toString());
        else if (ValueCompare::isNumber(value) && value.typeId() != QMetaType::Bool)
            number = value.toDouble();
        if (!number || std::isnan(*number))
            return false;
        const double n = *number == 0 ? 0.0 : *number; // -0 equals 0
        char bytes[sizeof n];
        std::memcpy(bytes, &n, sizeof n);
        out += 'n';
        out.append(bytes, sizeof bytes);
        return true;
    }
    case FieldType::Text:
    case FieldType::Memo: {
        if (value.typeId() != QMetaType::QString)
            return false;
        const QString &text = *static_cast<const QString *>(value.constData());
        const auto size = quint32(text.size());
        char bytes[sizeof size];
        std::memcpy(bytes, &size, sizeof size);
        out += 's';
        out.append(bytes, sizeof bytes);
        out.append(reinterpret_cast<const char *>(text.constData()), std::size_t(text.size()) * sizeof(QChar));
        return true;
    }
    case FieldType::Boolean:
    case FieldType::DateTime:
        break;
    }
    return false;
}

} // namespace

int Dataset::findRow(const QList<const Field *> &fields, const QVariantList &values, LocateOptions options) const
{
    bool mapped = !m_onDemand && options == NoLocateOptions && !fields.isEmpty() && fields.size() == values.size();
    for (const Field *f : fields)
        mapped = mapped && f->Kind() != FieldKind::Lookup;
    std::string key;
    for (int i = 0; mapped && i < fields.size(); ++i)
        mapped = keyBytes(fields.at(i), values.at(i), key);
    if (!mapped)
        return findOnDemand(fields, values, options);

    KeyIndex &index = m_keyIndexes[fields];
    if (!index.built) {
        index.built = true;
        index.usable = true;
        for (int vi = 0; vi < int(m_view.size()); ++vi) {
            const QVariantList &row = valuesOf(m_rows[std::size_t(m_view[std::size_t(vi)])]);
            std::string rowKey;
            for (const Field *f : fields) {
                const QVariant v = rowValue(f, row);
                // A row value of another type than the field's (text in a number column)
                // compares in ways a map cannot hold.
                const bool plain = v.isNull() || (f->isNumeric() ? ValueCompare::isNumber(v) : v.typeId() == QMetaType::QString);
                if (!plain || !keyBytes(f, v, rowKey)) {
                    index.usable = false;
                    break;
                }
            }
            if (!index.usable)
                break;
            index.rows.try_emplace(std::move(rowKey), vi); // the first row of a key is the one found
        }
        if (!index.usable)
            index.rows.clear();
    }
    if (!index.usable)
        return findOnDemand(fields, values, options);
    const auto it = index.rows.find(key);
    return it == index.rows.end() ? -1 : it->second;
}

void Dataset::rowsChanged()
{
    m_keyIndexes.clear();
    ++m_revision;
}
