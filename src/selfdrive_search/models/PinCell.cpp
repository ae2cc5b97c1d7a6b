/*
 * A new pin has tag 0 and so counts as a list pin.
 */
#include "selfdrive_search/models/PinCell.h"

PinCell::PinCell(QObject* parent)
    : MapPointAnnotation(parent)
{
}
