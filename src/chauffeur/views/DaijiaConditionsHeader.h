#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>

class QWidget;

// The search header of the chauffeur quote screens: two icon lines (where the car goes and
// what else the search asked) and the date, each line and icon chosen by the service type.
class DaijiaConditionsHeader
{
public:
    static constexpr qreal kHeight = 52;

    struct Views {
        QPointer<UIButton> cityBtnIcon;
        QPointer<UILabel> cityLabel;
        QPointer<UIButton> pointBtnIcon;
        QPointer<UILabel> pointLabel;
        QPointer<UILabel> dateTimeLabel;
    };
    // What a search shows, whichever screen read it.
    struct Conditions {
        QString type; // "4", "6", "7" or "8"
        QString place; // placeText
        QString days; // "4": the days of hire
        QString city; // "8": the wedding's city
        QString colour; // "8": the main car's colour
        QString airport; // "6" and "7"
        QString date;
    };

    // A white band across the parent's top kHeight points.
    static Views build(QWidget* parent);
    // The point alone when it begins with the city, else the city followed by the point.
    static QString placeText(const QString& city, const QString& point);
    // The lines and icons of the type; another type leaves the lines as they are and marks
    // both with the drop-off icon.
    static void display(const Views& views, const Conditions& conditions);
};
