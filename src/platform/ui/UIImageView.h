#pragma once

#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UIViewContentMode.h"

#include <QPixmap>
#include <QWidget>

// Shows one image, or its highlighted image while highlighted (a selected table row).
class UIImageView : public QWidget
{
    Q_OBJECT
public:
    explicit UIImageView(QWidget* parent = nullptr);
    explicit UIImageView(const QPixmap& image, QWidget* parent = nullptr);

    QPixmap image() const { return m_image; }
    // Caps that are not zero stretch the image around them when it fills the view.
    void setImage(const QPixmap& image, const UIEdgeInsets& capInsets = UIEdgeInsets());
    QPixmap highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QPixmap& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    UIViewContentMode contentMode() const { return m_contentMode; }
    void setContentMode(UIViewContentMode mode);
    // Resizes to the image's size in points, keeping the origin.
    void sizeToFit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    UIEdgeInsets m_caps;
    QPixmap m_highlightedImage;
    bool m_highlighted = false;
    UIViewContentMode m_contentMode = UIViewContentModeScaleToFill;
};
