/*
 * Sets one picture as the background for the normal state and one for the highlighted state, both
 * obtained through virtual methods.
 */
#include "core/ui/MapButton.h"

#include "platform/ui/ImageLibrary.h"

#include <cmath>

MapButton::MapButton(QWidget* parent)
    : UIButton(parent)
{
    setContentEdgeInsets(UIEdgeInsets());
    // In this constructor the virtual calls still reach MapButton's own pictures, even when a
    // subclass is being built.
    applyStateImages();
}

QPixmap MapButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("Btn_MapNormal.png"));
}

QPixmap MapButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("Btn_MapSelected.png"));
}

void MapButton::applyStateImages()
{
    const QPixmap normal = obtainImageStateNormal();
    setBackgroundImage(normal, UIControlStateNormal);
    setBackgroundImage(obtainImageStateHighted(), UIControlStateHighlighted);
    // Counted in device-independent units, so a picture 61 pixels wide at ratio 2 gives 30.5,
    // rounded up to 31.
    const QSizeF size = normal.deviceIndependentSize();
    resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}
