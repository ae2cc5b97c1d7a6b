/*
 * Supplies the two logout pictures and applies them in its own constructor, since the base
 * constructor cannot reach these overrides.
 */
#include "core/ui/LogoutButton.h"

#include "platform/ui/ImageLibrary.h"

LogoutButton::LogoutButton(QWidget* parent)
    : MapButton(parent)
{
    applyStateImages();
}

QPixmap LogoutButton::obtainImageStateNormal() const
{
    return ImageLibrary::imageNamed(QStringLiteral("logout_normal.png"));
}

QPixmap LogoutButton::obtainImageStateHighted() const
{
    return ImageLibrary::imageNamed(QStringLiteral("logout_selected.png"));
}
