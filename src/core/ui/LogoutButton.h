#pragma once

#include "core/ui/MapButton.h"

// The sign-out button of the account home.
class LogoutButton : public MapButton
{
    Q_OBJECT
public:
    explicit LogoutButton(QWidget* parent = nullptr);

protected:
    QPixmap obtainImageStateNormal() const override;
    QPixmap obtainImageStateHighted() const override;
};
