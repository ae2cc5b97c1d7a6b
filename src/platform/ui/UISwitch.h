#pragma once

#include "platform/ui/UIControl.h"

// An on/off switch; a tap flips it and sends value-changed.
class UISwitch : public UIControl
{
    Q_OBJECT
public:
    explicit UISwitch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
};
