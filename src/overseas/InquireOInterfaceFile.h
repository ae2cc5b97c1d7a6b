#pragma once

#include <QList>
#include <QObject>
#include <QString>

class InquireOViewController;
class QWidget;
class UILabel;

// The overseas form's interface file, "InquireOViewController": on a scroll view, the block
// of the pick-up country, city and point, the block of the return rows (the one-way switch
// goes on top of them), the block of days and times, the prompt line and the search button,
// wired to the screen's outlets and actions.
class InquireOInterfaceFile
{
public:
    static constexpr qreal kRowHeight = 40;

    static void registerNib();
    static QList<QObject*> build(QObject* owner);

private:
    // Three place rows from y on; the value labels in order.
    static QList<UILabel*> placeRows(QWidget* block, qreal y, const QStringList& captions,
        InquireOViewController* screen, const QList<void (InquireOViewController::*)()>& actions);
    static QWidget* block(QWidget* parent, const QRectF& frame);
    static void timeRows(QWidget* block, InquireOViewController* screen);
};
