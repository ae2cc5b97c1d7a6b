/*
 * Copies the three given images into the members; QPixmap shares its data, so this is cheap.
 */
#include "core/settings/CustomTabItemBGImage.h"

CustomTabItemBGImage::CustomTabItemBGImage(
    const QPixmap& normalImage, const QPixmap& hightLightedImage, const QPixmap& selectedImage)
    : m_normalImage(normalImage)
    , m_hightLightedImage(hightLightedImage)
    , m_selectedImage(selectedImage)
{
}
