#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The overseas order details' interface file "OrderWStepView4_static": four notice blocks, each
// as tall as its text. Index 0 is the pick-up notice of "ct" (and every other site), 1 the
// return notice, 2 the pick-up notice of "tj", 3 that of "ha".
class OrderWStepView4StaticFile
{
public:
    enum Notice { PickUpCt, Return, PickUpTj, PickUpHa, NoticeCount };

    static QString nibName() { return QStringLiteral("OrderWStepView4_static"); }
    static QString noticeText(Notice notice);

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
};
