/*
 * Supplies the two reload pictures and applies them in its own constructor, since the base
 * constructor cannot reach these overrides.
 */
#include "core/ui/ReflashButton.h"

#include "platform/ui/ImageLibrary.h"

ReflashButton::ReflashButton(QWidget* parent)
    : MapButton(parent)
{
    applyStateImages();
}

QPixmap ReflashButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("reflash_normal.png"));
}

QPixmap ReflashButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("reflash_selected.png"));
}
