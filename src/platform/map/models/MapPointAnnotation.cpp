/*
 * Starts an annotation at 0, 0 with empty texts.
 */
#include "platform/map/models/MapPointAnnotation.h"

MapPointAnnotation::MapPointAnnotation(QObject* parent)
    : QObject(parent)
{
}
