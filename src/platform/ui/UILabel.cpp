/*
 * Breaks, measures and paints a label's text. linesForSize does the line breaking and truncation,
 * and both sizeThatFits and paintEvent take their lines from it, with fontForWidth choosing the
 * font for all three. Painting reuses its last lines until the size changes or a setter clears
 * m_paintedLinesValid, so a setter that affects line breaking has to clear that flag. Setters for
 * colours, alignment and shadow only ask for a repaint.
 */
#include "platform/ui/UILabel.h"

#include "platform/ui/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace
{
// Punctuation that closes what comes before it; a Chinese line never starts with one.
bool opensNoLine(QChar c)
{
    static const QString closing = QStringLiteral("，。、；：？！）」』】》〉”’…,.;:?!)");
    return closing.contains(c);
}
} // namespace

UILabel::UILabel(QWidget* parent)
    : QWidget(parent)
    , m_font(UIFont::systemFontOfSize(17))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UILabel::setText(const QString& text)
{
    m_text = text;
    m_paintedLinesValid = false;
    update();
}

void UILabel::setFont(const QFont& font)
{
    m_font = font;
    m_paintedLinesValid = false;
    update();
}

void UILabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void UILabel::setHighlightedTextColor(const QColor& color)
{
    m_highlightedTextColor = color;
    update();
}

void UILabel::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void UILabel::setTextAlignment(UITextAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void UILabel::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means no limit.
    m_numberOfLines = qMax(0, lines);
    m_paintedLinesValid = false;
    update();
}

void UILabel::setLineBreakMode(UILineBreakMode mode)
{
    m_lineBreakMode = mode;
    m_paintedLinesValid = false;
    update();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSizeToFitWidth = adjusts;
    m_paintedLinesValid = false;
    update();
}

void UILabel::setMinimumFontSize(double size)
{
    m_minimumFontSize = qMax(0.0, size);
    m_paintedLinesValid = false;
    update();
}

// Steps the size down by one until the text fits or the minimum is reached. From 17 with a minimum
// of 10.5 the smallest size tried is 11; that font is returned even if the text is still too wide,
// and linesForSize then truncates.
QFont UILabel::fontForWidth(double width) const
{
    if (!m_adjustsFontSizeToFitWidth || m_numberOfLines != 1 || m_text.isEmpty())
        return m_font;
    QFont font = m_font;
    // A QFont is sized either in pixels or in points, and pixelSize() is -1 for the latter, so the
    // loop must change the same unit it read.
    const bool inPixels = font.pixelSize() > 0;
    int size = inPixels ? font.pixelSize() : font.pointSize();
    const int smallest = qMax(1, static_cast<int>(std::ceil(m_minimumFontSize)));
    QString flat = m_text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    while (size > smallest && QFontMetricsF(font).horizontalAdvance(flat) > width) {
        --size;
        if (inPixels)
            font.setPixelSize(size);
        else
            font.setPointSize(size);
    }
    return font;
}

void UILabel::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void UILabel::setShadowColor(const QColor& color)
{
    m_shadowColor = color;
    update();
}

void UILabel::setShadowOffset(const QSizeF& offset)
{
    m_shadowOffset = offset;
    update();
}

QStringList UILabel::linesForSize(const QSizeF& size) const
{
    QStringList lines;
    if (m_text.isEmpty())
        return lines;
    const double width = qMax(0.0, size.width());
    const QFont font = fontForWidth(width);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    // With a line spacing of 20, a height of 50 allows 2 lines and a height of 10 still allows 1,
    // while a height of 0 or less sets no limit. The extra 0.01 keeps a rounding error from losing
    // a line when the height is an exact multiple.
    int maxLines = m_numberOfLines == 0 ? INT_MAX : m_numberOfLines;
    // Only whole lines show; one line always does, clipped if need be.
    if (size.height() > 0 && lineHeight > 0)
        maxLines = qMin(maxLines, qMax(1, static_cast<int>(std::floor((size.height() + 0.01) / lineHeight))));

    QString text = m_text;
    // QTextLayout breaks at the line separator character, not at a newline. The swap is one for
    // one, so text positions stay the same.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    if (m_numberOfLines == 1)
        option.setWrapMode(QTextOption::NoWrap);
    else if (m_lineBreakMode == UILineBreakModeCharacterWrap)
        option.setWrapMode(QTextOption::WrapAnywhere);
    else
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Closing punctuation never starts a line: the character before it comes down too.
        const int end = line.textStart() + line.textLength();
        // If a line holds characters 0 to 9 and character 10 is a full stop, the line is cut to 9
        // characters and the next one starts at character 9. A line of a single character is left
        // whole, since each line must take at least one for the loop to advance.
        if (line.textLength() > 1 && end < text.size() && opensNoLine(text.at(end)))
            line.setNumColumns(line.textLength() - 1);
        lastStart = line.textStart();
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();

    // The last visible line carries the rest of the text, truncated in the label's mode.
    const QString rest = text.mid(lastStart);
    // The text is not empty and maxLines is at least 1 here, so there is a last line to compare
    // with. The length test finds text left over after the last line; the width test finds a
    // single unwrapped line that is too wide.
    const bool cut = rest.size() > lines.last().size() || metrics.horizontalAdvance(rest) > width;
    if (cut) {
        Qt::TextElideMode mode = Qt::ElideNone;
        switch (m_lineBreakMode) {
        case UILineBreakModeHeadTruncation:
            mode = Qt::ElideLeft;
            break;
        case UILineBreakModeMiddleTruncation:
            mode = Qt::ElideMiddle;
            break;
        case UILineBreakModeTailTruncation:
            mode = Qt::ElideRight;
            break;
        default:
            break;
        }
        QString flat = rest;
        flat.replace(QChar::LineSeparator, QLatin1Char(' '));
        // The whole rest is elided, not just the last line, so that head and middle truncation can
        // show the end of the text. Word wrap, character wrap and clip keep the line as it was
        // broken, without an ellipsis.
        if (mode != Qt::ElideNone)
            lines.last() = metrics.elidedText(flat, mode, width);
    }
    for (QString& line : lines) {
        while (line.endsWith(QChar::LineSeparator))
            line.chop(1);
    }
    return lines;
}

// The width is capped at the bounds, but the height may exceed them, because one line is counted
// even where it does not fit. Two lines with a spacing of 20.4 need a height of 41.
QSizeF UILabel::sizeThatFits(const QSizeF& bounds) const
{
    if (m_text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(fontForWidth(bounds.width()));
    const QStringList lines = linesForSize(bounds);
    double width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    width = qMin(std::ceil(width), bounds.width());
    return QSizeF(width, std::ceil(lines.size() * metrics.lineSpacing()));
}

void UILabel::sizeToFit()
{
    // A one-line label is measured against a huge width so that it is not truncated; a wrapping
    // label keeps its current width as the limit.
    const QSizeF bounds(m_numberOfLines == 1 ? 1e5 : qMax(1, width()), 1e5);
    const QSizeF needed = sizeThatFits(bounds);
    resize(static_cast<int>(std::ceil(needed.width())), static_cast<int>(std::ceil(needed.height())));
}

void UILabel::setTextPattern(const QPixmap& pattern)
{
    m_textPattern = pattern;
    update();
}

void UILabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    // A resize does not clear the flag, so the size is compared as well.
    if (!m_paintedLinesValid || m_paintedSize != QSizeF(size())) {
        m_paintedLines = linesForSize(size());
        m_paintedSize = size();
        m_paintedLinesValid = true;
    }
    const QStringList& lines = m_paintedLines;
    if (lines.isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = fontForWidth(width());
    painter.setFont(font);
    painter.setClipRect(rect());
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing();
    // Two lines of 20 in a height of 50 start at 5. One such line in a height of 10 starts at -5,
    // so the clip cuts it equally above and below.
    double y = (height() - lines.size() * lineHeight) / 2;
    Qt::Alignment align = Qt::AlignVCenter;
    align |= m_alignment == UITextAlignmentCenter ? Qt::AlignHCenter
        : m_alignment == UITextAlignmentRight     ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    const QColor color = m_highlighted && m_highlightedTextColor.isValid() ? m_highlightedTextColor : m_textColor;
    for (const QString& line : lines) {
        const QRectF box(0, y, width(), lineHeight);
        // The shadow goes first so that the text covers it. A highlighted label drops both shadow
        // and pattern and uses a plain colour.
        if (m_shadowColor.isValid() && m_shadowColor.alpha() > 0 && !m_highlighted) {
            painter.setPen(m_shadowColor);
            painter.drawText(box.translated(m_shadowOffset.width(), m_shadowOffset.height()), align, line);
        }
        if (!m_textPattern.isNull() && !m_highlighted)
            painter.setPen(QPen(QBrush(m_textPattern), 1));
        else
            painter.setPen(color);
        painter.drawText(box, align, line);
        y += lineHeight;
    }
}
