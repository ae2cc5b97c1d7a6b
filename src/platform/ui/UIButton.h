#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIEdgeInsets.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

class UILabel;

// A push button with a title, an image and a background image for each control state. A value not set
// for the current state falls back to the one of the selected, highlighted or disabled state it
// contains, and last to the normal state's. Background images may be stretchable (cap insets).
class UIButton : public UIControl
{
    Q_OBJECT
public:
    enum ContentHorizontalAlignment {
        ContentHorizontalAlignmentCenter = 0,
        ContentHorizontalAlignmentLeft,
        ContentHorizontalAlignmentRight,
        ContentHorizontalAlignmentFill,
    };
    enum ContentVerticalAlignment {
        ContentVerticalAlignmentCenter = 0,
        ContentVerticalAlignmentTop,
        ContentVerticalAlignmentBottom,
        ContentVerticalAlignmentFill,
    };

    explicit UIButton(QWidget* parent = nullptr);

    void setTitle(const QString& title, int state);
    QString titleForState(int state) const;
    void setTitleColor(const QColor& color, int state);
    QColor titleColorForState(int state) const;
    void setTitleShadowColor(const QColor& color, int state);
    QColor titleShadowColorForState(int state) const;
    void setImage(const QPixmap& image, int state);
    QPixmap imageForState(int state) const;
    // Caps that are not zero make the image stretch around them (see UIEdgeInsets::stretchableCaps).
    void setBackgroundImage(const QPixmap& image, int state, const UIEdgeInsets& capInsets = UIEdgeInsets());
    QPixmap backgroundImageForState(int state) const;
    UIEdgeInsets backgroundImageCapInsetsForState(int state) const;

    // The state the button shows now, from enabled, highlighted and selected.
    int state() const;
    QString currentTitle() const { return titleForState(state()); }
    QColor currentTitleColor() const { return titleColorForState(state()); }
    QPixmap currentImage() const { return imageForState(state()); }
    QPixmap currentBackgroundImage() const { return backgroundImageForState(state()); }

    QFont font() const;
    void setFont(const QFont& font);
    QSizeF titleShadowOffset() const;
    void setTitleShadowOffset(const QSizeF& offset);
    // The label that shows the title; its text and colours follow the state.
    UILabel* titleLabel() const { return m_titleLabel; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontal; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_vertical; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);
    UIEdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);

    // Title and image side by side plus the content insets, and at least the background image's size.
    QSizeF sizeThatFits(const QSizeF& bounds) const;
    void sizeToFit();

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Background {
        QPixmap image;
        UIEdgeInsets caps;
    };
    template <class T> T valueForState(const QHash<int, T>& values, int state) const;
    template <class T> void storeForState(QHash<int, T>& values, int state, const T& value, bool absent);
    void refresh();
    QRectF contentRect() const;

    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QColor> m_shadowColors;
    QHash<int, QPixmap> m_images;
    QHash<int, Background> m_backgrounds;
    UILabel* m_titleLabel = nullptr;
    ContentHorizontalAlignment m_horizontal = ContentHorizontalAlignmentCenter;
    ContentVerticalAlignment m_vertical = ContentVerticalAlignmentCenter;
    UIEdgeInsets m_contentInsets;
    QRectF m_imageRect;
};
