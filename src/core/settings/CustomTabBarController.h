#pragma once

#include "core/settings/CustomTabItemBGImage.h"
#include "platform/ui/UITabBarController.h"

#include <QList>

class UIButton;
class UIControl;

// A tab-bar screen that hides the platform's bar and draws its own buttons in its place, one
// per child screen with that screen's background images, each with a hidden message badge.
class CustomTabBarController : public UITabBarController
{
    Q_OBJECT
public:
    static constexpr int kBadgeTag = 100;

    CustomTabBarController(const QList<UIViewController*>& viewControllers,
        const QList<CustomTabItemBGImage>& imageArray, QObject* parent = nullptr);

    // Empty until the tab screen first appears.
    QList<UIButton*> tabItems() const { return m_tabItems; }
    QList<CustomTabItemBGImage> tabItemImages() const { return m_tabItemImages; }

    void didTabbarIsUnselected();
    void addTabbarItems();
    // An index outside the child screens is ignored.
    void didTabbarIsSelected(int index);
    void onClickedTabButton(UIControl* sender);
    // An index without a button is ignored.
    void setBadgeHidden(bool hidden, int index);
    void showMessageBadge();
    void hideMessageBadge();

protected:
    void viewWillAppear(bool animated) override;

private:
    QList<UIButton*> m_tabItems;
    QList<CustomTabItemBGImage> m_tabItemImages;
    bool m_itemsAdded = false;
};
