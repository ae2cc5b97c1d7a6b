#include "selfdrive_search/models/PinCell.h"

PinCell::PinCell(QObject* parent)
    : QObject(parent)
{
}
