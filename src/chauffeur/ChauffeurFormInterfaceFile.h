#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

#include <functional>

class DaiJiaSearchFormController;
class QWidget;
class UIButton;
class UILabel;

// The interface files of the four chauffeur search forms, each named after its screen: a box
// of conditions (the place rows, the day and time cells, the days or the colour) above the
// search button, wired to the screen's outlets and actions.
class ChauffeurFormInterfaceFile
{
public:
    static void registerNibs();

    static QList<QObject*> buildAirport(QObject* owner);
    static QList<QObject*> buildDaily(QObject* owner);
    static QList<QObject*> buildWedding(QObject* owner);

private:
    struct Row {
        UIButton* button = nullptr;
        UILabel* label = nullptr;
    };
    // The page with its box of the given rows' height; the search button and the note below.
    static QWidget* page(DaiJiaSearchFormController* screen, qreal boxHeight, QWidget** box);
    static Row placeRow(QWidget* box, qreal y, const QString& caption, QObject* owner, std::function<void()> action);
    // The day and time cells; the height they take.
    static qreal dayRow(QWidget* box, qreal y, DaiJiaSearchFormController* screen);
};
