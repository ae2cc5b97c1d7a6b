/*
 * Sets up a grey-titled button whose pressed state changes only the background picture, the title
 * colour being equal in both states.
 */
#include "core/ui/SquareButton.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"

SquareButton::SquareButton(QWidget* parent)
    : UIButton(parent)
{
    const QColor grey(102, 102, 102);
    setTitleColor(grey, UIControlStateNormal);
    setTitleColor(grey, UIControlStateHighlighted);
    setFont(UIFont::systemFontOfSize(13));
    setContentEdgeInsets(UIEdgeInsets{0, 5, 0, 5});
    // Virtual calls made from a constructor stay in this class, so a subclass that overrides the
    // image getters has to call applyStateImages again itself.
    applyStateImages();
}

QPixmap SquareButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("WhiteSquareBtn.png"));
}

QPixmap SquareButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("WhiteSquareBtnClick.png"));
}

void SquareButton::applyStateImages()
{
    const QPixmap normal = obtainImageStateNormal();
    const QPixmap highlighted = obtainImageStateHighted();
    // The caps are computed from the logical size, so a picture 120 pixels wide with a device
    // pixel ratio of 2 counts as 60.
    setBackgroundImage(
        normal, UIControlStateNormal, UIEdgeInsets::stretchableCaps(normal.deviceIndependentSize(), 25, 0));
    setBackgroundImage(highlighted, UIControlStateHighlighted,
        UIEdgeInsets::stretchableCaps(highlighted.deviceIndependentSize(), 25, 0));
}
