/*
 * Carries a tab button's three background images as a plain value that can be copied and kept in
 * lists.
 */
#pragma once

#include <QPixmap>

// The background images of one custom tab button, one per button state.
class CustomTabItemBGImage
{
public:
    CustomTabItemBGImage() = default;
    // The highlighted image comes before the selected one; all three share a type, so the compiler
    // won't notice a swap.
    CustomTabItemBGImage(const QPixmap& normalImage, const QPixmap& hightLightedImage, const QPixmap& selectedImage);

    QPixmap normalImage() const { return m_normalImage; }
    void setNormalImage(const QPixmap& image) { m_normalImage = image; }
    QPixmap hightLightedImage() const { return m_hightLightedImage; }
    void setHightLightedImage(const QPixmap& image) { m_hightLightedImage = image; }
    QPixmap selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const QPixmap& image) { m_selectedImage = image; }

private:
    QPixmap m_normalImage;
    QPixmap m_hightLightedImage;
    QPixmap m_selectedImage;
};
