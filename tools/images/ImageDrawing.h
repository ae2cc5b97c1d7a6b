#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>

// The folder the images are written to.
extern QString g_out;

// Draws one picture in points on a 2x canvas and saves it as "<name>@2x.png" under g_out;
// with plainToo, on a 1x canvas as "<name>.png" as well.
void draw(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint, bool plainToo = false);
QFont font(int px, bool bold);
// A rounded face with a vertical gradient and a 1-pt edge.
void roundedButton(
    QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& edge, qreal radius);

// The images of the place and date pickers.
void drawPlacesImages();
// The images of the quote screens.
void drawQuoteImages();
// The images of the self-drive inquiry, result list and filter screens.
void drawSearchImages();
// The images of the store maps and the map kit's markers ("MapKit.bundle/images/").
void drawMapImages();
// The pressed tick box and the QQ and Weibo buttons of the sign-in screens.
void drawAccountImages();
// The pins and bubbles of the result map and the store picker, and the result map's locate button.
void drawResultMapImages();
// The one-way switch of the overseas form and the marks of the overseas car list.
void drawOverseasImages();
// The look-up button of the order screens.
void drawOrderImages();
// The header icons of the chauffeur quote list and the title bar of the quote detail's prices.
void drawChauffeurImages();
// The icons of the overseas booking's tips.
void drawTipsImages();
// The faces of the overseas booking's step buttons.
void drawBookingStepImages();
