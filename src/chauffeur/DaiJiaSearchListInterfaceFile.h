#pragma once

#include <QList>
#include <QObject>

class QWidget;
class DaiJiaSearchListViewController;

// The chauffeur quote list's interface file, "DaiJiaSearchListViewController": the search
// header (two icon lines and the date), the count line, the table with its message line, the
// promotion button and panel, and the real-time bar at the bottom.
class DaiJiaSearchListInterfaceFile
{
public:
    static constexpr qreal kHeaderHeight = 52;
    static constexpr qreal kCountLineHeight = 28;

    static void registerNib();
    static QList<QObject*> build(QObject* owner);

private:
    static void header(QWidget* page, DaiJiaSearchListViewController* screen);
    static void countLine(QWidget* page, DaiJiaSearchListViewController* screen);
};
