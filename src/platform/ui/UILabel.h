#pragma once

#include "platform/ui/UILineBreakMode.h"
#include "platform/ui/UITextAlignment.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

// A text label drawn by the layer itself, so that measuring (sizeThatFits) and drawing break the lines
// the same way. The text block is centred vertically in the label, as phone labels do.
class UILabel : public QWidget
{
    Q_OBJECT
public:
    explicit UILabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    // A colour made from an image: the text is painted with the image tiled, in place of the
    // text colour. A null image gives the text colour back.
    QPixmap textPattern() const { return m_textPattern; }
    void setTextPattern(const QPixmap& pattern);
    QColor highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const QColor& color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    UITextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(UITextAlignment alignment);
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    UILineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(UILineBreakMode mode);
    // A one-line label whose text is wider than the label draws it in a smaller size of its
    // font, down to the minimum, before it truncates.
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(double size);
    // The font the text is drawn in within that width: the label's font, or a smaller size of
    // it that the text fits in.
    QFont fontForWidth(double width) const;
    // Invalid means clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF& offset);

    // The size the text needs within the bounds, in this label's font, line count and line-break mode.
    QSizeF sizeThatFits(const QSizeF& bounds) const;
    // Resizes the label to what its text needs on its current lines, keeping the origin.
    void sizeToFit();

    // The lines as they are drawn within the given size (wrapped, cut to the line count, truncated).
    QStringList linesForSize(const QSizeF& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QPixmap m_textPattern;
    QColor m_highlightedTextColor;
    bool m_highlighted = false;
    UITextAlignment m_alignment = UITextAlignmentLeft;
    int m_numberOfLines = 1;
    UILineBreakMode m_lineBreakMode = UILineBreakModeTailTruncation;
    bool m_adjustsFontSizeToFitWidth = false;
    double m_minimumFontSize = 0;
    QColor m_backgroundColor;
    QColor m_shadowColor;
    QSizeF m_shadowOffset = QSizeF(0, -1);
    // The lines of the last paint, kept while the text, the font, the line rules and the size
    // stay: breaking the lines is most of what drawing a label costs.
    QSizeF m_paintedSize;
    QStringList m_paintedLines;
    bool m_paintedLinesValid = false;
};
