/*
 * Builds the booking reminder card in code, loads its order and lays the card out around the texts
 * that came back. orderDetails starts the request; respondFromRequestCode takes the answer, drops
 * the loading cover and, on success, runs addModel before it shows the card and tells the
 * listeners. The builder hands the buttons to setMap and setOkBtn, which attach their actions, so
 * a card from instanceFromNib is ready for orderDetails. The OK button fades the card and then
 * deletes it.
 */
#include "orders/RemindUserCar.h"

#include "core/app/MVTAppDelegate.h"
#include "core/flow/FlowRouter.h"
#include "core/flow/StoreMapEntry.h"
#include "core/model/MVTResult.h"
#include "core/ui/AppPalette.h"
#include "core/ui/MapButton.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"

#include <QTimer>

namespace
{
const QString kRemindUserCarNibName = QStringLiteral("RemindUserCar");
// The value column ends at 72 + 200 = 272, which leaves 12 of the card's 284 on the right, as much
// as the captions have on the left.
constexpr int kValueX = 72;
constexpr int kValueWidth = 200;

UILabel* remindUserCarMakeLabel(
    QWidget* parent, const QRect& frame, const QFont& font, const QColor& colour, const QString& text = {})
{
    auto* label = new UILabel(parent);
    label->setGeometry(frame);
    label->setFont(font);
    // Zero lines means no limit, so a long greeting or address can wrap.
    label->setNumberOfLines(0);
    label->setTextColor(colour);
    label->setText(text);
    return label;
}

// The interface file: a 284 x 352 white card, the greeting at the top, captions on the left of
// the order's lines, the map button under the address and a block with the service line and
// the OK button at the bottom (room at its top for the address when there is no map button); a cover with a spinner
// lies over it while the order loads.
QList<QObject*> buildRemindFile(QObject*)
{
    auto* card = new RemindUserCar;
    card->resize(284, 352);
    ViewExt::setBackgroundColor(card, Qt::white);
    const QColor dark = AppPalette::darkText();
    const QColor grey(0x88, 0x88, 0x88);
    const QFont caption = UIFont::systemFontOfSize(13);
    card->setRemindUser(
        remindUserCarMakeLabel(card, QRect(42, 12, kValueWidth, 88), UIFont::systemFontOfSize(21), dark));
    remindUserCarMakeLabel(card, QRect(12, 108, 56, 22), caption, grey, QStringLiteral("订单编号"));
    card->setOrderNumber(
        remindUserCarMakeLabel(card, QRect(kValueX, 108, kValueWidth, 22), UIFont::systemFontOfSize(15), dark));
    remindUserCarMakeLabel(card, QRect(12, 134, 56, 22), caption, grey, QStringLiteral("预订车型"));
    card->setCar(
        remindUserCarMakeLabel(card, QRect(kValueX, 134, kValueWidth, 22), UIFont::systemFontOfSize(15), dark));
    remindUserCarMakeLabel(card, QRect(12, 160, 56, 22), caption, grey, QStringLiteral("用车时间"));
    card->setDate(
        remindUserCarMakeLabel(card, QRect(kValueX, 160, kValueWidth, 22), UIFont::systemFontOfSize(15), dark));
    card->setUserAddrlbl(
        remindUserCarMakeLabel(card, QRect(12, 186, 56, 22), caption, grey, QStringLiteral("取车地点")));
    card->setAddr(
        remindUserCarMakeLabel(card, QRect(kValueX, 186, kValueWidth, 22), UIFont::systemFontOfSize(17), dark));

    auto* map = new MapButton(card);
    // A starting place only: addModel adds the address's height to this 190. An address 22 high
    // ends at 186 + 22 = 208 and the button lands at 212, four below it.
    map->move(kValueX, 190);
    card->setMap(map);

    auto* block = new QWidget(card);
    block->setGeometry(0, 250, 284, 96);
    card->setComNumber(
        remindUserCarMakeLabel(block, QRect(12, 28, 260, 20), caption, grey, QStringLiteral("客服热线 400-820-6688")));
    auto* ok = new UIButton(block);
    ok->setGeometry(92, 54, 100, 36);
    ok->setTitle(QStringLiteral("好的"), UIControlStateNormal);
    ok->setTitleColor(Qt::white, UIControlStateNormal);
    ViewExt::setBackgroundColor(ok, QColor(0xFB, 0x61, 0x00));
    ViewExt::strokeWithWidthWithColorWithRadius(ok, 0, Qt::transparent, 6);
    card->setOkBtn(ok);
    card->setDiView(block);

    // Made last, so it is stacked above the card's other children.
    auto* cover = new QWidget(card);
    cover->setGeometry(0, 0, 284, 352);
    ViewExt::setBackgroundColor(cover, AppPalette::veilWhite());
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorView::StyleGray, cover);
    ViewExt::setCenter(spinner, QPointF(142, 176));
    card->setIndicatorView(cover);
    card->setActivityIndicatorView(spinner);
    return {card};
}

// The height the text needs in the label's font within 200 pt.
qreal neededHeight(const QString& text, double pointSize)
{
    // The width has to equal kValueWidth and the point size the one the label was built with (21
    // for the greeting, 17 for the address), or the measured height does not fit the text.
    return LabelExt::sizeWithFont(text, UIFont::systemFontOfSize(pointSize), QSizeF(200, 4000), UILineBreakModeClip)
        .height();
}

// The search starts at the card's parent, since the card is a plain view laid over some screen. It
// climbs until a view's controller sits in a navigation controller and falls back on the
// application's own; the result can still be null.
UINavigationController* navigationOf(const QWidget* card)
{
    for (const QWidget* view = card->parentWidget(); view; view = view->parentWidget()) {
        if (UIViewController* screen = UIViewController::viewControllerForView(view)) {
            if (UINavigationController* navigation = screen->navigationController())
                return navigation;
        }
    }
    auto* application = MVTAppDelegate::delegateFromApplication();
    return application ? application->navigationController() : nullptr;
}
} // namespace

RemindUserCar::RemindUserCar(QWidget* parent)
    : QWidget(parent)
{
}

RemindUserCar::~RemindUserCar()
{
    // The model still holds this card as its delegate, so it is detached before the card goes and
    // no answer reaches a destroyed object.
    if (m_orderModel)
        m_orderModel->clearDelegateAndCancel();
}

RemindUserCar* RemindUserCar::instanceFromNib()
{
    // Registered on first use; a builder already under this name is left in place.
    if (!NibRegistry::hasNib(kRemindUserCarNibName))
        NibRegistry::registerNib(kRemindUserCarNibName, buildRemindFile);
    return NibRegistry::firstObjectOfType<RemindUserCar>(kRemindUserCarNibName);
}

void RemindUserCar::setMap(UIButton* button)
{
    m_map = button;
    if (button)
        button->addTarget(
            this, [this](UIControl*) { selectorMap(); }, UIControl::TouchUpInside);
}

void RemindUserCar::setOkBtn(UIButton* button)
{
    m_okBtn = button;
    if (button)
        button->addTarget(
            this, [this](UIControl*) { selectorOk(); }, UIControl::TouchUpInside);
}

void RemindUserCar::orderDetails(const QString& sn)
{
    if (m_activityIndicatorView)
        m_activityIndicatorView->startAnimating();
    // The map needs the order's address and coordinates, so the button stays off until addModel
    // turns it on. After a failed load it stays off.
    if (m_map)
        m_map->setEnabled(false);
    // One model serves repeated calls; only the number changes.
    if (!m_orderModel) {
        m_orderModel = new VadedoOrderDetails(this);
        m_orderModel->setDelegate(this);
    }
    m_orderModel->loading(sn);
}

void RemindUserCar::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    (void)requestCode;
    (void)data;
    // Stopped before the delete below, because the spinner lies inside the cover.
    if (m_activityIndicatorView)
        m_activityIndicatorView->stopAnimating();
    // The QPointer turns null with the delete, so a second answer deletes nothing. The cover goes
    // on failure too, but then the card is neither filled nor unhidden and no listener is told.
    delete m_indicatorView;
    if (resultCode != MVTResult::Success)
        return;
    addModel();
    setHidden(false);
    // The target guards only the selector; the block below runs without one.
    if (m_target && m_selectorFinish)
        m_selectorFinish();
    if (m_blockFinish)
        m_blockFinish();
}

void RemindUserCar::addModel()
{
    const VadedoOrderDetails* order = m_orderModel;
    // All or nothing: if one of these views is missing, no label is touched. The address caption
    // is not in the list and is checked where it is used.
    if (!order || !m_remindUser || !m_orderNumber || !m_car || !m_date || !m_addr || !m_map || !m_diView)
        return;
    m_map->setEnabled(true);
    ViewExt::strokeWithWidthWithColorWithRadius(this, 1, Qt::white, 10);
    ViewLayer::layerOf(this)->setMasksToBounds(false);

    // Both texts go in with one arg call, so a name that itself contains "%2" is not taken for a
    // place to fill.
    const QString greeting
        = QStringLiteral("%1%2您好,您的订单即将到用车时间哦 ^_^").arg(order->urnSrt(), order->urgSrt());
    ViewExt::setHeight(m_remindUser, neededHeight(greeting, 21));
    m_remindUser->setText(greeting);
    m_orderNumber->setText(order->snStr());
    m_car->setText(
        QStringLiteral("%1(%2L/%3/%4座)").arg(order->cnStr(), order->dcStr(), order->cgStr(), order->csStr()));
    m_date->setText(QStringLiteral("%1 %2").arg(order->pdStr(), order->ptStr()));
    ViewExt::setHeight(m_addr, neededHeight(order->piAdd(), 17));
    m_addr->setText(order->piAdd());

    // The move is relative and counts on the button still standing at the builder's 190. With an
    // address 44 high the button goes to 234, the block to 266 and the card's height becomes 266 +
    // 96 + 5 = 367.
    ViewExt::setY(m_map, ViewExt::y(m_map) + ViewExt::height(m_addr));
    // With one coordinate the map still opens: it takes a store it cannot place by its address.
    const bool located = !order->piCoordx().isEmpty() || !order->piCoordy().isEmpty();
    m_map->setHidden(!located);
    if (m_userAddrlbl)
        m_userAddrlbl->setHidden(!located);
    // Without coordinates the block starts at the address's own top, 186, and the card is 186 + 96
    // + 5 = 287 high.
    ViewExt::setY(m_diView, located ? ViewExt::y(m_map) + 32 : ViewExt::y(m_addr));
    ViewExt::setHeight(this, ViewExt::y(m_diView) + ViewExt::height(m_diView) + 5);
}

void RemindUserCar::selectorMap()
{
    const VadedoOrderDetails* order = m_orderModel;
    if (!order)
        return;
    // The address and name go along with the coordinates, which may be incomplete.
    UIViewController* map = FlowRouter::shared().openEntry(StoreMapEntry{.address = order->piAdd(),
                                                               .name = order->piName(),
                                                               .x = order->piCoordx(),
                                                               .y = order->piCoordy(),
                                                               .city = order->pcnStr()},
        navigationOf(this), true);
    if (m_target && m_selector)
        m_selector(map);
}

void RemindUserCar::selectorOk()
{
    AnimationExt::fadeTo(this, 0, kFadeSeconds);
    // The card is the timer's context, so nothing runs if it is deleted during the fade. It is
    // hidden first because deleteLater waits for the event loop.
    QTimer::singleShot(UIAnimationSettings::durationMs(kFadeSeconds), this, [this] {
        hide();
        deleteLater();
    });
}
