/*
 * Keeps a pay choice that exists before its widget does. The constructor stores the two numbers,
 * the first view() call builds the buttons and ticks the matching ones, taps change the numbers,
 * and the submitter methods turn them into strings. The size callbacks and the animated flag
 * matter when a choice of method resizes the view.
 */
#pragma once

#include "platform/ui/UIButton.h"
#include "selfdrive_booking/ChooserResize.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The Top1 form's pay chooser: two methods (tags 1 and 2) and, for the second, three channels
// (tags 3 to 5) below it, shown or hidden with the method.
class Top1PayMethods : public QObject
{
    Q_OBJECT
public:
    explicit Top1PayMethods(QObject* parent = nullptr);
    // initWithMethod:subMethod:
    Top1PayMethods(unsigned method, unsigned subMethod, QObject* parent = nullptr);
    // Deletes the view if it still exists, so the chooser must live as long as its view is on
    // screen.
    ~Top1PayMethods() override;

    QWidget* view();
    QList<UIButton*> buttons() const;
    // Called by the builder during view(); it replaces the earlier list.
    void setButtons(const QList<UIButton*>& buttons);
    unsigned method() const { return m_method; }
    unsigned subMethod() const { return m_subMethod; }
    bool animated() const { return m_animated; }
    void setAnimated(bool animated) { m_animated = animated; }
    void setWillSizeChanged(ChooserResize::FrameCallback callback) { m_willSizeChanged = std::move(callback); }
    void setDidSizeChanged(ChooserResize::FrameCallback callback) { m_didSizeChanged = std::move(callback); }

    void didChoosePayMethods(UIButton* sender);
    // True hides the channels.
    void updateSubMethodsVisable(bool hide);
    QString methodForTop1Submitter() const;
    QString channelForTop1Submitter() const;

private:
    void selectMethod(unsigned method);
    void selectSubMethod(unsigned subMethod);
    UIButton* button(int tag) const;

    // Guarded because a parent widget can delete the view first.
    QPointer<QWidget> m_view;
    QList<QPointer<UIButton>> m_buttons;
    unsigned m_method = 1;
    unsigned m_subMethod = 3;
    bool m_animated = false;
    ChooserResize::FrameCallback m_willSizeChanged;
    ChooserResize::FrameCallback m_didSizeChanged;
};
