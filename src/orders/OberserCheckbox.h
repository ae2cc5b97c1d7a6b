#pragma once

#include "core/ui/CheckboxDelegate.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Lets any view serve as a collapsible section body: a tap on its caption's switch hides or
// shows the body, and the page hears of it. It is a child of the body, so the wiring ends
// with the body (and with the page that holds it).
class OberserCheckbox : public QObject, public CheckboxDelegate
{
    Q_OBJECT
public:
    using HiddenChanged = std::function<void(QWidget* body, bool visible)>;

    OberserCheckbox(QWidget* body, HiddenChanged hiddenChanged);

    // The switch's new value: NO hides the body, YES shows it.
    void checkedChange(CheckboxView* checkbox, bool value) override;

private:
    QPointer<QWidget> m_body;
    HiddenChanged m_hiddenChanged;
};
