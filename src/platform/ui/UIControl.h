#pragma once

#include <QFlags>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// Base of the controls that report to targets: buttons, switches, text fields, pickers.
// A target is any QObject; its action runs only while the target is alive.
class UIControl : public QWidget
{
    Q_OBJECT
public:
    enum Event {
        TouchDown = 1 << 0,
        TouchUpInside = 1 << 1,
        TouchUpOutside = 1 << 2,
        ValueChanged = 1 << 3,
        EditingDidBegin = 1 << 4,
        EditingChanged = 1 << 5,
        EditingDidEnd = 1 << 6,
        EditingDidEndOnExit = 1 << 7,
        AllEvents = 0xff,
    };
    Q_DECLARE_FLAGS(Events, Event)

    using Action = std::function<void(UIControl* sender)>;

    explicit UIControl(QWidget* parent = nullptr);

    void addTarget(QObject* target, Action action, Events events);
    // Removes the pairs of the target for these events; a null target removes every pair.
    void removeTarget(QObject* target, Events events);
    int targetCount(Events events = AllEvents) const;
    void sendActionsForControlEvents(Events events);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Binding {
        QPointer<QObject> target;
        bool hadTarget = false;
        Action action;
        Events events;
    };
    std::vector<Binding> m_bindings;
    bool m_selected = false;
    bool m_highlighted = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UIControl::Events)
