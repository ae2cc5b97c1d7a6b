// The images of the overseas form and car list: the one-way switch, the sort arrows of the
// toolbar, the gearbox icons and the gift mark of special offers; and of the booking's card
// step: the two card marks and the back of a card with its code.
#include "ImageDrawing.h"

#include <QPainterPath>

namespace
{
const QColor kBlue(57, 171, 211);
const QColor kOverseasImagesGrey(170, 170, 170);
const QColor kRed(214, 58, 48);

// A pill-shaped switch, its knob on the left when off and on the right when on.
void switchImage(QPainter& p, bool on)
{
    const QRectF track(0.5, 0.5, 38, 18);
    p.setPen(QPen(on ? kBlue.darker(115) : QColor(190, 190, 190), 1));
    p.setBrush(on ? kBlue : QColor(228, 228, 228));
    // No words on the track: the knob's side and the colour tell on from off in any language.
    p.drawRoundedRect(track, 9, 9);
    p.setPen(QPen(QColor(160, 160, 160), 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(on ? QRectF(21, 1.5, 16, 16) : QRectF(2, 1.5, 16, 16));
}

// An arrow pointing up (ascending) or down, with a short bar at its foot.
void sortArrow(QPainter& p, bool ascending)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 128, 0));
    QPainterPath arrow;
    if (ascending) {
        arrow.moveTo(6, 1);
        arrow.lineTo(11, 7);
        arrow.lineTo(1, 7);
    } else {
        arrow.moveTo(6, 13);
        arrow.lineTo(11, 7);
        arrow.lineTo(1, 7);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.drawRect(ascending ? QRectF(4.5, 7, 3, 6) : QRectF(4.5, 1, 3, 6));
}

// A round gearbox badge with its letters.
void gearIcon(QPainter& p, const QString& letters, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    p.setFont(font(8, true));
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letters);
}
// A small card face in the scheme's colours with its name.
void cardMark(QPainter& p, const QString& name, const QColor& face, const QColor& text)
{
    p.setPen(QPen(QColor(200, 200, 200), 0.8));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, 39, 24), 3, 3);
    p.setPen(text);
    p.setFont(font(9, true));
    p.drawText(QRectF(0, 0, 40, 25), Qt::AlignCenter, name);
}

// The back of a card: the magnetic strip, the signature panel with the last digits of the
// number and the three-digit code circled beside it.
void cardBack(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 246, 245));
    p.drawRect(QRectF(0, 0, 320, 120));
    const QRectF card(70, 8, 180, 108);
    p.setBrush(QColor(70, 110, 170));
    p.drawRoundedRect(card, 8, 8);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(card.left(), card.top() + 14, card.width(), 20));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(card.left() + 12, card.top() + 46, 110, 20));
    p.setPen(QColor(60, 60, 60));
    p.setFont(font(11, false));
    p.drawText(
        QRectF(card.left() + 12, card.top() + 46, 104, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1234"));
    p.setPen(QPen(QColor(255, 102, 0), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(card.left() + 126, card.top() + 40, 42, 32));
    p.setPen(QColor(40, 40, 40));
    p.setFont(font(12, true));
    p.drawText(QRectF(card.left() + 126, card.top() + 40, 42, 32), Qt::AlignCenter, QStringLiteral("123"));
    p.setPen(QColor(255, 102, 0));
    p.setFont(font(11, false));
    p.drawText(QRectF(card.left() + 100, card.top() + 78, 80, 20), Qt::AlignCenter, QStringLiteral("CVC/CVV2"));
}
} // namespace

void drawOverseasImages()
{
    draw(QStringLiteral("switch_off"), 39, 19, [](QPainter& p) { switchImage(p, false); });
    draw(QStringLiteral("switch_on"), 39, 19, [](QPainter& p) { switchImage(p, true); });
    draw(QStringLiteral("btn_toolbar_sort_asc"), 12, 14, [](QPainter& p) { sortArrow(p, true); });
    draw(QStringLiteral("btn_toolbar_sort_desc"), 12, 14, [](QPainter& p) { sortArrow(p, false); });
    draw(QStringLiteral("ic_at"), 16, 16, [](QPainter& p) { gearIcon(p, QStringLiteral("AT"), kBlue); });
    draw(QStringLiteral("ic_mt"), 16, 16, [](QPainter& p) { gearIcon(p, QStringLiteral("MT"), kOverseasImagesGrey); });
    draw(QStringLiteral("card_visa"), 40, 25,
        [](QPainter& p) { cardMark(p, QStringLiteral("VISA"), QColor(26, 31, 113), Qt::white); });
    draw(QStringLiteral("card_master"), 40, 25,
        [](QPainter& p) { cardMark(p, QStringLiteral("Master"), QColor(235, 0, 27), QColor(255, 214, 90)); });
    draw(QStringLiteral("OrderWStepView3_CVCIntro"), 320, 120, cardBack);
    draw(QStringLiteral("ic_gift"), 20, 20, [](QPainter& p) {
        // A parcel with a ribbon and a bow.
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(2, 8, 16, 11), 1.5, 1.5);
        p.drawRoundedRect(QRectF(1, 5, 18, 4), 1, 1);
        p.setBrush(QColor(255, 214, 90));
        p.drawRect(QRectF(8.5, 5, 3, 14));
        p.setPen(QPen(QColor(255, 214, 90), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4.5, 1, 5.5, 4.5));
        p.drawEllipse(QRectF(10, 1, 5.5, 4.5));
    });
}
