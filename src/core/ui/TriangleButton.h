#pragma once

#include "platform/ui/UIButton.h"

// The back button of the navigation bar: a pointed background with a white title.
class TriangleButton : public UIButton
{
    Q_OBJECT
public:
    explicit TriangleButton(QWidget* parent = nullptr);

protected:
    virtual QPixmap obtainImageStateNormal() const;
    virtual QPixmap obtainImageStateHighted() const;
    void applyStateImages();
};
