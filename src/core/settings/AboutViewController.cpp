/*
 * Builds the about page from fixed frames on a 320-point-wide scroll view: service name, version,
 * description and a button to the micro-blog. The widgets are made once the view has loaded, so
 * the header's accessors return null before that. Pressing the button runs actionFocusOn(), which
 * pushes a web page onto the navigation stack.
 */
#include "core/settings/AboutViewController.h"

#include "core/settings/WebViewController.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"

AboutViewController::AboutViewController(QObject* parent)
    : BaseViewController(parent)
{
}

void AboutViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("关于我们"));
    QWidget* page = view();
    ViewExt::setBackgroundColor(page, QColor(244, 242, 239));
    m_scrollView = new UIScrollView(page);
    m_scrollView->setGeometry(0, 0, 320, 416);
    // The labels and the button are children of the content view, not of the page, so they scroll
    // together and are deleted with it.
    QWidget* content = m_scrollView->contentView();

    auto* name = new UILabel(content);
    name->setGeometry(0, 30, 320, 34);
    name->setText(QStringLiteral("Movanta"));
    name->setFont(UIFont::boldSystemFontOfSize(28));
    name->setTextColor(QColor(255, 128, 0));
    name->setTextAlignment(UITextAlignmentCenter);
    // A default QColor is invalid rather than black, so no colour is named for the label's
    // background.
    name->setBackgroundColor(QColor());

    m_displayVersion = new UILabel(content);
    // Each frame is placed by hand below the last: the name ends at 30 + 34 = 64 and the version
    // starts at 68. Changing one height means moving what follows.
    m_displayVersion->setGeometry(0, 68, 320, 20);
    m_displayVersion->setText(BundleInfo::stringForKey(QStringLiteral("CFBundleShortVersionString")));
    m_displayVersion->setFont(UIFont::systemFontOfSize(14));
    m_displayVersion->setTextColor(QColor(120, 120, 120));
    m_displayVersion->setTextAlignment(UITextAlignmentCenter);
    m_displayVersion->setBackgroundColor(QColor());

    m_describeLabel = new UILabel(content);
    m_describeLabel->setGeometry(20, 104, 280, 120);
    // Zero lifts the line limit, as in UIKit, letting the description wrap within its 280 by 120
    // frame.
    m_describeLabel->setNumberOfLines(0);
    m_describeLabel->setFont(UIFont::systemFontOfSize(14));
    m_describeLabel->setTextColor(QColor(80, 80, 80));
    m_describeLabel->setBackgroundColor(QColor());
    m_describeLabel->setText(
        QStringLiteral("Movanta 汇集国内外众多租车公司的报价，自驾、代驾、接送机和婚庆用车一站比价预订。"));

    auto* focus = new UIButton(content);
    focus->setGeometry(20, 236, 280, 40);
    // State 0 is the normal control state, as in UIKit.
    focus->setTitle(QStringLiteral("关注 Movanta官方微博"), 0);
    focus->setTitleColor(QColor(255, 128, 0), 0);
    ViewExt::setBackgroundColor(focus, Qt::white);
    ViewExt::strokeWithWidthWithColorWithRadius(focus, 1, QColor(255, 128, 0), 6);
    focus->addTarget(
        this, [this](UIControl*) { actionFocusOn(); }, UIControl::TouchUpInside);

    m_scrollView->setContentSize(QSizeF(m_scrollView->width(), ViewExt::maxY(m_describeLabel)));
}

void AboutViewController::actionFocusOn()
{
    // Made without a parent, so this method owns the page until it is pushed; with no navigation
    // controller to take it, it is deleted here.
    auto* page = new WebViewController;
    ViewControllerExt::setTitle(page, QStringLiteral("Movanta官方微博"));
    page->setStrUrl(AppConfig::value(QStringLiteral("url.microblog")));
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
    else
        delete page;
}
