#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// One underlined line of advice; a tap opens its full text, or hands it to the target.
class TipsItem : public QWidget
{
    Q_OBJECT
public:
    // Gets the title and the text of the line that was tapped.
    using AlertSelector = std::function<void(const QString& title, const QString& tips)>;

    explicit TipsItem(QWidget* parent = nullptr);

    // The first object of the interface file "TipsItem".
    static TipsItem* init();
    // The warning icon, else the important one.
    void isWarning(bool warning);
    // Keeps the full text and underlines the label's current text.
    void setTips(const QString& tips);
    void setAlertTitle(const QString& title) { m_alertTitle = title; }
    void setTarget(QObject* target) { m_target = target; }
    void setAlertSelector(AlertSelector selector) { m_alertSelector = std::move(selector); }
    void alert(QObject* sender);

    UIImageView* tipsIcon() const { return m_tipsIcon; }
    UILabel* tipslbl() const { return m_tipslbl; }
    UIControl* tipsAlert() const { return m_tipsAlert; }
    QWidget* underline() const { return m_underline; }
    QString tips() const { return m_tips; }
    QString alertTitle() const { return m_alertTitle; }
    void setTipsIcon(UIImageView* view) { m_tipsIcon = view; }
    void setTipslbl(UILabel* label) { m_tipslbl = label; }
    void setTipsAlert(UIControl* control) { m_tipsAlert = control; }

private:
    QPointer<UIImageView> m_tipsIcon;
    QPointer<UILabel> m_tipslbl;
    QPointer<UIControl> m_tipsAlert;
    QPointer<QWidget> m_underline;
    QString m_tips;
    QString m_alertTitle;
    QPointer<QObject> m_target;
    AlertSelector m_alertSelector;
};
