// The images of the self-drive inquiry form, the result list and the filter screen.
#include "ImageDrawing.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace
{
const QColor kSearchImagesOrange(255, 128, 0);
const QColor kOrangeDark(222, 102, 0);
const QColor kGreen(60, 170, 90);

// The round badge of the real-time search: two arrows chasing round, broken while it
// searches, a tick once the fresh prices are in.
enum class Badge { Idle, Searching, Done };

// Each state fills the same circle, so the badge does not shift when its image is swapped. Done
// gets its tick and returns early; the other two go on to the arrows and differ only in the dash
// of the pen.
void badge(QPainter& p, Badge kind)
{
    const QRectF circle(1, 1, 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(kind == Badge::Done ? kGreen : kSearchImagesOrange);
    p.drawEllipse(circle);
    if (kind == Badge::Done) {
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8.5, 15.5), QPointF(13, 20), QPointF(21.5, 10.5)}));
        return;
    }
    QPen pen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap);
    // Dash lengths count in pen widths: 1.2 x 2.6 is a dash of about 3.1 points and 1.6 x 2.6 a
    // gap of about 4.2. The round caps take 1.3 points from each end of the gap, so only some 1.6
    // points stay open.
    if (kind == Badge::Searching)
        pen.setDashPattern({1.2, 1.6});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF ring(8, 8, 14, 14);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arcs
    // cover 20 to 160 and 200 to 340 degrees, which leaves 40 degrees open at either side for the
    // arrow heads.
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    // Without a pen the heads keep their plain shape, and the dashes of the searching state do not
    // reach them.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(9.5, 7), QPointF(9.5, 13), QPointF(4.5, 10)}));
    // The first head turned half round about the centre (15, 15): its tip at (4.5, 10) becomes
    // (25.5, 20).
    p.drawPolygon(QPolygonF({QPointF(20.5, 23), QPointF(20.5, 17), QPointF(25.5, 20)}));
}

// The whole image is passed as the rectangle, because roundedButton makes the inset for the
// outline itself.
void cell(QPainter& p, bool pressed)
{
    roundedButton(p, QRectF(0, 0, 40, 54), pressed ? QColor(255, 236, 214) : QColor(252, 252, 252),
        pressed ? QColor(250, 220, 190) : QColor(238, 238, 240), pressed ? kSearchImagesOrange : QColor(210, 210, 214),
        6);
}
} // namespace

// A button's pressed image has the size and corner radius of its resting one, so only the colours
// change under the finger. Keep the two alike when changing either.
void drawSearchImages()
{
    draw(QStringLiteral("List_RefreshBtnBg"), 30, 30, [](QPainter& p) { badge(p, Badge::Idle); });
    draw(QStringLiteral("List_RefreshBtnBgRotating"), 30, 30, [](QPainter& p) { badge(p, Badge::Searching); });
    draw(QStringLiteral("List_RefreshBtnBgRotated"), 30, 30, [](QPainter& p) { badge(p, Badge::Done); });
    draw(QStringLiteral("InquireI-CellBg"), 40, 54, [](QPainter& p) { cell(p, false); });
    draw(QStringLiteral("InquireI-CellBgClick"), 40, 54, [](QPainter& p) { cell(p, true); });
    draw(QStringLiteral("InquireI-SearchBtn"), 40, 44, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 40, 44), QColor(255, 152, 40), kSearchImagesOrange, kOrangeDark, 6);
    });
    draw(QStringLiteral("InquireI-SearchBtnClick"), 40, 44, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 40, 44), kOrangeDark, QColor(190, 86, 0), QColor(160, 72, 0), 6);
    });
    draw(QStringLiteral("List-FilterBtn"), 56, 32, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 56, 32), QColor(255, 152, 40), kSearchImagesOrange, kOrangeDark, 5);
    });
    draw(QStringLiteral("List-FilterBtnClick"), 56, 32, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 56, 32), kOrangeDark, QColor(190, 86, 0), QColor(160, 72, 0), 5);
    });
    // The radius is half the height, which turns the ends into half circles.
    draw(QStringLiteral("List-ActivityBtn"), 50, 24, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 50, 24), QColor(236, 84, 70), QColor(208, 46, 40), QColor(170, 30, 26), 12);
    });
    draw(QStringLiteral("List-ActivityBtnClick"), 50, 24, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 50, 24), QColor(190, 40, 34), QColor(160, 30, 26), QColor(130, 20, 18), 12);
    });
    draw(QStringLiteral("Filter-GroupBtn"), 73, 32, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 73, 32), Qt::white, QColor(238, 238, 240), QColor(200, 200, 204), 5);
    });
    draw(QStringLiteral("Filter-GroupBtnClick"), 73, 32, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 73, 32), QColor(226, 226, 228), QColor(210, 210, 214), QColor(180, 180, 184), 5);
    });
    // The same three colours as the search and filter buttons at rest, so a change to that orange
    // has to be made here too.
    draw(QStringLiteral("Filter-GroupBtnSelected"), 73, 32, [](QPainter& p) {
        roundedButton(p, QRectF(0, 0, 73, 32), QColor(255, 152, 40), kSearchImagesOrange, kOrangeDark, 5);
    });
}
