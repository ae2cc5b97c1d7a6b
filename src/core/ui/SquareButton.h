#pragma once

#include "platform/ui/UIButton.h"

// The white bordered button of the navigation bar's right slot; its background stretches.
class SquareButton : public UIButton
{
    Q_OBJECT
public:
    explicit SquareButton(QWidget* parent = nullptr);

protected:
    virtual QPixmap obtainImageStateNormal() const;
    virtual QPixmap obtainImageStateHighted() const;
    void applyStateImages();
};
