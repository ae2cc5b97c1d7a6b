#pragma once

#include <QList>
#include <QObject>

class QWidget;

// The interface file of the chauffeur order form: the car header over the body's scroll view,
// and the bar with the price and the Book button at the bottom.
class DaiJiaFillInformationInterfaceFile
{
public:
    static constexpr int kPageHeight = 416;
    static constexpr int kHeaderHeight = 76;
    static constexpr int kBarHeight = 46;

    static void registerNib();
    static QList<QObject*> build(QObject* owner);
};
