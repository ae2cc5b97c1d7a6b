#pragma once

#include "platform/ui/UIViewController.h"

#include <QPointer>

class QPropertyAnimation;

// The container around the navigation stack: the centre screen slides aside to uncover a
// side panel (the menu). Panning never opens a panel; while one is open, a tap or a drag
// on the centre closes it.
class SidePanelController : public UIViewController
{
    Q_OBJECT
public:
    enum State { CenterVisible, LeftVisible, RightVisible };

    explicit SidePanelController(QObject* parent = nullptr);
    ~SidePanelController() override;

    // The container the screen sits in, through its chain of parent screens; null outside one.
    static SidePanelController* containerOf(const UIViewController* controller);

    UIViewController* centerPanel() const { return m_center; }
    // The container owns its panels; a replaced panel is deleted.
    void setCenterPanel(UIViewController* controller);
    UIViewController* leftPanel() const { return m_left; }
    void setLeftPanel(UIViewController* controller);
    UIViewController* rightPanel() const { return m_right; }
    void setRightPanel(UIViewController* controller);

    State state() const { return m_state; }
    void showLeftPanelAnimated(bool animated);
    void showRightPanelAnimated(bool animated);
    void showCenterPanelAnimated(bool animated);

    // The part of the centre left in view while a panel is open, in points.
    int sideInset() const { return m_sideInset; }
    void setSideInset(int inset);

signals:
    void stateChanged(SidePanelController::State state);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<UIViewController*> childViewControllersForAppearance() const override;

private:
    void replacePanel(QPointer<UIViewController>& slot, UIViewController* controller, bool isCenter);
    void moveTo(State state, bool animated);
    void layoutPanels();
    int centerOffset(State state) const;
    UIViewController* panelFor(State state) const;

    QPointer<UIViewController> m_center;
    QPointer<UIViewController> m_left;
    QPointer<UIViewController> m_right;
    State m_state = CenterVisible;
    int m_sideInset = 70;
    QWidget* m_tapCatcher = nullptr;
    QPointer<QPropertyAnimation> m_slide;
    QPoint m_pressPoint;
    bool m_pressed = false;
};
