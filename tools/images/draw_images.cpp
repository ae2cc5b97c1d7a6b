// Draws the app's own interface images into resources/images as "@2x" PNGs (the full-screen
// pictures also as plain PNGs, for screens of their own density).
// Build and run: bash tools/images/draw_images.sh
#include "ImageDrawing.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

// The output folder, without a slash at the end. It is shared with the drawing code of the other
// files, so main sets it before the first image is drawn.
QString g_out;

// Every picture is drawn in points on a 2x canvas; with plainToo, on a 1x canvas as well.
void draw(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint, bool plainToo)
{
    // The 2x pass comes first and is made for every image; the loop then stops before the 1x pass
    // unless plainToo asks for it.
    for (const int scale : {2, 1}) {
        if (scale == 1 && !plainToo)
            break;
        // The size comes in points: 50 x 30 gives 100 x 60 pixels at scale 2.
        QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared. What the routine leaves
        // unpainted stays transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // From here one unit is one point at either scale, so a painting routine never needs to
        // know the density.
        painter.scale(scale, scale);
        paint(painter);
        // The painting has to be finished before the image is written.
        painter.end();
        // The suffix tells Qt to write a PNG. The name may hold a subfolder, which must exist by
        // then.
        image.save(g_out + QLatin1Char('/') + name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    }
}

// The size is in pixels and not in typographic points, so it does not depend on the screen's
// resolution. The painter's scale applies on top: 13 comes out as 26 pixels in an "@2x" image. The
// family holds the Chinese characters of the labels; where it is not installed Qt takes another
// font, and the texts look different.
QFont font(int px, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The common button face: a vertical gradient, a 1-point outline and round corners. Callers pass
// the full area of the button. The path is pulled in by half a point on each side, so for 51 x 30
// it runs from 0.5 to 50.5 and the outline fills 0 to 51 without being cut.
void roundedButton(
    QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& edge, qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

namespace
{
// These colours belong to this file alone. Other drawing files have constants of the same names in
// their own unnamed namespaces, some with other values, so a change here does not reach them.
const QColor kDrawimagesOrange(255, 128, 0);
const QColor kOrangeDark(222, 102, 0);
const QColor kRed(214, 58, 48);
const QColor kRedDark(176, 40, 34);

// The orange line takes the last two points of the height, whatever the height is, and is laid
// over the gradient.
void bar(QPainter& p, int w, int h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(253, 253, 253));
    g.setColorAt(1, QColor(236, 236, 238));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.fillRect(QRectF(0, h - 2, w, 2), kDrawimagesOrange);
}

void backButton(QPainter& p, bool pressed)
{
    // A pointed tag shape with a white chevron.
    QPainterPath shape;
    // Starts at the tip, half way down the left side, and goes clockwise. Closing the path draws
    // the lower slant from (13, 28) back to the tip.
    shape.moveTo(1, 15);
    shape.lineTo(13, 2);
    shape.quadTo(14, 1, 16, 1);
    shape.lineTo(45, 1);
    shape.quadTo(49, 1, 49, 5);
    shape.lineTo(49, 25);
    shape.quadTo(49, 29, 45, 29);
    shape.lineTo(16, 29);
    shape.quadTo(14, 29, 13, 28);
    shape.closeSubpath();
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, pressed ? kOrangeDark : QColor(255, 152, 40));
    g.setColorAt(1, pressed ? QColor(190, 86, 0) : kDrawimagesOrange);
    p.setPen(QPen(pressed ? QColor(160, 72, 0) : kOrangeDark, 1));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // White and 2.5 points thick in both states, so only the tag behind it darkens when pressed.
    p.drawPolyline(QPolygonF({QPointF(33, 9), QPointF(26, 15), QPointF(33, 21)}));
}

// The label is centred in the same rectangle as the face. Nothing shrinks it, so the size px must
// be chosen to fit the width.
void textButton(QPainter& p, const QRectF& r, const QString& text, int px, bool pressed)
{
    roundedButton(p, r, pressed ? kRedDark : QColor(230, 78, 66), pressed ? QColor(150, 32, 28) : kRed,
        pressed ? QColor(130, 26, 22) : kRedDark, 5);
    p.setPen(Qt::white);
    p.setFont(font(px, true));
    p.drawText(r, Qt::AlignCenter, text);
}

// The box is the same in both states, so ticking it moves nothing. It keeps 3 clear points around
// it in the 27-point image.
void checkbox(QPainter& p, bool ticked)
{
    const QRectF box(3.5, 3.5, 20, 20);
    if (ticked) {
        p.setPen(QPen(kOrangeDark, 1));
        p.setBrush(kDrawimagesOrange);
        p.drawRoundedRect(box, 4, 4);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 13.5), QPointF(12, 17.5), QPointF(19, 9)}));
    } else {
        p.setPen(QPen(QColor(170, 170, 170), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 4, 4);
    }
}

// The points are joined as an open line, so three of them make an arrow head: the middle one is
// its tip. The round caps reach half the width beyond the ends, so the points must keep that far
// from the image's border.
void chevron(QPainter& p, const QColor& color, qreal width, const QPolygonF& points)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

void mapButton(QPainter& p, bool pressed)
{
    roundedButton(p, QRectF(0, 0, 50, 30), pressed ? QColor(232, 232, 232) : Qt::white,
        pressed ? QColor(214, 214, 214) : QColor(240, 240, 240), QColor(180, 180, 180), 5);
    QPainterPath pin;
    // The pin starts at its tip and climbs the left side to (18, 12). The arc, with a radius of 7
    // about (25, 12), goes clockwise over the top to (32, 12), and the last curve returns to the
    // tip.
    pin.moveTo(25, 25);
    pin.cubicTo(18, 16, 18, 13, 18, 12);
    pin.arcTo(QRectF(18, 5, 14, 14), 180, -180);
    pin.cubicTo(32, 13, 32, 16, 25, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? kOrangeDark : kDrawimagesOrange);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(25, 12), 2.8, 2.8);
}

void refresh(QPainter& p, bool pressed)
{
    const QColor color = pressed ? kOrangeDark : QColor(102, 102, 102);
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 100 degrees, just left of the top, 290 degrees anticlockwise to 30 degrees at the upper
    // right. That leaves a gap of 70 degrees.
    p.drawArc(QRectF(7, 7, 16, 16), 100 * 16, 290 * 16);
    QPainterPath head;
    // The head's base stands at x = 13.5, where the arc begins, and its tip points right into the
    // gap. If the arc's start or radius changes, the head must move with it.
    head.moveTo(13.5, 3.5);
    head.lineTo(19.5, 7.5);
    head.lineTo(13.5, 11.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
}

// The width is fixed at 320, while h may vary: the gradient spans it and everything else hangs on
// cy.
void welcome(QPainter& p, int h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(255, 150, 40));
    g.setColorAt(1, QColor(236, 96, 0));
    p.fillRect(QRectF(0, 0, 320, h), g);
    // A simple car outline above the name.
    const qreal cy = h * 0.38;
    // All heights are offsets from cy, so the car and the name below it move as one: cy is about
    // 182 for a height of 480 and about 216 for 568.
    QPainterPath car;
    car.moveTo(100, cy + 20);
    car.lineTo(110, cy - 2);
    car.quadTo(114, cy - 10, 124, cy - 10);
    car.lineTo(196, cy - 10);
    car.quadTo(206, cy - 10, 210, cy - 2);
    car.lineTo(220, cy + 20);
    car.lineTo(220, cy + 34);
    car.lineTo(100, cy + 34);
    car.closeSubpath();
    p.setPen(Qt::NoPen);
    // Not quite opaque, so a little of the orange shows through the body.
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(car);
    p.setBrush(QColor(236, 110, 10));
    p.drawRoundedRect(QRectF(118, cy - 4, 84, 18), 3, 3);
    p.setBrush(QColor(60, 60, 60));
    // Drawn after the body and centred on its lower edge, so the wheels cover the edge and half of
    // each hangs below it.
    p.drawEllipse(QPointF(128, cy + 34), 10, 10);
    p.drawEllipse(QPointF(192, cy + 34), 10, 10);
    p.setPen(Qt::white);
    p.setFont(font(34, true));
    p.drawText(QRectF(0, cy + 60, 320, 44), Qt::AlignCenter, QStringLiteral("Movanta"));
    p.setFont(font(17, false));
    p.drawText(QRectF(0, cy + 104, 320, 26), Qt::AlignCenter, QStringLiteral("租车 · 比价 · 预订"));
}

// The user guide: one introduction picture per page.
void intro(QPainter& p, const QColor& top, const QString& headline, const QString& line)
{
    // The fade to white decides the text colours: the white headline stands in the coloured upper
    // part, the grey line lower down where the ground is paler.
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, top);
    g.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, 320, 480), g);
    p.setPen(Qt::white);
    p.setFont(font(30, true));
    p.drawText(QRectF(0, 150, 320, 44), Qt::AlignCenter, headline);
    p.setFont(font(17, false));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, 300, 320, 26), Qt::AlignCenter, line);
}

// Home screen: stretchable cards and the entry icons, drawn on a 36-point square.
void card(QPainter& p, const QColor& top, const QColor& bottom, const QColor& edge)
{
    // The 22-point face leaves a clear point on every side of the 24-point image.
    roundedButton(p, QRectF(1, 1, 22, 22), top, bottom, edge, 7);
}

// Only sets up the painter for line icons; the caller draws. The brush is switched off because
// shapes drawn one over another, such as the globe's rings, would otherwise fill and hide each
// other.
void strokeIcon(QPainter& p, const QColor& color, qreal width = 2.4)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void carIcon(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({QPointF(4, 24), QPointF(4, 18), QPointF(9, 16), QPointF(13, 9), QPointF(24, 9),
        QPointF(28, 16), QPointF(32, 18), QPointF(32, 24)}));
    // Windows must stand out from the body: orange on a light one, white on the rest. White has a
    // lightness of 255 and gets orange. The placeholder's grey of 200 is not above the limit and
    // gets white.
    p.setBrush(color.lightness() > 200 ? QColor(255, 150, 40) : Qt::white);
    p.drawRect(QRectF(14.5, 11, 4, 4.5));
    p.drawRect(QRectF(20, 11, 4, 4.5));
    p.setBrush(color);
    // The wheels have the body's own colour, so the contrasting ring is what sets them apart from
    // it.
    p.setPen(QPen(color.lightness() > 200 ? QColor(255, 150, 40) : Qt::white, 1.5));
    p.drawEllipse(QPointF(11, 25), 3.6, 3.6);
    p.drawEllipse(QPointF(25, 25), 3.6, 3.6);
}

void globeIcon(QPainter& p, const QColor& color)
{
    strokeIcon(p, color);
    p.drawEllipse(QPointF(18, 18), 13, 13);
    p.drawEllipse(QRectF(12, 5, 12, 26));
    p.drawLine(QPointF(5, 18), QPointF(31, 18));
    p.drawLine(QPointF(18, 5), QPointF(18, 31));
    // At this height the circle of radius 13 is about 7 and 29 across, so the line stops a point
    // short of it and its round caps run into the rim. The same holds for the line at 25.
    p.drawLine(QPointF(8, 11), QPointF(28, 11));
    p.drawLine(QPointF(8, 25), QPointF(28, 25));
}

void planeIcon(QPainter& p, const QColor& color, bool landing)
{
    // The shift and the turn apply to the plane alone. They are undone before the ground line is
    // drawn, which has to stay level.
    p.save();
    p.translate(18, 16);
    p.rotate(landing ? 35 : -35);
    // Half the outline, mirrored below the body's axis.
    const QList<QPointF> upper = {QPointF(-13, 0), QPointF(-12, -2), QPointF(-2, -2), QPointF(3, -11), QPointF(6, -11),
        QPointF(4, -2), QPointF(10, -2), QPointF(12, -6), QPointF(14, -6), QPointF(13, 0)};
    QPolygonF plane;
    for (const QPointF& point : upper)
        plane << point;
    // Goes back along the list with y negated, so the outline carries on where the upper half
    // stopped. The first and last points lie on the axis and are skipped, or they would appear
    // twice: 10 points and 8 mirrored ones make 18.
    for (auto it = upper.crbegin() + 1; it != upper.crend() - 1; ++it)
        plane << QPointF(it->x(), -it->y());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(plane);
    p.restore();
    p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 32), QPointF(30, 32));
}

void wheelIcon(QPainter& p, const QColor& color)
{
    strokeIcon(p, color, 2.6);
    p.drawEllipse(QPointF(18, 18), 13, 13);
    p.drawEllipse(QPointF(18, 18), 3.5, 3.5);
    // The side spokes run from just inside the rim to the hub, whose edge is at 14.5 and 21.5. The
    // third goes straight down.
    p.drawLine(QPointF(5.5, 16), QPointF(14.5, 17));
    p.drawLine(QPointF(30.5, 16), QPointF(21.5, 17));
    p.drawLine(QPointF(18, 21.5), QPointF(18, 31));
}

void heartIcon(QPainter& p, const QColor& color)
{
    QPainterPath heart;
    // Four curves, mirrored about x = 18, that meet at the dip (18, 11) and end where they began.
    // To keep the heart even, change a left point together with its partner: x = 4 goes with 32.
    heart.moveTo(18, 31);
    heart.cubicTo(4, 22, 3, 14, 6, 10);
    heart.cubicTo(9, 5, 16, 6, 18, 11);
    heart.cubicTo(20, 6, 27, 5, 30, 10);
    heart.cubicTo(33, 14, 32, 22, 18, 31);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(heart);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 13), 2, 2);
}

void personIcon(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(18, 12), 6.5, 6.5);
    // The shoulders begin at 20 and the head ends at 18.5, so a clear strip parts them. Closing
    // the path draws the straight lower edge.
    QPainterPath body;
    body.moveTo(5, 32);
    body.cubicTo(5, 22, 11, 20, 18, 20);
    body.cubicTo(25, 20, 31, 22, 31, 32);
    body.closeSubpath();
    p.drawPath(body);
}

void gearIcon(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Eight teeth, 45 degrees apart. Each starts from a restored painter; without that the shifts
    // and turns would add up and the teeth would wander off.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(18, 18);
        p.rotate(i * 45);
        p.drawRoundedRect(QRectF(-3, -14, 6, 7), 1.5, 1.5);
        p.restore();
    }
    // Covers the inner ends of the teeth, which reach from 7 to 14 from the centre, so about 4
    // points of each stand out.
    p.drawEllipse(QPointF(18, 18), 10, 10);
    // The hole is painted white and not cut out, so it stays white on any ground.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(18, 18), 4.5, 4.5);
}

// White lines on a clear image, so they can be seen only on a darker ground.
void menuIcon(QPainter& p)
{
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (const qreal y : {3.0, 9.0, 15.0})
        p.drawLine(QPointF(2, y), QPointF(20, y));
}

void placeholderCar(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 160, 50), QColor(236, 236, 236));
    p.save();
    // Centres the 36-point icon: (160 - 36) / 2 = 62 across and (50 - 36) / 2 = 7 down.
    p.translate(62, 7);
    carIcon(p, QColor(200, 200, 200));
    p.restore();
}
} // namespace

// Sets the output folder, draws this file's own images and then calls the groups kept in other
// files.
int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be used, so it comes before any text is
    // drawn.
    QGuiApplication app(argc, argv);
    // The first argument names the folder. Without one the path is relative to the current
    // directory, so the program is then to be started from the project's root.
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    // Makes missing parent folders too and accepts one that exists already. Saving an image would
    // not create it.
    QDir().mkpath(g_out);

    draw(QStringLiteral("Common-Top"), 320, 44, [](QPainter& p) { bar(p, 320, 44); });
    draw(QStringLiteral("Common-TopFor7"), 320, 64, [](QPainter& p) { bar(p, 320, 64); });
    draw(QStringLiteral("Common-ReturnBtn"), 50, 30, [](QPainter& p) { backButton(p, false); });
    draw(QStringLiteral("Common-ReturnBtnClick"), 50, 30, [](QPainter& p) { backButton(p, true); });
    draw(QStringLiteral("WhiteSquareBtn"), 51, 30, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 51, 30), Qt::white, QColor(241, 241, 241), QColor(190, 190, 190), 5);
    });
    draw(QStringLiteral("WhiteSquareBtnClick"), 51, 30, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 51, 30), QColor(225, 225, 225), QColor(208, 208, 208), QColor(170, 170, 170), 5);
    });
    draw(QStringLiteral("Filter_RightBtn"), 70, 23, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 70, 23), QColor(255, 176, 84), kDrawimagesOrange, kOrangeDark, 4);
    });
    draw(QStringLiteral("checkbox_term_unactived"), 27, 27, [](QPainter& p) { checkbox(p, false); });
    draw(QStringLiteral("checkbox_term_actived"), 27, 27, [](QPainter& p) { checkbox(p, true); });
    draw(QStringLiteral("arrows_orange_down"), 17, 15, [](QPainter& p) {
        chevron(p, kDrawimagesOrange, 2.5, QPolygonF({QPointF(3, 5), QPointF(8.5, 10.5), QPointF(14, 5)}));
    });
    draw(QStringLiteral("arrows_orange_up"), 17, 15, [](QPainter& p) {
        chevron(p, kDrawimagesOrange, 2.5, QPolygonF({QPointF(3, 10), QPointF(8.5, 4.5), QPointF(14, 10)}));
    });
    draw(QStringLiteral("supplier"), 17, 17, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDrawimagesOrange);
        p.drawRoundedRect(QRectF(0.5, 0.5, 16, 16), 3.5, 3.5);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 6, 11, 5), 1.5, 1.5);
        p.drawRect(QRectF(5, 4, 7, 3));
        p.setBrush(kOrangeDark);
        p.drawEllipse(QPointF(5.5, 11.5), 1.6, 1.6);
        p.drawEllipse(QPointF(11.5, 11.5), 1.6, 1.6);
    });
    draw(QStringLiteral("Btn_MapNormal"), 50, 30, [](QPainter& p) { mapButton(p, false); });
    draw(QStringLiteral("Btn_MapSelected"), 50, 30, [](QPainter& p) { mapButton(p, true); });
    draw(QStringLiteral("btn_del_default"), 74, 30,
        [](QPainter& p) { textButton(p, QRectF(0, 0, 74, 30), QStringLiteral("取消订单"), 13, false); });
    // The label, its size and the rectangle repeat those of the resting image, so the text stays
    // in place when the button is pressed.
    draw(QStringLiteral("btn_del_selected"), 74, 30,
        [](QPainter& p) { textButton(p, QRectF(0, 0, 74, 30), QStringLiteral("取消订单"), 13, true); });
    // The account home's logout sits in the navigation bar, beside the title.
    draw(QStringLiteral("logout_normal"), 50, 30,
        [](QPainter& p) { textButton(p, QRectF(0, 0, 50, 30), QStringLiteral("注销"), 13, false); });
    draw(QStringLiteral("logout_selected"), 50, 30,
        [](QPainter& p) { textButton(p, QRectF(0, 0, 50, 30), QStringLiteral("注销"), 13, true); });
    draw(QStringLiteral("reflash_normal"), 30, 30, [](QPainter& p) { refresh(p, false); });
    draw(QStringLiteral("reflash_selected"), 30, 30, [](QPainter& p) { refresh(p, true); });
    draw(QStringLiteral("PriceCell-Dashed"), 320, 1, [](QPainter& p) {
        // Dashes of 3 points every 6, 54 in all. The last begins at 318 and is cut to 2 points by
        // the image's border.
        for (qreal x = 0; x < 320; x += 6)
            p.fillRect(QRectF(x, 0, 3, 1), QColor(200, 200, 200));
    });
    // The arrow heads differ only in their points: here the middle one lies to the right, so it
    // points right.
    draw(QStringLiteral("RowArrowCell-Arrow"), 9, 14, [](QPainter& p) {
        chevron(p, QColor(170, 170, 170), 2, QPolygonF({QPointF(2, 2), QPointF(7, 7), QPointF(2, 12)}));
    });
    // Read while the app starts: the plain files spare a screen of 1x density three quarters of it.
    draw(
        QStringLiteral("BGWelcome"), 320, 480, [](QPainter& p) { welcome(p, 480); }, true);
    draw(
        QStringLiteral("BGWelcome-568h"), 320, 568, [](QPainter& p) { welcome(p, 568); }, true);
    draw(QStringLiteral("BgHomeMore"), 22, 18, [](QPainter& p) { menuIcon(p); });
    draw(QStringLiteral("List-DefaultCarPic"), 160, 50, [](QPainter& p) { placeholderCar(p); });
    draw(QStringLiteral("Home-Card"), 24, 24,
        [](QPainter& p) { card(p, Qt::white, QColor(250, 250, 250), QColor(226, 222, 216)); });
    draw(QStringLiteral("Home-CardClick"), 24, 24,
        [](QPainter& p) { card(p, QColor(240, 238, 235), QColor(228, 226, 222), QColor(210, 206, 200)); });
    draw(QStringLiteral("Home-CardOrange"), 24, 24,
        [](QPainter& p) { card(p, QColor(255, 150, 40), kDrawimagesOrange, kOrangeDark); });
    draw(QStringLiteral("Home-CardOrangeClick"), 24, 24,
        [](QPainter& p) { card(p, kOrangeDark, QColor(200, 90, 0), QColor(180, 80, 0)); });
    // White, to be seen on a coloured card; carIcon therefore gives it orange windows.
    draw(QStringLiteral("Home-SelfDrive"), 36, 36, [](QPainter& p) { carIcon(p, Qt::white); });
    draw(QStringLiteral("Home-WorldRental"), 36, 36, [](QPainter& p) { globeIcon(p, kDrawimagesOrange); });
    draw(QStringLiteral("Home-Jieji"), 36, 36, [](QPainter& p) { planeIcon(p, kDrawimagesOrange, true); });
    draw(QStringLiteral("Home-Songji"), 36, 36, [](QPainter& p) { planeIcon(p, kDrawimagesOrange, false); });
    draw(QStringLiteral("Home-Daijia"), 36, 36, [](QPainter& p) { wheelIcon(p, kDrawimagesOrange); });
    draw(QStringLiteral("Home-Wedding"), 36, 36, [](QPainter& p) { heartIcon(p, QColor(236, 84, 110)); });
    draw(QStringLiteral("Home-MyMovanta"), 36, 36, [](QPainter& p) { personIcon(p, kDrawimagesOrange); });
    draw(QStringLiteral("Home-Setting"), 36, 36, [](QPainter& p) { gearIcon(p, QColor(120, 120, 120)); });
    draw(QStringLiteral("pic_intro1"), 320, 480, [](QPainter& p) {
        intro(p, kDrawimagesOrange, QStringLiteral("多家比价"), QStringLiteral("国内外租车公司报价一览"));
    });
    draw(QStringLiteral("pic_intro2"), 320, 480, [](QPainter& p) {
        intro(p, QColor(60, 140, 220), QStringLiteral("一站预订"), QStringLiteral("向左滑动，开始租车"));
    });
    draw(QStringLiteral("msg_indicator"), 10, 10, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(0, 0, 10, 10));
    });
    draw(QStringLiteral("Home-Logo"), 100, 30, [](QPainter& p) {
        p.setPen(Qt::white);
        p.setFont(font(20, true));
        p.drawText(QRectF(0, 0, 100, 30), Qt::AlignCenter, QStringLiteral("Movanta"));
    });
    // These write through draw and g_out as well, so they have to stay below the lines that set
    // the folder and create it.
    drawPlacesImages();
    drawQuoteImages();
    drawSearchImages();
    drawMapImages();
    drawAccountImages();
    drawResultMapImages();
    drawOverseasImages();
    drawOrderImages();
    drawChauffeurImages();
    drawTipsImages();
    drawBookingStepImages();
    return 0;
}
