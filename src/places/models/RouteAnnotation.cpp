/*
 * Passes the parent on; kind and heading keep their in-class defaults.
 */
#include "places/models/RouteAnnotation.h"

RouteAnnotation::RouteAnnotation(QObject* parent)
    : MapPointAnnotation(parent)
{
}
