#pragma once

#include <QList>

class QObject;
class QWidget;
class SearchListMapModelController;

// The interface file "SearchListMapModelController", built in code for the 3.5-inch screen
// (the screen moves its panels on the tall one): the search bar with its image, the tip, the
// locate and position buttons, the radius menu, the quotation panel, the progress panel of
// the real-time search and the bottom bar with the count, the radius and the pages; and the
// quotation panel's row, "SearchListCellMapModel".
class SearchListMapInterfaceFile
{
public:
    static constexpr int kPageHeight = 416;

    static void registerNib();

private:
    static QList<QObject*> build(QObject* owner);
    static QList<QObject*> buildCell(QObject* owner);
    static void searchBar(QWidget* page, SearchListMapModelController* screen);
    static void positionButtons(QWidget* page, SearchListMapModelController* screen);
    static void radiusMenu(QWidget* page, SearchListMapModelController* screen);
    static void quotationPanel(QWidget* page, SearchListMapModelController* screen);
    static void progressPanel(QWidget* page, SearchListMapModelController* screen);
    static void bottomBar(QWidget* page, SearchListMapModelController* screen);
};
