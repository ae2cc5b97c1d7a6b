#pragma once

#include "core/foundation/Amount.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MVTPayAlipay;
class QVariantAnimation;

// The panel that slides over the window when an order is paid: the amount to pay online,
// the pay channels and the pay button, which hands the order to the shared payment driver.
class MVTPayPopupView : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAlipayChannel = 1;

    explicit MVTPayPopupView(QObject* parent = nullptr);
    ~MVTPayPopupView() override;

    // The panel of the interface file "MVTPayPopupView", loaded on first call; null when the
    // file yields none.
    QWidget* view();

    void setPriceText(const QString& text);
    void setTipText(const QString& text);
    // The amount to pay online and the one left for the store, as the order gives them: their
    // texts, with "价格待确认" for one that cannot be read, in which case nothing can be paid
    // here and the pay button goes.
    void setAmounts(const Amount& online, const Amount& atStore);
    bool isPayable() const { return m_payable; }
    void selectPayChannel(UIButton* sender);
    void pay(UIButton* sender = nullptr);
    // Also after a tap on the window outside the panel (the order page's pay button included).
    void show();
    void hide();
    void addShadow();
    void removeShadow();

    UILabel* tipLabel() const { return m_tipLabel; }
    void setTipLabel(UILabel* label) { m_tipLabel = label; }
    UILabel* shortLabel() const { return m_shortLabel; }
    void setShortLabel(UILabel* label) { m_shortLabel = label; }
    UILabel* priceLabel() const { return m_priceLabel; }
    void setPriceLabel(UILabel* label) { m_priceLabel = label; }
    QList<UIButton*> itemButtons() const;
    void setItemButtons(const QList<UIButton*>& buttons);
    UIButton* payButton() const { return m_payButton; }
    void setPayButton(UIButton* button) { m_payButton = button; }
    QWidget* channelContainer() const { return m_channelContainer; }
    void setChannelContainer(QWidget* view) { m_channelContainer = view; }
    MVTPayAlipay* alipay() const { return m_alipay; }
    int payChannel() const { return m_payChannel; }
    void setPayChannel(int channel) { m_payChannel = channel; }
    QString orderNO() const { return m_orderNO; }
    void setOrderNO(const QString& orderNO) { m_orderNO = orderNO; }
    QString orderChannel() const { return m_orderChannel; }
    void setOrderChannel(const QString& orderChannel) { m_orderChannel = orderChannel; }
    void setDidPayFinished(std::function<void(int code)> callback) { m_didPayFinished = std::move(callback); }
    void setWillPay(std::function<void()> callback) { m_willPay = std::move(callback); }
    void setDidHidden(std::function<void()> callback) { m_didHidden = std::move(callback); }

private:
    // Moves the panel's centre there over 0.2 s, easing out, then runs the step after it.
    void moveCenter(const QPointF& center, std::function<void()> then);
    bool isShown() const;
    void layoutLabels();

    QPointer<QWidget> m_view;
    // Under the panel while it is up: a tap anywhere else on the window puts the popup away.
    QPointer<QWidget> m_backdrop;
    QPointer<UILabel> m_tipLabel;
    QPointer<UILabel> m_shortLabel;
    QPointer<UILabel> m_priceLabel;
    QList<QPointer<UIButton>> m_itemButtons;
    QPointer<UIButton> m_payButton;
    QPointer<QWidget> m_channelContainer;
    MVTPayAlipay* m_alipay = nullptr;
    int m_payChannel = kAlipayChannel;
    QString m_orderNO;
    QString m_orderChannel;
    std::function<void(int)> m_didPayFinished;
    std::function<void()> m_willPay;
    std::function<void()> m_didHidden;
    QPointer<QVariantAnimation> m_animation;
    bool m_payable = true;
    // The driver's attempt this popup started last; 0 before its first.
    quint64 m_attempt = 0;
};
