#pragma once

#include "platform/ui/NibRegistry.h"

#include <QRectF>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class UILabel;

// The pieces the trip headers' interface files share: 300-pt wide rows of 36 pt, each a grey
// caption on the left and dark values after it, parted by thin lines.
class TripHeaderParts
{
public:
    static constexpr qreal kWidth = 300;
    static constexpr qreal kRowHeight = 36;
    static constexpr qreal kValueX = 80;

    // The white header of `rows` rows, or the view given, sized to them.
    static void frame(QWidget* view, int rows);
    // Row `index` of the header: a plain view with its caption and the line under it.
    static QWidget* row(QWidget* view, int index, const QString& caption);
    // A value label in a row, from x for the width.
    static UILabel* value(QWidget* row, qreal x, qreal width);

    // The two airport headers: boarding row, alighting row and the date row.
    struct AirportRows {
        QWidget* view1 = nullptr;
        QWidget* view2 = nullptr;
        UILabel* boardingCity = nullptr;
        UILabel* boardingPlace = nullptr;
        UILabel* alightingCity = nullptr;
        UILabel* alightingPlace = nullptr;
        UILabel* date = nullptr;
        UILabel* time = nullptr;
    };
    static AirportRows airportRows(QWidget* view);
    // A date label and a time label side by side in a row.
    static void dateAndTime(QWidget* row, UILabel*& date, UILabel*& time);

    // The text in the label, when the file gave it one.
    static void show(UILabel* label, const QString& text);
    // The first T of the interface file, its builder registered on first use; null when the
    // file yields none.
    // The owner's callback with the view, only while the target lives and the callback is set.
    template <class V> static void perform(const QObject* target, const std::function<void(V*)>& action, V* view)
    {
        if (target && action)
            action(view);
    }
    template <class T> static T* instance(const QString& name, const NibRegistry::Builder& builder)
    {
        if (!NibRegistry::hasNib(name))
            NibRegistry::registerNib(name, builder);
        return NibRegistry::firstObjectOfType<T>(name);
    }
};
