#pragma once

#include <QList>
#include <QObject>

class InquireIViewController;
class QWidget;

// The inquiry form's interface file, "InquireIViewController": the box of conditions (two
// city rows, then a day cell and a time cell for the pick-up and for the return) and the
// search button, wired to the screen's outlets and actions.
class InquireIInterfaceFile
{
public:
    static void registerNib();
    static QList<QObject*> build(QObject* owner);

private:
    static void cityRow(QWidget* box, qreal y, const QString& caption, InquireIViewController* screen, bool rent);
    static void dayRow(QWidget* box, qreal y, const QString& caption, InquireIViewController* screen, bool rent);
};
