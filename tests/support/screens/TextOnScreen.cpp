#include "TextOnScreen.h"

#include "ScreenPixels.h"
#include "TestSupport.h"
#include "VncViewer.h"

#include "platform/ui/UILabel.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
// Columns apart from the background: a glyph's edge in the label's colour.
constexpr int kTextOnScreenInk = 120;

int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// What the label's area mostly shows: what lies behind the text.
QRgb backgroundOf(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    QRgb most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            if (++counts[pixel] > counts.value(most))
                most = pixel;
        }
    }
    return most;
}

// From the first to the last column of the area holding ink, in pixels; 0 without any.
int inkWidth(const QImage& image, const QRect& area, QRgb background)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (colourDistance(image.pixel(x, y), background) > kTextOnScreenInk) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The whole text on one line in the font the label takes for its width, drawn as the window
// draws at its scale, with room to spare: how wide its ink is in pixels.
int wholeTextWidth(const UILabel* label, qreal scale, QRgb background)
{
    const QFont font = label->fontForWidth(label->width());
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(label->text()) + 40, metrics.height() + 8);
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(label->textColor());
    painter.drawText(QRectF(QPointF(20, 0), size), Qt::AlignLeft | Qt::AlignVCenter, label->text());
    painter.end();
    return inkWidth(image, image.rect(), background | 0xff000000);
}
} // namespace

TextOnScreen::TextOnScreen()
{
    if (!qEnvironmentVariableIsSet("MOVANTA_TEST_VNC_PORT"))
        return;
    m_viewer = std::make_unique<VncViewer>();
    m_ready = m_viewer->connectTo(quint16(qEnvironmentVariableIntValue("MOVANTA_TEST_VNC_PORT")), 5000);
    // The pointer off what is read: Xvnc draws it into the screen.
    if (m_ready)
        m_viewer->moveTo(QPoint(0, 0));
}

TextOnScreen::~TextOnScreen() = default;

void TextOnScreen::expectWhole(UILabel* label, const QString& name)
{
    SCOPED_TRACE(name.toStdString() + ": " + label->text().toStdString());
    ASSERT_TRUE(label->isVisible());
    QWidget* window = label->window();
    const qreal scale = window->devicePixelRatioF();
    const QRect area = areaOf(label, label->rect());
    QImage shown;
    int shownWidth = 0;
    int wholeWidth = 0;
    // The screen may be a frame behind the window.
    TestSupport::waitUntil([&] {
        shown = screenNow(window);
        if (shown.isNull() || !shown.rect().contains(area))
            return false;
        const QRgb background = backgroundOf(shown, area);
        shownWidth = inkWidth(shown, area, background);
        wholeWidth = wholeTextWidth(label, scale, background);
        return shownWidth > 0 && std::abs(shownWidth - wholeWidth) <= std::ceil(scale);
    });
    ASSERT_FALSE(shown.isNull()) << "the screen comes";
    EXPECT_LE(wholeWidth, area.width()) << "the whole text fits the label's " << area.width() << " pixels";
    EXPECT_NEAR(shownWidth, wholeWidth, std::ceil(scale)) << "the screen shows the whole text, not a part of it";
    if (::testing::Test::HasFailure() && !shown.isNull()) {
        const QString folder = TestSupport::buildDir() + QStringLiteral("/pictures");
        QDir().mkpath(folder);
        shown.save(folder + QStringLiteral("/text_on_screen_") + name + QStringLiteral(".png"));
    }
}

QImage TextOnScreen::areaShown(QWidget* view)
{
    const QRect area = areaOf(view, view->rect());
    const QImage screen = screenNow(view->window());
    return screen.isNull() || !screen.rect().contains(area) ? QImage() : screen.copy(area);
}

QRect TextOnScreen::areaOf(const QWidget* view, const QRectF& rect) const
{
    return m_viewer ? ScreenPixels::onScreen(view, rect) : ScreenPixels::inWindowPicture(view, rect);
}

QImage TextOnScreen::screenNow(QWidget* window)
{
    return m_viewer ? m_viewer->screen(3000) : window->grab().toImage();
}

int TextOnScreen::expectEveryWhole(QWidget* view, const QString& part, const QString& name)
{
    int count = 0;
    for (UILabel* label : view->findChildren<UILabel*>()) {
        // A row half out of its list shows a part of its labels whatever they hold: left out.
        const bool whollyShown = label->isVisible() && label->visibleRegion().boundingRect() == label->rect();
        if (whollyShown && label->text().contains(part))
            expectWhole(label, name + QLatin1Char('_') + QString::number(++count));
    }
    return count;
}
