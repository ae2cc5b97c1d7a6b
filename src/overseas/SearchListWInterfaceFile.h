#pragma once

#include <QList>
#include <QObject>
#include <QString>

class SearchListWViewController;

// The overseas car list's interface file, "SearchListWViewController": the header with the
// search (country, pick-up and return city and time), the count line, the table with the
// empty-list text over it, and the toolbar of the price sort, the name sort and the filters.
class SearchListWInterfaceFile
{
public:
    static constexpr qreal kHeaderHeight = 54;
    static constexpr qreal kCountLineHeight = 24;
    static constexpr qreal kToolbarHeight = 44;
    static QString toolbarName() { return QStringLiteral("toolbar"); }

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
    // The table and the toolbar follow the page's height.
    static void layout(SearchListWViewController* screen);
};
