#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

// A small strip that runs a one-line message from right to left, over and over; a tap
// performs the owner's action. From the interface file "EntertainingDiversions".
class EntertainingDiversions : public QWidget
{
    Q_OBJECT
public:
    explicit EntertainingDiversions(QWidget* parent = nullptr);

    static EntertainingDiversions* instanceFromNib();

    void load(const QString& message);
    void clickBtn();

    UILabel* messageLab() const { return m_messageLab; }
    void setMessageLab(UILabel* label) { m_messageLab = label; }
    UIButton* btn() const { return m_btn; }
    void setBtn(UIButton* button);
    QObject* tager() const { return m_tager; }
    void setTager(QObject* target) { m_tager = target; }
    void setSelector(std::function<void()> selector) { m_selector = std::move(selector); }
    QPropertyAnimation* animation() const { return m_animation; }

private:
    QPointer<UILabel> m_messageLab;
    QPointer<UIButton> m_btn;
    QPointer<QObject> m_tager;
    std::function<void()> m_selector;
    QPointer<QPropertyAnimation> m_animation;
};
