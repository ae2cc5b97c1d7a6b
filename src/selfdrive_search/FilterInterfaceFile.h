#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class FilterScreenBase;

// The filter screen's interface file, "FilterViewController": the eight group buttons
// (their tags are the group numbers), the table of filters, reset and done, and the option
// picker with its bar, waiting below the bottom edge. The chauffeur filter screen's file is
// the same page with its own groups.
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
    // The page with a button per title, tagged from firstGroup on, in rows of `columns`.
    static QList<QObject*> buildPage(FilterScreenBase* screen, const QStringList& titles, int firstGroup, int columns);
    // The group buttons' titles, by group number less one.
    static QStringList groupTitles();
};
