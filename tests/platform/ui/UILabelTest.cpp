#include "platform/ui/UILabel.h"
#include "platform/ui/UIFont.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(size.width(), std::ceil(QFontMetricsF(label.font()).horizontalAdvance(label.text())));
    EXPECT_EQ(size.height(), std::ceil(lineHeight()));
}

TEST_F(UILabelTest, WrapsWithinTheWidthUpToTheLineCount)
{
    label.setText(QStringLiteral("这是一段很长的说明文字，它需要在窄的标签里折成好几行才能完整地显示出来。"));
    label.setNumberOfLines(0);
    label.setLineBreakMode(UILineBreakModeWordWrap);
    const QSizeF all = label.sizeThatFits(QSizeF(100, 1e5));
    EXPECT_LE(all.width(), 100);
    const int lines = static_cast<int>(std::lround(all.height() / lineHeight()));
    EXPECT_GE(lines, 3);
    // Every character is on some line when nothing limits the lines.
    EXPECT_EQ(label.linesForSize(QSizeF(100, 1e5)).join(QString()), label.text());

    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 1e5)).height(), std::ceil(2 * lineHeight()));
    label.setLineBreakMode(UILineBreakModeTailTruncation);
    EXPECT_TRUE(label.linesForSize(QSizeF(100, 1e5)).last().endsWith(QChar(0x2026)));

    // The height bounds the lines too.
    label.setNumberOfLines(0);
    EXPECT_EQ(label.linesForSize(QSizeF(100, lineHeight() * 1.5)).size(), 1);
}

TEST_F(UILabelTest, SingleLineTruncatesOrClips)
{
    label.setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_TRUE(label.linesForSize(QSizeF(60, 30)).first().endsWith(QChar(0x2026)));
    label.setLineBreakMode(UILineBreakModeHeadTruncation);
    EXPECT_TRUE(label.linesForSize(QSizeF(60, 30)).first().startsWith(QChar(0x2026)));
    label.setLineBreakMode(UILineBreakModeClip);
    EXPECT_EQ(label.linesForSize(QSizeF(60, 30)).first(), label.text());
}

TEST_F(UILabelTest, LineFeedsBreakLinesAndEmptyTextMeasuresNothing)
{
    label.setText(QStringLiteral("第一行\n第二行"));
    label.setNumberOfLines(0);
    EXPECT_EQ(label.linesForSize(QSizeF(1e5, 1e5)), (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行")}));
    label.setText(QString());
    EXPECT_EQ(label.sizeThatFits(QSizeF(100, 100)), QSizeF(0, 0));
    label.resize(40, 20);
    label.sizeToFit();
    EXPECT_EQ(label.size(), QSize(0, 0));
}

TEST_F(UILabelTest, ADrawnLabelDrawsItsNewTextFontLinesAndSize)
{
    label.resize(120, 40);
    label.setBackgroundColor(Qt::white);
    label.setText(QStringLiteral("一二"));
    // The columns holding ink, left to right, in a picture of the label.
    const auto inked = [this] {
        const QImage picture = label.grab().toImage();
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (picture.pixelColor(x, y).lightness() < 128)
                    right = x;
            }
        }
        return right;
    };
    const int two = inked();
    ASSERT_GT(two, 0);
    label.setText(QStringLiteral("一二三四"));
    const int four = inked();
    EXPECT_GT(four, two);
    label.setFont(UIFont::systemFontOfSize(8));
    EXPECT_LT(inked(), four);
    label.setFont(UIFont::systemFontOfSize(17));
    label.resize(30, 40);
    label.setNumberOfLines(1);
    label.setLineBreakMode(UILineBreakModeClip);
    EXPECT_LT(inked(), 30 * label.grab().devicePixelRatio());
    label.setTextAlignment(UITextAlignmentRight);
    label.resize(200, 40);
    EXPECT_GT(inked(), 150 * label.grab().devicePixelRatio());
}
