#pragma once

#include <QList>
#include <QVariant>

#include <optional>

// List reading: the first element, or absent for an empty list.
class ArrayExt
{
public:
    static QVariant firstObject(const QVariantList& list) { return list.isEmpty() ? QVariant() : list.first(); }

    template <typename T> static std::optional<T> firstObject(const QList<T>& list)
    {
        if (list.isEmpty())
            return std::nullopt;
        return list.first();
    }
};
