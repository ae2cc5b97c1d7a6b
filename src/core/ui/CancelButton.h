#pragma once

#include "core/ui/MapButton.h"

// The cancel-order button of the order detail screens.
class CancelButton : public MapButton
{
    Q_OBJECT
public:
    explicit CancelButton(QWidget* parent = nullptr);

protected:
    QPixmap obtainImageStateNormal() const override;
    QPixmap obtainImageStateHighted() const override;
};
