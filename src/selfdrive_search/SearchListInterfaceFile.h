#pragma once

#include <QList>
#include <QObject>

class QWidget;
class UILabel;
class SearchListViewController;

// The result list's interface file, "SearchListViewController": the conditions header with
// the filter button, the count line, the table, the message line, the promotion button and
// panel, and the real-time progress bar waiting below the bottom edge.
class SearchListInterfaceFile
{
public:
    static constexpr qreal kHeaderHeight = 52;
    static constexpr qreal kCountLineHeight = 28;
    static constexpr qreal kProgressHeight = 44;

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
    // The offer count as wide as its figures, the words after it moved beside it: the box's
    // room for three figures would cut a count of thousands.
    static void fitCount(UILabel* count);

private:
    static void header(QWidget* page, SearchListViewController* screen);
    static void countLine(QWidget* page, SearchListViewController* screen);
    static void activity(QWidget* page, SearchListViewController* screen);
    static void progressBar(QWidget* page, SearchListViewController* screen);
};
