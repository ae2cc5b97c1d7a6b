#pragma once

#include "platform/ui/UIButton.h"

// An image button sized to its normal image; its subclasses only change the two images.
class MapButton : public UIButton
{
    Q_OBJECT
public:
    explicit MapButton(QWidget* parent = nullptr);

protected:
    virtual QPixmap obtainImageStateNormal() const;
    virtual QPixmap obtainImageStateHighted() const;
    // Each subclass calls this once more in its own constructor, where its images are known.
    void applyStateImages();
};
