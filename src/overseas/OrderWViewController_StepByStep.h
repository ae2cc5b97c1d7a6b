#pragma once

#include "platform/ui/UIButton.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The bar of the booking's four steps above the step shown. A button can be tapped only while
// enabled; a tap on another step's button tells the owner which step was chosen.
class OrderWViewController_StepByStep : public QWidget
{
    Q_OBJECT
public:
    using Selector = std::function<void(int index)>;

    static constexpr int kCount = 4;
    static constexpr qreal kHeight = 36;
    static QString nibName() { return QStringLiteral("OrderWViewController_StepByStep"); }

    explicit OrderWViewController_StepByStep(QWidget* parent = nullptr);

    // The bar of the interface file, all buttons disabled; the owner's setStepByStep, when it
    // has one, is given the bar as the file is loaded.
    static OrderWViewController_StepByStep* loadFromNib(QObject* owner);

    void enableButtonAtIndex(int index);
    void disableButtonAtIndex(int index);
    // button1 to button4 for 0 to 3, else null.
    UIButton* obtainButtonAtIndex(int index) const;
    // With the event the owner hears of the choice, while it lives and a selector is set.
    void selectButtonAtIndex(int index, bool event);
    void selectButtonAtIndex(int index) { selectButtonAtIndex(index, false); }
    // Tags 1 to 4 are indexes 0 to 3; anything else -1.
    static int obtainIndexOfButton(const UIButton* button);
    // The buttons' tap: the step shown already is not chosen again.
    void onClick(UIButton* sender);

    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    QObject* owner() const { return m_owner; }
    void setOwner(QObject* owner) { m_owner = owner; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }

    QPointer<UIButton> button1;
    QPointer<UIButton> button2;
    QPointer<UIButton> button3;
    QPointer<UIButton> button4;

private:
    int m_count = 0;
    QPointer<QObject> m_owner;
    Selector m_selector;
};
