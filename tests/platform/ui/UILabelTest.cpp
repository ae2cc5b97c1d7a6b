/*
 * Checks how a label measures, wraps, truncates, shrinks and redraws its text. Most tests set a
 * text and a limit, then ask linesForSize for the lines, sizeThatFits for the size or fontForWidth
 * for the font that would be drawn, without painting anything. Expected sizes are worked out from
 * the metrics of the label's own font, so they hold whichever font the system supplies. The last
 * test paints, and compares images.
 */
#include "platform/ui/UILabel.h"

#include "platform/ui/UIFont.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

class UILabelTest : public ::testing::Test
{
protected:
    UILabelTest() { label.setFont(UIFont::systemFontOfSize(15)); }
    double lineHeight() const { return QFontMetricsF(label.font()).lineSpacing(); }
    UILabel label;
};

TEST_F(UILabelTest, OneLineMeasuresTheTextWidth)
{
    label.setText(QStringLiteral("上拉获取更多..."));
    const QSizeF size = label.sizeThatFits(QSizeF(1e5, 1e5));
    // The width is rounded up, since a size cut down to whole points would be too narrow for the
    // text.
    EXPECT_EQ(size.width(), std::ceil(QFontMetricsF(label.font()).horizontalAdvance(label.text())));
    EXPECT_EQ(size.height(), std::ceil(lineHeight()));
}

TEST_F(UILabelTest, WrapsWithinTheWidthUpToTheLineCount)
{
    label.setText(QStringLiteral("这是一段很长的说明文字，它需要在窄的标签里折成好几行才能完整地显示出来。"));
    // Zero lines means no limit on their number.
    label.setNumberOfLines(0);
    label.setLineBreakMode(UILineBreakModeWordWrap);
    const QSizeF all = label.sizeThatFits(QSizeF(100, 1e5));
    EXPECT_LE(all.width(), 100);
    // The measured height is rounded up to a whole point, so dividing by the line height and
    // rounding gives back the number of lines.
    const int lines = static_cast<int>(std::lround(all.height() / lineHeight()));
    EXPECT_GE(lines, 3);
    // Every character is on some line when nothing limits the lines.
    EXPECT_EQ(label.linesForSize(QSizeF(100, 1e5)).join(QString()), label.text());

    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 1e5)).height(), std::ceil(2 * lineHeight()));
    label.setLineBreakMode(UILineBreakModeTailTruncation);
    // 0x2026 is the ellipsis; it ends the last line allowed when text is left over.
    EXPECT_TRUE(label.linesForSize(QSizeF(100, 1e5)).last().endsWith(QChar(0x2026)));

    // The height bounds the lines too.
    label.setNumberOfLines(0);
    // A height of one and a half lines has room for only one whole line.
    EXPECT_EQ(label.linesForSize(QSizeF(100, lineHeight() * 1.5)).size(), 1);
}

TEST_F(UILabelTest, NoWrappedLineStartsWithClosingPunctuation)
{
    label.setText(QStringLiteral("取车时请出示身份证，驾驶证。押金在还车后退还，请留意短信通知！"));
    label.setNumberOfLines(0);
    // The width is measured from real characters, so the starting point suits the font in use; the
    // half point added below keeps rounding from pushing the seventh character out.
    const double seven = QFontMetricsF(label.font()).horizontalAdvance(QStringLiteral("取车时请出示身"));
    for (UILineBreakMode mode : {UILineBreakModeCharacterWrap, UILineBreakModeWordWrap}) {
        // A full-width character is about 15 wide at this size, so steps of 7 try each possible
        // number of characters on a line.
        label.setLineBreakMode(mode);
        // Every width from one where "，" would fall first on a line to a wide one.
        for (double width = seven + 0.5; width < 300; width += 7) {
            SCOPED_TRACE(width);
            const QStringList lines = label.linesForSize(QSizeF(width, 1e5));
            // Moving a character to keep punctuation off the start of a line must neither drop nor
            // repeat any text.
            EXPECT_EQ(lines.join(QString()), label.text());
            for (const QString& line : lines) {
                EXPECT_FALSE(line.startsWith(QStringLiteral("，")) || line.startsWith(QStringLiteral("。"))
                    || line.startsWith(QStringLiteral("！")))
                    << line.toStdString();
            }
        }
    }
}

TEST_F(UILabelTest, SingleLineTruncatesOrClips)
{
    label.setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // No mode has been set yet, so this is the label's default, which cuts the tail.
    EXPECT_TRUE(label.linesForSize(QSizeF(60, 30)).first().endsWith(QChar(0x2026)));
    label.setLineBreakMode(UILineBreakModeHeadTruncation);
    EXPECT_TRUE(label.linesForSize(QSizeF(60, 30)).first().startsWith(QChar(0x2026)));
    label.setLineBreakMode(UILineBreakModeClip);
    // Clipping keeps the text whole in the line and adds no ellipsis.
    EXPECT_EQ(label.linesForSize(QSizeF(60, 30)).first(), label.text());
}

// A one-line label that may shrink draws a wide text whole in a smaller size, down to its
// minimum, and truncates only below that; a text that fits keeps the label's size.
TEST_F(UILabelTest, AShrinkingLabelDrawsAWideTextWholeDownToItsMinimum)
{
    label.setFont(UIFont::boldSystemFontOfSize(18));
    label.setText(QStringLiteral("价格待确认"));
    // Five characters at 18 take about 90, more than 82, so the text is cut at first; at about 16
    // they would take 80 and fit.
    label.resize(82, 26);
    EXPECT_TRUE(label.linesForSize(label.size()).first().endsWith(QChar(0x2026)));
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumFontSize(8);
    EXPECT_EQ(label.linesForSize(label.size()), QStringList{label.text()});
    const QFont drawn = label.fontForWidth(label.width());
    EXPECT_LT(drawn.pixelSize(), 18);
    // Shrinking changes only the size, and the bold weight must survive it.
    EXPECT_TRUE(drawn.bold());
    EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(label.text()), label.width());
    // The measured size has to use the smaller font as well, or layout and drawing would disagree.
    EXPECT_LE(label.sizeThatFits(label.size()).width(), label.width());

    label.setText(QStringLiteral("¥ 298"));
    EXPECT_EQ(label.fontForWidth(label.width()).pixelSize(), 18);
    // Below the minimum the text is cut as before; more lines than one never shrink.
    label.setText(QStringLiteral("价格待确认价格待确认价格待确认"));
    // Fifteen characters need about 120 even at 8, so the size stops at the minimum and the
    // ellipsis returns.
    EXPECT_EQ(label.fontForWidth(label.width()).pixelSize(), 8);
    EXPECT_TRUE(label.linesForSize(label.size()).first().endsWith(QChar(0x2026)));
    label.setNumberOfLines(2);
    EXPECT_EQ(label.fontForWidth(label.width()).pixelSize(), 18);
}

TEST_F(UILabelTest, LineFeedsBreakLinesAndEmptyTextMeasuresNothing)
{
    label.setText(QStringLiteral("第一行\n第二行"));
    label.setNumberOfLines(0);
    // The line feed ends a line and is not part of either one.
    EXPECT_EQ(label.linesForSize(QSizeF(1e5, 1e5)), (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行")}));
    label.setText(QString());
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 100)), QSizeF(0, 0));
    label.resize(40, 20);
    // An empty label shrinks to nothing, although it had a size before.
    label.sizeToFit();
    EXPECT_EQ(label.size(), QSize(0, 0));
}

// A label drawn once and then changed must draw as a label made that way from the start.
TEST_F(UILabelTest, ARedrawAfterAnyChangeShowsTheChange)
{
    const QString longText = QStringLiteral("这是一段很长的说明文字，它需要折成好几行");
    // Each entry changes one property that affects the drawing, and its name labels a failure.
    const struct {
        const char* name;
        std::function<void(UILabel&)> change;
    } changes[] = {
        {"text", [&](UILabel& l) { l.setText(QStringLiteral("另一段文字，也很长，也要折行显示")); }},
        {"font", [](UILabel& l) { l.setFont(UIFont::boldSystemFontOfSize(11)); }},
        {"line count", [](UILabel& l) { l.setNumberOfLines(1); }},
        {"line breaks", [](UILabel& l) { l.setLineBreakMode(UILineBreakModeHeadTruncation); }},
        {"size", [](UILabel& l) { l.resize(60, 60); }},
    };
    // Twenty characters at 15 need about 300, more than the two lines of 120 can hold, so the text
    // is cut and a change of the line break mode can be seen.
    auto make = [&](UILabel& l) {
        l.setFont(UIFont::systemFontOfSize(15));
        l.setText(longText);
        l.setNumberOfLines(2);
        l.resize(120, 60);
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        UILabel drawn;
        make(drawn);
        // This first drawing matters: it gives the label the chance to keep results that the
        // change must then make invalid.
        const QImage before = drawn.grab().toImage();
        c.change(drawn);
        // Gets the same set-up and the same change but has never been drawn, so it cannot show
        // anything old.
        UILabel fresh;
        make(fresh);
        c.change(fresh);
        const QImage after = drawn.grab().toImage();
        // Makes sure the change is visible at all; without it, the comparison below could pass on
        // a change that does nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fresh.grab().toImage());
    }
}
