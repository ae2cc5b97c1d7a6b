#pragma once

#include "core/ui/MapButton.h"

// The reload button of the order list.
class ReflashButton : public MapButton
{
    Q_OBJECT
public:
    explicit ReflashButton(QWidget* parent = nullptr);

protected:
    QPixmap obtainImageStateNormal() const override;
    QPixmap obtainImageStateHighted() const override;
};
