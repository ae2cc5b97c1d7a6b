/*
 * Checks how a label, a subtitle cell and a search bar draw or lay themselves out. The label and
 * the search bar are grabbed into an image and judged by their pixels, the cell by the geometry of
 * its labels.
 */
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableViewCell.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

// The colours of the label's drawn pixels that are not the background.
QSet<QRgb> inkOf(QWidget& widget)
{
    QSet<QRgb> colours;
    // RGB32 has no transparency, so the pixels compare equal to values made by qRgb.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White has a grey value of 255 and is left out, while pure red comes to 255 * 11 / 32
            // = 87 and counts as ink.
            if (qGray(pixel) < 250)
                colours.insert(pixel);
        }
    }
    return colours;
}

TEST(TextPatternTest, ALabelPaintsItsTextWithThePatternInPlaceOfItsColour)
{
    UILabel label;
    label.resize(120, 40);
    label.setFont(UIFont::boldSystemFontOfSize(30));
    label.setBackgroundColor(Qt::white);
    label.setText(QStringLiteral("八月"));
    QPixmap red(4, 4);
    red.fill(QColor(255, 0, 0));
    label.setTextPattern(red);
    const QSet<QRgb> ink = inkOf(label);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(ink.contains(qRgb(255, 0, 0)));
    // Smoothed edges mix red with the white background, so they are not pure red, but red still
    // outweighs green in them.
    for (QRgb pixel : ink)
        EXPECT_GT(qRed(pixel), qGreen(pixel));
    // An empty pixmap takes the pattern away, and the text is drawn in its own black again.
    label.setTextPattern(QPixmap());
    EXPECT_TRUE(inkOf(label).contains(qRgb(0, 0, 0)));
}

TEST(SubtitleCellTest, ASubtitleWithoutATitleTakesTheWholeHeight)
{
    UITableViewCell cell(UITableViewCell::StyleSubtitle, QStringLiteral("cell"));
    cell.resize(320, 60);
    cell.detailTextLabel()->setText(QStringLiteral("Los Angeles International Airport (LAX)"));
    // The cell is never shown, so the layout is asked for directly, and again after the title
    // changes.
    cell.layoutSubviews();
    EXPECT_EQ(cell.detailTextLabel()->geometry().top(), 0);
    EXPECT_EQ(cell.detailTextLabel()->height(), 60);
    cell.textLabel()->setText(QStringLiteral("洛杉矶"));
    cell.layoutSubviews();
    // With a title present the height of 60 is shared, and the subtitle starts at 60 / 2 = 30.
    EXPECT_EQ(cell.detailTextLabel()->geometry().top(), 30);
}

TEST(SearchBarBackgroundTest, ABarWithoutItsBackgroundShowsWhatLiesBehind)
{
    QWidget behind;
    behind.resize(320, 44);
    behind.setAutoFillBackground(true);
    QPalette palette = behind.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    behind.setPalette(palette);
    auto* bar = new UISearchBar(&behind);
    bar->setGeometry(0, 0, 320, 44);
    // Grabs the parent together with the bar on each call, so the second reading sees the bar as
    // changed.
    const auto corner = [&] { return behind.grab().toImage().pixel(1, 1); };
    EXPECT_NE(corner(), qRgb(0, 0, 255));
    bar->setDrawsBackground(false);
    EXPECT_EQ(corner(), qRgb(0, 0, 255));
}

} // namespace
