#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Draws a supplier's logo as the overseas picture folder hands it out: the name in white on a
// rounded plate of the supplier's colour, 120 x 40 pixels, as a PNG.
class SupplierLogoPainter
{
public:
    static QByteArray paintPng(const QString& name, const QColor& color);
};
