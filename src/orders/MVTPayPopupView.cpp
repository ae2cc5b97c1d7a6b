#include "orders/MVTPayPopupView.h"

#include "core/app/MVTAppDelegate.h"
#include "core/foundation/Amount.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace
{
const QString kMVTPayPopupViewNibName = QStringLiteral("MVTPayPopupView");
const QColor kMVTPayPopupViewOrange(0xFB, 0x61, 0x00);
constexpr double kSlideSeconds = 0.2;

UILabel* makeLabel(QWidget* panel, const QRect& frame, const QFont& font, const QColor& colour)
{
    auto* label = new UILabel(panel);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}

UIButton* makeChannelButton(QWidget* container, const QRect& frame, const QString& title, int tag)
{
    auto* button = new UIButton(container);
    button->setGeometry(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(QColor(0x66, 0x66, 0x66), UIControlStateNormal);
    button->setTitleColor(kMVTPayPopupViewOrange, UIControlStateSelected);
    button->setFont(UIFont::boldSystemFontOfSize(15));
    ViewExt::setTag(button, tag);
    return button;
}

// The interface file: a 280 x 210 white panel with the caption and the price at the top, the
// split under them, the two channels (the payment app tagged 1, selected) in their frame and
// the pay button at the bottom.
QList<QObject*> buildPayPopupFile(QObject* owner)
{
    auto* panel = new QWidget;
    panel->resize(280, 210);
    ViewExt::setBackgroundColor(panel, Qt::white);
    auto* shortLabel = makeLabel(panel, QRect(16, 18, 100, 30), UIFont::systemFontOfSize(15), QColor(0x33, 0x33, 0x33));
    shortLabel->setText(QStringLiteral("在线支付：￥"));
    auto* priceLabel
        = makeLabel(panel, QRect(150, 14, 120, 36), UIFont::boldSystemFontOfSize(24), kMVTPayPopupViewOrange);
    auto* tipLabel = makeLabel(panel, QRect(16, 54, 248, 20), UIFont::systemFontOfSize(13), QColor(0x88, 0x88, 0x88));

    auto* container = new QWidget(panel);
    container->setGeometry(16, 84, 248, 60);
    ViewExt::setBackgroundColor(container, QColor(0xFF, 0xF4, 0xEC));
    UIButton* alipay = makeChannelButton(container, QRect(0, 0, 124, 60), QStringLiteral("支付宝"), 1);
    alipay->setSelected(true);
    UIButton* union_ = makeChannelButton(container, QRect(124, 0, 124, 60), QStringLiteral("银联在线"), 2);

    auto* pay = new UIButton(panel);
    pay->setGeometry(16, 158, 248, 38);
    ViewExt::setBackgroundColor(pay, kMVTPayPopupViewOrange);
    pay->setTitle(QStringLiteral("立即支付"), UIControlStateNormal);
    pay->setTitleColor(Qt::white, UIControlStateNormal);
    pay->setFont(UIFont::boldSystemFontOfSize(17));

    if (auto* popup = qobject_cast<MVTPayPopupView*>(owner)) {
        popup->setShortLabel(shortLabel);
        popup->setPriceLabel(priceLabel);
        popup->setTipLabel(tipLabel);
        popup->setChannelContainer(container);
        popup->setItemButtons({alipay, union_});
        popup->setPayButton(pay);
        for (UIButton* button : {alipay, union_}) {
            button->addTarget(
                popup, [popup](UIControl* sender) { popup->selectPayChannel(static_cast<UIButton*>(sender)); },
                UIControl::TouchUpInside);
        }
        pay->addTarget(
            popup, [popup](UIControl* sender) { popup->pay(static_cast<UIButton*>(sender)); },
            UIControl::TouchUpInside);
    }
    return {panel};
}

// The window the user sees: the application's, made key at launch.
UIWindow* applicationWindow()
{
    if (UIWindow* key = UIWindow::keyWindow())
        return key;
    auto* application = MVTAppDelegate::delegateFromApplication();
    return application ? application->window() : nullptr;
}
} // namespace

MVTPayPopupView::MVTPayPopupView(QObject* parent)
    : QObject(parent)
{
}

MVTPayPopupView::~MVTPayPopupView()
{
    // A slide still running goes with the panel; its last step is not for a popup that is gone.
    if (m_animation)
        m_animation->disconnect(this);
    delete m_backdrop;
    delete m_view;
}

QWidget* MVTPayPopupView::view()
{
    if (m_view)
        return m_view;
    if (!NibRegistry::hasNib(kMVTPayPopupViewNibName))
        NibRegistry::registerNib(kMVTPayPopupViewNibName, buildPayPopupFile);
    m_view = NibRegistry::firstObjectOfType<QWidget>(kMVTPayPopupViewNibName, this);
    if (!m_view)
        return nullptr;
    const QColor frameColour = m_channelContainer ? ViewExt::backgroundColor(m_channelContainer) : QColor(Qt::white);
    ViewExt::strokeWithWidthWithColorWithRadius(m_view, 1, frameColour, 10);
    if (m_channelContainer)
        ViewExt::strokeWithWidthWithColor(m_channelContainer, 1, kMVTPayPopupViewOrange);
    return m_view;
}

QList<UIButton*> MVTPayPopupView::itemButtons() const
{
    QList<UIButton*> buttons;
    for (const QPointer<UIButton>& button : m_itemButtons) {
        if (button)
            buttons.append(button);
    }
    return buttons;
}

void MVTPayPopupView::setItemButtons(const QList<UIButton*>& buttons)
{
    m_itemButtons.clear();
    for (UIButton* button : buttons)
        m_itemButtons.append(button);
}

void MVTPayPopupView::setPriceText(const QString& text)
{
    if (!m_priceLabel)
        return;
    m_priceLabel->setText(text);
    m_priceLabel->sizeToFit();
    layoutLabels();
}

void MVTPayPopupView::setTipText(const QString& text)
{
    if (m_tipLabel)
        m_tipLabel->setText(text);
}

// The price ends 8 pt inside the panel's right edge and the caption where the price begins: our
// labels are as wide as their text, so a caption reaching into the price would put its "￥"
// under the first digit.
void MVTPayPopupView::layoutLabels()
{
    if (!m_view || !m_priceLabel)
        return;
    ViewExt::setX(m_priceLabel, ViewExt::width(m_view) - ViewExt::width(m_priceLabel) - 8);
    if (m_shortLabel) {
        m_shortLabel->sizeToFit();
        ViewExt::setX(m_shortLabel, ViewExt::x(m_priceLabel) - ViewExt::width(m_shortLabel));
    }
}

void MVTPayPopupView::setAmounts(const Amount& online, const Amount& atStore)
{
    // An amount due of 0 is no price to pay; all of it paid online leaves 0 at the store.
    m_payable = online.isPrice() && atStore.isReadable();
    const QString onlineText = online.totalText(QString());
    // The caption ends in "￥" before a figure, never before "价格待确认".
    if (m_shortLabel) {
        QString caption = m_shortLabel->text();
        if (caption.endsWith(QStringLiteral("￥")))
            caption.chop(1);
        m_shortLabel->setText(online.isPrice() ? caption + QStringLiteral("￥") : caption);
    }
    setPriceText(onlineText);
    setTipText(QStringLiteral("在线支付%1,到店支付%2").arg(onlineText, atStore.figure()));
    if (m_payButton)
        m_payButton->setHidden(!m_payable);
}

void MVTPayPopupView::selectPayChannel(UIButton* sender)
{
    if (!sender)
        return;
    for (UIButton* button : itemButtons())
        button->setSelected(button == sender);
    m_payChannel = ViewExt::tag(sender);
}

void MVTPayPopupView::pay(UIButton* sender)
{
    (void)sender;
    if (m_payChannel != kAlipayChannel || !m_payable)
        return;
    if (!m_alipay)
        m_alipay = MVTPayAlipay::sharedInstance();
    // Handed to the payment app and not back yet: another tap would pay the order twice. A
    // popup opened anew starts afresh.
    if (m_attempt != 0 && m_alipay->attempt() == m_attempt && m_alipay->awaitsReturn())
        return;
    m_alipay->setOrderNO(m_orderNO);
    m_alipay->setOrderChannel(m_orderChannel);
    // Bound to the popup: once it is gone, so is its caller, and nobody is told.
    m_alipay->setDidPayFinished(this, m_didPayFinished);
    if (m_willPay)
        m_willPay();
    m_alipay->pay();
    m_attempt = m_alipay->attempt();
}

bool MVTPayPopupView::isShown() const
{
    return m_view && qobject_cast<UIWindow*>(m_view->parentWidget());
}

void MVTPayPopupView::show()
{
    QWidget* panel = view();
    UIWindow* window = applicationWindow();
    if (!panel || !window || isShown())
        return;
    delete m_backdrop;
    m_backdrop = new QWidget(window);
    m_backdrop->setGeometry(window->rect());
    new UITapGestureRecognizer(m_backdrop, [this](UITapGestureRecognizer*) { hide(); });
    m_backdrop->show();
    panel->setParent(window);
    ViewExt::setY(panel, -ViewExt::height(panel));
    panel->show();
    panel->raise();
    const QPointF centre = QRectF(window->rect()).center();
    moveCenter(centre + QPointF(0, 6), [this, centre] {
        addShadow();
        moveCenter(centre, nullptr);
    });
}

void MVTPayPopupView::hide()
{
    if (!isShown())
        return;
    // Hidden at once: the next tap belongs to the page even before the backdrop is deleted.
    if (m_backdrop) {
        m_backdrop->hide();
        m_backdrop->deleteLater();
    }
    m_backdrop = nullptr;
    removeShadow();
    const QWidget* window = m_view->parentWidget();
    const QPointF below(ViewExt::centerX(m_view), window->height() + 10 + ViewExt::height(m_view) / 2);
    // Interrupted or not, a hide ends with the panel off the window and the caller told.
    moveCenter(below, [this] {
        if (m_view) {
            m_view->hide();
            m_view->setParent(nullptr);
        }
        if (m_didHidden)
            m_didHidden();
    });
}

void MVTPayPopupView::moveCenter(const QPointF& center, std::function<void()> then)
{
    if (m_animation) {
        // The step after a replaced slide never runs: the new slide decides where it ends.
        m_animation->disconnect(this);
        m_animation->stop();
    }
    const int duration = UIAnimationSettings::durationMs(kSlideSeconds);
    if (duration == 0) {
        ViewExt::setCenter(m_view, center);
        if (then)
            then();
        return;
    }
    auto* animation = new QVariantAnimation(m_view);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->setStartValue(ViewExt::center(m_view));
    animation->setEndValue(center);
    QPointer<QWidget> panel = m_view;
    connect(animation, &QVariantAnimation::valueChanged, this, [panel](const QVariant& value) {
        if (panel)
            ViewExt::setCenter(panel, value.toPointF());
    });
    connect(animation, &QAbstractAnimation::stateChanged, this, [then](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Stopped && then)
            then();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MVTPayPopupView::addShadow()
{
    if (!m_view)
        return;
    ViewLayer* layer = ViewLayer::layerOf(m_view);
    layer->setShadowColor(Qt::black);
    layer->setShadowOffset(QPointF(0, 0));
    layer->setShadowOpacity(0.75);
    layer->setShadowRadius(10);
    layer->setMasksToBounds(false);
}

void MVTPayPopupView::removeShadow()
{
    if (!m_view)
        return;
    ViewLayer* layer = ViewLayer::layerOf(m_view);
    layer->setShadowOpacity(0);
    layer->setShadowRadius(0);
    layer->setShadowColor(Qt::transparent);
}
