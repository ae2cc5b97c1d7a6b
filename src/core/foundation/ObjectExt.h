#pragma once

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <type_traits>

// Property listing and the generic text form of records, read through QMetaObject (QObject and Q_GADGET types).
// Only the properties the class itself declares count, in declaration order; its bases' are left out.
class ObjectExt
{
public:
    static QStringList allProperties(const QMetaObject* metaObject);
    static QStringList allProperties(const QObject* object);
    template <typename Gadget>
    requires(!std::is_pointer_v<Gadget>) static QStringList allProperties(const Gadget& gadget)
    {
        if constexpr (std::is_base_of_v<QObject, Gadget>)
            return allProperties(static_cast<const QObject*>(&gadget));
        else
            return allProperties(&Gadget::staticMetaObject);
    }

    // "ClassName: {\nname=value,name2=value2\n}" (formats "%@: {\n%@\n}" and "%@=%@",
    // pairs joined by ","), each value in its describeValue form.
    static QString describe(const QObject* object);
    template <typename Gadget>
    requires(!std::is_pointer_v<Gadget>) static QString describe(const Gadget& gadget)
    {
        if constexpr (std::is_base_of_v<QObject, Gadget>)
            return describe(static_cast<const QObject*>(&gadget));
        else
            return describeGadget(&Gadget::staticMetaObject, &gadget);
    }
    static QString describeGadget(const QMetaObject* metaObject, const void* gadget);

    // A value's own text form: texts as they are, numbers as ValueText writes them,
    // an absent or null value "(null)", dates as "yyyy-MM-dd HH:mm:ss +0000" (UTC),
    // lists "(\n    a,\n    b\n)", dictionaries "{\n    k = v;\n}", objects "<Class: 0x...>".
    static QString describeValue(const QVariant& value);
};
