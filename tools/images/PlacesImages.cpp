// The images of the region pickers and of the month calendar ("Dovo.bundle/").
#include "ImageDrawing.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainterPath>

namespace
{
const QColor kLetterBlue(61, 96, 152);
const QColor kPlacesImagesOrange(255, 128, 0);
const QColor kOrangeDark(222, 102, 0);

// The gradient's ends are taken from r itself, so the whole run from top to bottom colour fits the
// rectangle wherever it lies. It is laid down with fillRect, so no outline is drawn and the pen of
// the painter stays as it was.
void vertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// The face sits half a point inside the 21 x 24 image: the 1-point outline is centred on the path,
// so it covers 0 to 21 across and 0 to 24 down and is not cut at the sides.
void letterButton(QPainter& p, bool pressed)
{
    const QRectF r(0.5, 0.5, 20, 23);
    p.setPen(QPen(pressed ? kLetterBlue.darker(120) : QColor(196, 206, 222), 1));
    p.setBrush(pressed ? kLetterBlue : QColor(246, 248, 252));
    p.drawRoundedRect(r, 4, 4);
}

// Both states share one outline, so swapping them moves nothing; only the colours darken. The
// pressed gradient starts at kOrangeDark, the colour that edges the button at rest.
void commitButton(QPainter& p, bool pressed)
{
    const QRectF r(0.5, 0.5, 44, 29);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? kOrangeDark : QColor(255, 152, 40));
    g.setColorAt(1, pressed ? QColor(190, 86, 0) : kPlacesImagesOrange);
    p.setPen(QPen(pressed ? QColor(160, 72, 0) : kOrangeDark, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
}

// A white plane on a blue disc. The painter is left moved and turned at the end, which does no
// harm as draw makes a new painter for each image.
void airport(QPainter& p)
{
    const QColor blue(40, 120, 210);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QRectF(0.5, 0.5, 19, 19));
    // The plane is outlined about (0, 0) with its nose at (0, -7), so the origin goes to the
    // disc's centre first. The turn of -45 is anticlockwise and brings the nose to about (5, 5),
    // the upper left.
    p.translate(10, 10);
    p.rotate(-45);
    QPainterPath plane;
    plane.moveTo(0, -7);
    plane.quadTo(1.2, -6, 1.2, -3);
    plane.lineTo(6.5, 0.5);
    plane.lineTo(6.5, 2);
    plane.lineTo(1.2, 0.5);
    plane.lineTo(1.0, 4.5);
    plane.lineTo(2.6, 6);
    plane.lineTo(2.6, 7);
    plane.lineTo(0, 6.2);
    plane.lineTo(-2.6, 7);
    plane.lineTo(-2.6, 6);
    plane.lineTo(-1.0, 4.5);
    plane.lineTo(-1.2, 0.5);
    plane.lineTo(-6.5, 2);
    plane.lineTo(-6.5, 0.5);
    plane.lineTo(-1.2, -3);
    plane.quadTo(-1.2, -6, 0, -7);
    p.setBrush(Qt::white);
    p.drawPath(plane);
}

// The two triangles mirror each other about x = 23, the middle of the 46-point image: 18 answers
// to 28 and 27 to 19.
void arrow(QPainter& p, bool left)
{
    QPolygonF triangle = left ? QPolygonF({QPointF(27, 8), QPointF(27, 22), QPointF(18, 15)})
                              : QPolygonF({QPointF(19, 8), QPointF(19, 22), QPointF(28, 15)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white copy, one point lower, has to come first: the grey triangle then covers all of it
    // but a light rim below.
    p.drawPolygon(triangle.translated(0, 1));
    p.setBrush(QColor(84, 92, 104));
    p.drawPolygon(triangle);
}

// A day tile's face: the fill and a lighter line above, a darker one on the right and below.
void tileFace(QPainter& p, const QColor& top, const QColor& bottom, const QColor& edge)
{
    vertical(p, QRectF(0, 0, 46, 44), top, bottom);
    // The darker lines take the last row and the last column only, so tiles laid side by side show
    // one line between them and not two.
    p.fillRect(QRectF(0, 43, 46, 1), edge);
    p.fillRect(QRectF(45, 0, 1, 44), edge);
}

// A dot of 4 points in an image 5 high, with half a point clear above and below.
void marker(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0.5, 4, 4));
}

void drawCalendarImages()
{
    // QImage::save makes no folders, so the subfolder must exist before the first image goes into
    // it.
    QDir().mkpath(g_out + QStringLiteral("/Dovo.bundle"));
    const auto dovo = [](const char* name, int w, int h, const std::function<void(QPainter&)>& paint) {
        draw(QStringLiteral("Dovo.bundle/") + QString::fromLatin1(name), w, h, paint);
    };
    dovo("dovo_grid_background", 46, 44,
        [](QPainter& p) { vertical(p, QRectF(0, 0, 46, 44), QColor(236, 238, 242), QColor(214, 218, 224)); });
    dovo("dovo_left_arrow", 46, 30, [](QPainter& p) { arrow(p, true); });
    dovo("dovo_right_arrow", 46, 30, [](QPainter& p) { arrow(p, false); });
    dovo("dovo_header_text_fill", 4, 30,
        [](QPainter& p) { vertical(p, QRectF(0, 0, 4, 30), QColor(52, 58, 68), QColor(96, 104, 116)); });
    // Black that fades from an alpha of 70 to none. It works because draw starts from a clear
    // canvas.
    dovo("dovo_grid_shadow", 320, 6,
        [](QPainter& p) { vertical(p, QRectF(0, 0, 320, 6), QColor(0, 0, 0, 70), QColor(0, 0, 0, 0)); });
    dovo("dovo_tile", 46, 44, [](QPainter& p) {
        tileFace(p, QColor(232, 234, 238), QColor(222, 225, 230), QColor(192, 196, 204));
        // Laid over the finished face, and 45 points wide so that the dark column at the right
        // stays whole.
        p.fillRect(QRectF(0, 0, 45, 1), QColor(248, 249, 251));
    });
    dovo("dovo_tile_today", 46, 44,
        [](QPainter& p) { tileFace(p, QColor(120, 140, 168), QColor(92, 112, 140), QColor(70, 86, 110)); });
    dovo("dovo_tile_today_selected", 46, 44,
        [](QPainter& p) { tileFace(p, QColor(40, 122, 230), QColor(16, 86, 190), QColor(10, 62, 150)); });
    dovo("dovo_tile_selected", 46, 44,
        [](QPainter& p) { tileFace(p, QColor(30, 150, 255), QColor(0, 112, 230), QColor(0, 86, 180)); });
    dovo("dovo_tile_text_fill", 4, 44,
        [](QPainter& p) { vertical(p, QRectF(0, 0, 4, 44), QColor(60, 66, 76), QColor(92, 100, 112)); });
    dovo("dovo_tile_dim_text_fill", 4, 44,
        [](QPainter& p) { vertical(p, QRectF(0, 0, 4, 44), QColor(168, 172, 180), QColor(186, 190, 198)); });
    dovo("dovo_marker", 4, 5, [](QPainter& p) { marker(p, QColor(220, 60, 40)); });
    dovo("dovo_marker_today", 4, 5, [](QPainter& p) { marker(p, Qt::white); });
    dovo("dovo_marker_selected", 4, 5, [](QPainter& p) { marker(p, Qt::white); });
    dovo("dovo_marker_dim", 4, 5, [](QPainter& p) { marker(p, QColor(190, 150, 146)); });
}
} // namespace

// Needs g_out to be set, since the calendar part makes its folder below it.
void drawPlacesImages()
{
    draw(QStringLiteral("City-Letter"), 21, 24, [](QPainter& p) { letterButton(p, false); });
    draw(QStringLiteral("City-LetterClick"), 21, 24, [](QPainter& p) { letterButton(p, true); });
    draw(QStringLiteral("ic_airport"), 20, 20, [](QPainter& p) { airport(p); });
    draw(QStringLiteral("Common-CommitBtn"), 45, 30, [](QPainter& p) { commitButton(p, false); });
    draw(QStringLiteral("Common-CommitBtnClick"), 45, 30, [](QPainter& p) { commitButton(p, true); });
    drawCalendarImages();
}
