/*
 * Draws a text whose characters can differ in colour and font. setTextWithFontAndColor comes
 * first: it stores the text and one attribute entry per QChar, and setKeyWordTextString then
 * overwrites entries of matching characters. Painting and layoutHeight both turn those entries
 * into format ranges and run the same layout, so the measured height agrees with what is drawn at
 * that width.
 */
#include "places/maps/DetailTextView.h"

#include <QPainter>
#include <QTextBoundaryFinder>

DetailTextView::DetailTextView(QWidget* parent)
    : UILabel(parent)
{
}

void DetailTextView::setTextWithFontAndColor(const QString& text, const QFont& font, const QColor& color)
{
    setText(text);
    setFont(font);
    setTextColor(color);
    m_resultText = text;
    // Index n here belongs to index n of m_resultText, so both are replaced together; earlier key
    // word colouring is lost.
    m_attributes = QList<Attributes>(text.size(), Attributes{color, font});
    update();
}

void DetailTextView::setKeyWordTextString(const QString& keyWords, const QFont& font, const QColor& color)
{
    // The characters found, each widened to the whole composed sequence it begins.
    QList<QPair<int, int>> ranges;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_resultText);
    for (int at = 0; at < m_resultText.size(); ++at) {
        if (!keyWords.contains(m_resultText.at(at)))
            continue;
        graphemes.setPosition(at);
        const qsizetype end = graphemes.toNextBoundary();
        // A base letter at 4 with a combining accent at 5 has its next boundary at 6, giving {4,
        // 2}, so the accent is coloured with its letter. Without a later boundary the length falls
        // back to 1.
        ranges.append({at, static_cast<int>((end > at ? end : at + 1) - at)});
    }
    for (const auto& [start, length] : ranges) {
        for (int at = start; at < start + length && at < m_attributes.size(); ++at)
            m_attributes[at] = Attributes{color, font};
    }
    update();
}

QList<QTextLayout::FormatRange> DetailTextView::resultAttributedString() const
{
    QList<QTextLayout::FormatRange> ranges;
    for (int at = 0; at < m_attributes.size(); ++at) {
        const Attributes& attributes = m_attributes.at(at);
        if (!ranges.isEmpty()) {
            QTextLayout::FormatRange& last = ranges.last();
            // Neighbours with equal attributes share a range: four characters with only the third
            // recoloured give (0, 2), (2, 1) and (3, 1).
            if (last.start + last.length == at && last.format.foreground().color() == attributes.color
                && last.format.font() == attributes.font) {
                ++last.length;
                continue;
            }
        }
        QTextLayout::FormatRange range;
        range.start = at;
        range.length = 1;
        range.format.setForeground(attributes.color);
        range.format.setFont(attributes.font);
        ranges.append(range);
    }
    return ranges;
}

QColor DetailTextView::colorAt(int index) const
{
    // An index outside the text gives an invalid colour instead of reading past the list.
    return index >= 0 && index < m_attributes.size() ? m_attributes.at(index).color : QColor();
}

QFont DetailTextView::fontAt(int index) const
{
    return index >= 0 && index < m_attributes.size() ? m_attributes.at(index).font : QFont();
}

void DetailTextView::layout(QTextLayout& textLayout, double width) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    textLayout.setFont(font());
    textLayout.setFormats(resultAttributedString());
    textLayout.beginLayout();
    double y = 0;
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        // The width decides where the line breaks, so it is set before the height is read and the
        // next line created.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    textLayout.endLayout();
}

double DetailTextView::layoutHeight() const
{
    if (m_resultText.isEmpty())
        return 0;
    QTextLayout textLayout(m_resultText);
    layout(textLayout, width());
    return textLayout.boundingRect().height();
}

void DetailTextView::paintEvent(QPaintEvent*)
{
    // The inherited setText leaves m_resultText as it was, so a label emptied that way is
    // recognised only by text().
    if (text().isEmpty() || m_resultText.isEmpty())
        return;
    QPainter painter(this);
    if (backgroundColor().isValid() && backgroundColor().alpha() > 0)
        painter.fillRect(rect(), backgroundColor());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(rect());
    QTextLayout textLayout(m_resultText);
    layout(textLayout, width());
    textLayout.draw(&painter, QPointF(0, 0));
}
