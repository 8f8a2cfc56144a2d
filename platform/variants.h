#pragma once
// A QVariant's null test and type number read inline: exports and rules ask them for every
// field of every record, and the library's own are calls. Same answers as isNull() and
// typeId().
#include <QVariant>

namespace Variants {

// Only for a QVariant itself: a text or number turned into one would answer for the copy.
template <typename T>
int typeId(const T &) = delete;
template <typename T>
bool isNull(const T &) = delete;

inline int typeId(const QVariant &v)
{
    return v.data_ptr().typeId();
}

inline bool isNull(const QVariant &v)
{
    const QVariant::Private &d = v.data_ptr();
    const QtPrivate::QMetaTypeInterface *type = d.typeInterface();
    if (d.is_null || !type)
        return true;
    return (type->flags & QMetaType::IsPointer) && d.get<void *>() == nullptr;
}

} // namespace Variants
