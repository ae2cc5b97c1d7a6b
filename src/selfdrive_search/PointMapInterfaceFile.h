#pragma once

#include <QList>

class QObject;

// The interface file "PointMapViewController", built in code for the 3.5-inch screen: the
// list panel with its count, its fold button and arrow, and the table of stores. The map is
// the screen's own.
class PointMapInterfaceFile
{
public:
    static void registerNib();

private:
    static QList<QObject*> build(QObject* owner);
};
