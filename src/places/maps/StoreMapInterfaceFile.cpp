/*
 * Builds the store map's 320 by 416 page in code and registers the builder under a nib name, so
 * that no view is made at registration. build() casts the owner to the screen and passes it to
 * bar, routePanel and nearbyPanel, which make their controls with shared helpers, bind taps to the
 * screen's methods and hand it the views it needs later. An owner of another class gets the same
 * views, but unwired.
 */
#include "places/maps/StoreMapInterfaceFile.h"

#include "places/maps/StoreMapController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

#include <functional>

namespace
{
const QString kStoreMapInterfaceFileNibName = QStringLiteral("StoreMapController");
// Five points on each side keep their size when the image is stretched to a button's frame, so the
// corners are not distorted.
const UIEdgeInsets kButtonCaps{5, 5, 5, 5};
// Alpha 238 of 255 is about 93 percent opaque, so a little of what lies behind a panel shows
// through.
const QColor kPanel(255, 255, 255, 238);
const QColor kStoreMapInterfaceFileText(51, 51, 51);

// The action takes the screen as its argument, so std::function accepts a pointer to a
// parameterless member such as &StoreMapController::onClose as it stands. A method with parameters
// needs a lambda, as in bar().
UIButton* button(QWidget* parent, const QRect& frame, const QString& title, StoreMapController* screen,
    const std::function<void(StoreMapController*)>& action)
{
    auto* item = new UIButton(parent);
    item->setGeometry(frame);
    item->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("btn_filter_normal.png")), UIControlStateNormal, kButtonCaps);
    item->setTitle(title, UIControlStateNormal);
    item->setTitleColor(kStoreMapInterfaceFileText, UIControlStateNormal);
    item->setTitleColor(QColor(170, 170, 170), UIControlStateDisabled);
    item->setFont(UIFont::systemFontOfSize(14));
    // Without a screen the button gets no target, since a tap would call a member through a null
    // pointer. The lambda copies the action because the reference parameter does not outlive this
    // call.
    if (screen)
        item->addTarget(
            screen, [screen, action](UIControl*) { action(screen); }, UIControl::TouchUpInside);
    return item;
}

UILabel* label(QWidget* parent, const QRect& frame, const QString& text, double size = 14)
{
    auto* item = new UILabel(parent);
    item->setGeometry(frame);
    item->setText(text);
    item->setFont(UIFont::systemFontOfSize(size));
    item->setTextColor(kStoreMapInterfaceFileText);
    item->setBackgroundColor(QColor());
    return item;
}

QWidget* panel(QWidget* page, const QRect& frame)
{
    auto* view = new QWidget(page);
    view->setGeometry(frame);
    ViewExt::setLayerBackgroundColor(view, kPanel);
    ViewExt::roundWithCornerRadius(view, 6);
    return view;
}

// The route panel: start (with the my-position button), end, the three kinds, close.
QWidget* routePanel(QWidget* page, StoreMapController* screen)
{
    // The frame equals the one in nearbyPanel, so the two panels lie exactly over each other.
    // Nothing here hides either of them, so which one is seen is up to the screen.
    QWidget* view = panel(page, QRect(5, 5, 310, 122));
    label(view, QRect(10, 8, 40, 30), QStringLiteral("起点"));
    auto* start = new UITextField(view);
    start->setGeometry(50, 8, 195, 30);
    start->setFont(UIFont::systemFontOfSize(14));
    start->setPlaceholder(QStringLiteral("请输入起点地址"));
    // Its one-point frame is drawn round it: the text keeps off it.
    start->setTextInset(6);
    // The smaller font replaces the 14 set by button(): four full-width characters take about 44
    // points at size 11, but 56 at size 14, more than the button's 52.
    button(view, QRect(250, 8, 52, 30), QStringLiteral("我的位置"), screen, &StoreMapController::onStartBtn)
        ->setFont(UIFont::systemFontOfSize(11));
    label(view, QRect(10, 44, 40, 30), QStringLiteral("终点"));
    // Starts empty; the text has to come from the screen, which gets this label through
    // setEndAddr.
    UILabel* end = label(view, QRect(50, 44, 252, 30), QString(), 13);
    // The three route buttons start 72 apart, 66 wide with a gap of 6. The close button ends at
    // 302, in line with the right edge of the rows above.
    button(view, QRect(10, 84, 66, 30), QStringLiteral("公交"), screen, &StoreMapController::onClickBusSearch);
    button(view, QRect(82, 84, 66, 30), QStringLiteral("自驾"), screen, &StoreMapController::onClickDriveSearch);
    button(view, QRect(154, 84, 66, 30), QStringLiteral("步行"), screen, &StoreMapController::onClickWalkSearch);
    button(view, QRect(236, 84, 66, 30), QStringLiteral("关闭"), screen, &StoreMapController::onClose);
    // The screen keeps these in QPointers and does not own them: they are destroyed with the page,
    // and the pointers then read as null.
    if (screen) {
        screen->setStartAddrText(start);
        screen->setEndAddr(end);
        screen->setDaoHanView(view);
    }
    return view;
}

// The nearby panel: the radius with its plus and minus, the five kinds, close.
QWidget* nearbyPanel(QWidget* page, StoreMapController* screen)
{
    QWidget* view = panel(page, QRect(5, 5, 310, 122));
    label(view, QRect(10, 8, 110, 30), QStringLiteral("周边搜索"), 15);
    label(view, QRect(130, 8, 40, 30), QStringLiteral("范围"));
    UIButton* minus
        = button(view, QRect(170, 8, 30, 30), QStringLiteral("－"), screen, &StoreMapController::minusMeters);
    // No number is set here, so the radius stays blank until the screen writes it into this label.
    UILabel* meters = label(view, QRect(202, 8, 52, 30), QString());
    meters->setTextAlignment(UITextAlignmentCenter);
    label(view, QRect(254, 8, 16, 30), QStringLiteral("米"));
    UIButton* plus = button(view, QRect(272, 8, 30, 30), QStringLiteral("＋"), screen, &StoreMapController::addMeters);
    const struct {
        const char* title;
        void (StoreMapController::*action)();
    } kinds[] = {
        {"银行", &StoreMapController::onClickBank},
        {"加油站", &StoreMapController::onClickStation},
        {"酒店", &StoreMapController::onClickHotel},
        {"KTV", &StoreMapController::onClickKTV},
        {"餐馆", &StoreMapController::onClickRestaurant},
    };
    // x runs through 8, 68, 128, 188 and 248, leaving 4 points between buttons; the last ends at
    // 304 of the panel's 310. A sixth kind would start at 308 and be cut off, so it would need a
    // new layout.
    int x = 8;
    for (const auto& kind : kinds) {
        button(view, QRect(x, 46, 56, 30), QString::fromUtf8(kind.title), screen, kind.action);
        x += 60;
    }
    button(view, QRect(236, 84, 66, 30), QStringLiteral("关闭"), screen, &StoreMapController::clossView);
    if (screen) {
        screen->setMetersLab(meters);
        screen->setMinusMetersBtn(minus);
        screen->setAddMetersBtn(plus);
        screen->setFujinView(view);
    }
    return view;
}

// The bar at the foot of the map: the route, the places around the store, those around me.
QWidget* bar(QWidget* page, StoreMapController* screen)
{
    // 376 + 40 = 416, so the bar ends level with the foot of the page.
    QWidget* view = panel(page, QRect(5, 376, 310, 40));
    // onClickDaoHan takes a sender, hence the lambda. It asks for the button at the time of the
    // tap, because the outlet is set only further down.
    UIButton* route = button(view, QRect(5, 5, 96, 30), QStringLiteral("路线"), screen,
        [](StoreMapController* target) { target->onClickDaoHan(target->daoHangBtn()); });
    button(view, QRect(107, 5, 96, 30), QStringLiteral("周边"), screen, &StoreMapController::onZhongdian);
    button(view, QRect(209, 5, 96, 30), QStringLiteral("我的位置"), screen, &StoreMapController::onDingweiBtn);
    if (screen) {
        screen->setDaoHangBtn(route);
        screen->setGoWerView(view);
    }
    return view;
}

// The page has no parent and goes to the caller in the list; the other views are its descendants
// and live as long as it does.
QList<QObject*> build(QObject* owner)
{
    // Null when the owner is not a StoreMapController; button() and the three builders check for
    // that.
    auto* screen = qobject_cast<StoreMapController*>(owner);
    auto* page = new QWidget;
    page->resize(320, 416);
    page->setAutoFillBackground(true);
    // Qt stacks siblings in the order they are made, so the nearby panel starts in front of the
    // route panel.
    bar(page, screen);
    routePanel(page, screen);
    nearbyPanel(page, screen);
    return {page};
}
} // namespace

void StoreMapInterfaceFile::registerNib()
{
    // The check makes repeated calls harmless: a name already registered keeps its builder.
    if (!NibRegistry::hasNib(kStoreMapInterfaceFileNibName))
        NibRegistry::registerNib(kStoreMapInterfaceFileNibName, build);
}
