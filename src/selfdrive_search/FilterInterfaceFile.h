#pragma once

#include <QList>
#include <QObject>

// The filter screen's interface file, "FilterViewController": the eight group buttons
// (their tags are the group numbers), the table of filters, reset and done, and the option
// picker with its bar, waiting below the bottom edge.
class FilterInterfaceFile
{
public:
    static constexpr qreal kGroupsHeight = 80;
    static constexpr qreal kBottomBarHeight = 50;
    static constexpr qreal kPickerBarHeight = 44;
    static constexpr qreal kContainerHeight = 260;

    // The object name of the bar with reset and done.
    static QString bottomBarName() { return QStringLiteral("filterBottomBar"); }

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
    // The group buttons' titles, by group number less one.
    static QStringList groupTitles();
};
