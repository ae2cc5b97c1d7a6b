/*
 * Supplies a button's normal and highlighted images.
 */
#include "core/ui/CancelButton.h"

#include "platform/ui/ImageLibrary.h"

CancelButton::CancelButton(QWidget* parent)
    : MapButton(parent)
{
    // Called here because virtual calls in a base constructor would not reach the overrides below.
    applyStateImages();
}

QPixmap CancelButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("btn_del_default.png"));
}

QPixmap CancelButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("btn_del_selected.png"));
}
