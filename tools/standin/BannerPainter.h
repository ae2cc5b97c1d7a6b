#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Draws one promotion banner of the home carousel: a colour wash, a headline, a line of
// small print and a car, 320 x 120 points at the phone's double scale.
class BannerPainter
{
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 240;

    static QByteArray paintPng(const QString& headline, const QString& subline, const QColor& from, const QColor& to);
};
