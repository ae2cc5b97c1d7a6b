// What the drawing programs of tools/images share: every picture is drawn in points on a 2x
// canvas and saved as "<name>@2x.png" in the output folder.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

inline QString g_out;

inline void draw(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image(w * 2, h * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(2, 2);
    paint(painter);
    painter.end();
    image.save(g_out + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
}

inline QFont font(int px, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
