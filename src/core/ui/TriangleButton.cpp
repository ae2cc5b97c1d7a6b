/*
 * Sets up a button with a white bold title, a dark shadow one point above it and a background
 * picture per state.
 */
#include "core/ui/TriangleButton.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"

TriangleButton::TriangleButton(QWidget* parent)
    : UIButton(parent)
{
    const QColor shadow(64, 64, 64);
    for (int state : {UIControlStateNormal, UIControlStateHighlighted}) {
        setTitleColor(Qt::white, state);
        setTitleShadowColor(shadow, state);
    }
    setFont(UIFont::boldSystemFontOfSize(13));
    setTitleShadowOffset(QSizeF(0, -1));
    setContentEdgeInsets(UIEdgeInsets());
    // During construction this reaches the getters of this class even for a subclass, which has to
    // call applyStateImages itself to show other pictures.
    applyStateImages();
}

QPixmap TriangleButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("Common-ReturnBtn.png"));
}

QPixmap TriangleButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("Common-ReturnBtnClick.png"));
}

void TriangleButton::applyStateImages()
{
    setBackgroundImage(obtainImageStateNormal(), UIControlStateNormal);
    setBackgroundImage(obtainImageStateHighted(), UIControlStateHighlighted);
}
