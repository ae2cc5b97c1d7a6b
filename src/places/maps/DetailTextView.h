#pragma once

#include "platform/ui/UILabel.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextLayout>

// A label that colours chosen characters of its text: an attributed copy of the text keeps a
// colour and a font for every character, and is laid out with the text-layout engine from the
// label's top edge down (the plain label's drawing is not used).
class DetailTextView : public UILabel
{
    Q_OBJECT
public:
    explicit DetailTextView(QWidget* parent = nullptr);

    // setText:WithFont:AndColor: - the text, with the font and colour over all of it.
    void setTextWithFontAndColor(const QString& text, const QFont& font, const QColor& color);
    // Every character of the text that occurs anywhere in the key words takes the font and the
    // colour; a later call wins over an earlier one on the same characters.
    void setKeyWordTextString(const QString& keyWords, const QFont& font, const QColor& color);

    // The attributed copy: its text (empty until set) and the formats by character range.
    QString resultText() const { return m_resultText; }
    QList<QTextLayout::FormatRange> resultAttributedString() const;
    QColor colorAt(int index) const;
    QFont fontAt(int index) const;
    // The height the attributed text takes at the label's width.
    double layoutHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Attributes {
        QColor color;
        QFont font;
    };
    void layout(QTextLayout& textLayout, double width) const;

    QString m_resultText;
    QList<Attributes> m_attributes;
};
