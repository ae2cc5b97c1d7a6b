/*
 * Replaces the platform's tab bar with a row of image buttons, built the first time the screen
 * appears. Each button's tag is the index of its child screen, which is how a click finds the
 * screen to select. didTabbarIsSelected() then updates the buttons, the selected index and the
 * title together. Badges are found by tag among a button's subviews, and the message badge is the
 * one on the last button.
 */
#include "core/settings/CustomTabBarController.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/ViewExt.h"

namespace
{
// Being qreal, it divides without truncation: three screens get about 106.67 each, not 106.
const qreal kBarWidth = 320;
const qreal kBadgeMargin = 5;

// Looked for among the button's own subviews, so a button tagged 100 is never its own badge.
QWidget* badgeOf(const UIButton* button)
{
    for (QWidget* subview : ViewExt::subviews(button)) {
        if (ViewExt::tag(subview) == CustomTabBarController::kBadgeTag)
            return subview;
    }
    return nullptr;
}
} // namespace

CustomTabBarController::CustomTabBarController(
    const QList<UIViewController*>& viewControllers, const QList<CustomTabItemBGImage>& imageArray, QObject* parent)
    : UITabBarController(parent)
    , m_tabItemImages(imageArray)
{
    setViewControllers(viewControllers);
}

void CustomTabBarController::viewWillAppear(bool animated)
{
    UITabBarController::viewWillAppear(animated);
    if (m_itemsAdded)
        return;
    // The screen can appear many times, but addTabbarItems() appends to m_tabItems, so a second
    // run would double the buttons.
    m_itemsAdded = true;
    // Runs before the buttons exist, so its walk over the subviews does not touch them.
    didTabbarIsUnselected();
    addTabbarItems();
}

void CustomTabBarController::didTabbarIsUnselected()
{
    for (QWidget* subview : ViewExt::subviews(view())) {
        if (subview == tabBar())
            subview->hide();
        else
            subview->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
}

void CustomTabBarController::addTabbarItems()
{
    const QList<UIViewController*> children = viewControllers();
    const int count = int(children.size());
    // Four screens give 320 / 4 = 80, with buttons at 0, 80, 160 and 240. The test avoids dividing
    // by zero.
    const qreal width = count > 0 ? kBarWidth / count : 0;
    const qreal top = ViewExt::height(view()) - UITabBar::kHeight;
    const QPixmap badgeImage = ImageLibrary::imageNamed(QStringLiteral("msg_indicator.png"));
    for (int i = 0; i < count; ++i) {
        auto* button = new UIButton(view());
        ViewExt::setFrame(button, QRectF(i * width, top, width, UITabBar::kHeight));
        // Fewer images than screens leaves the extra buttons plain.
        if (i < m_tabItemImages.size()) {
            const CustomTabItemBGImage& images = m_tabItemImages[i];
            button->setBackgroundImage(images.normalImage(), UIControlStateNormal);
            button->setBackgroundImage(images.selectedImage(), UIControlStateSelected);
            button->setBackgroundImage(images.hightLightedImage(), UIControlStateHighlighted);
        }
        // onClickedTabButton() reads this tag back as the screen's index, so it must match the
        // position in m_tabItems.
        ViewExt::setTag(button, i);
        button->addTarget(
            this, [this](UIControl* sender) { onClickedTabButton(sender); }, UIControl::TouchUpInside);

        auto* badge = new UIImageView(badgeImage, button);
        // Puts the badge in the top right corner: on a button 80 wide, a badge 20 wide starts at
        // 80 - 20 - 5 = 55.
        ViewExt::setOrigin(badge, QPointF(ViewExt::width(button) - ViewExt::width(badge) - kBadgeMargin, kBadgeMargin));
        ViewExt::setTag(badge, kBadgeTag);
        // Hidden explicitly, so showing the button below does not show the badge with it.
        badge->hide();

        // Qt does not show a child added to an already visible parent by itself.
        button->show();
        button->raise();
        m_tabItems.append(button);
    }
    // first() must not be called on an empty list.
    if (count > 0) {
        m_tabItems.first()->setSelected(true);
        setTitle(children.first()->title());
    }
    if (count > 1) {
        auto* logo = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("Home-Logo.png")));
        // The bar stretches its title view across the middle; the logo keeps its own size.
        logo->setContentMode(UIViewContentModeCenter);
        navigationItem()->setTitleView(logo);
    }
}

void CustomTabBarController::didTabbarIsSelected(int index)
{
    const QList<UIViewController*> children = viewControllers();
    if (index < 0 || index >= children.size())
        return;
    // Every button is set, not just the new one, so that exactly the one at this index ends up
    // selected.
    for (int i = 0; i < m_tabItems.size(); ++i)
        m_tabItems[i]->setSelected(i == index);
    setSelectedIndex(index);
    setTitle(children[index]->title());
}

void CustomTabBarController::onClickedTabButton(UIControl* sender)
{
    if (sender)
        didTabbarIsSelected(ViewExt::tag(sender));
}

void CustomTabBarController::setBadgeHidden(bool hidden, int index)
{
    // Until the screen first appears there are no buttons, so a call made earlier is dropped, not
    // remembered.
    if (index < 0 || index >= m_tabItems.size())
        return;
    if (QWidget* badge = badgeOf(m_tabItems[index]))
        badge->setHidden(hidden);
}

void CustomTabBarController::showMessageBadge()
{
    // With no buttons the index is 0 - 1 = -1, which setBadgeHidden() ignores.
    setBadgeHidden(false, int(m_tabItems.size()) - 1);
}

void CustomTabBarController::hideMessageBadge()
{
    setBadgeHidden(true, int(m_tabItems.size()) - 1);
}
