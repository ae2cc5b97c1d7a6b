#pragma once

#include <QList>
#include <QObject>
#include <QString>

class FiltersWViewController;

// The overseas filter screen's interface file, "FiltersWViewController": the table of filter
// items and a bottom bar with reset (tag 1) and confirm (tag 2).
class FiltersWInterfaceFile
{
public:
    static constexpr qreal kBottomBarHeight = 50;
    static QString bottomBarName() { return QStringLiteral("filtersWBottomBar"); }

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
    // The table and the bar follow the page's height.
    static void layout(FiltersWViewController* screen);
};
