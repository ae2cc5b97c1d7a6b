/*
 * Builds one screen from the shared controls, pushes it on a navigation stack and saves pictures
 * of it at rest, with the loading indicator and with an alert. SampleAccountScreen lays its page
 * out from top to bottom in viewDidLoad(), each block placed from the bottom edge of the one
 * before. The assertions cover the two navigation bar buttons; the rest is there to be looked at
 * in the pictures.
 */
#include "TestSupport.h"

#include "core/ui/BaseViewController.h"
#include "core/ui/CancelButton.h"
#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/LogoutButton.h"
#include "core/ui/MapButton.h"
#include "core/ui/ReflashButton.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/RowContainerView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// An account-style screen built only from the shared controls.
class SampleAccountScreen : public BaseViewController, public CheckboxDelegate
{
public:
    // Required by CheckboxDelegate; the pictures need no reaction to a change.
    void checkedChange(CheckboxView*, bool) override { }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        ViewControllerExt::setTitle(this, QStringLiteral("我的账户"));
        ViewControllerExt::navRightButtonTitle(this, QStringLiteral("编辑"));
        QWidget* page = view();
        ViewExt::setBackgroundColor(page, QColor(244, 244, 244));

        CaptionView* caption = CaptionView::loadFromNib();
        caption->setParent(page);
        caption->setTitle(QStringLiteral("账户信息"));
        caption->addLeftWithIcon();
        caption->addRightControlWithDelegate(this);
        caption->move(0, 0);

        // Height 0 is a placeholder until buildContainer() stacks the rows. The build must come
        // before the checkbox is placed, because that reads the container's bottom edge.
        auto* rows = new RowContainerView(QRectF(10, 45, 300, 0));
        const QStringList titles
            = {QStringLiteral("我的订单"), QStringLiteral("常用驾驶人"), QStringLiteral("修改密码")};
        const QStringList details = {QStringLiteral("3笔待支付"), QStringLiteral("2位"), QString()};
        for (int i = 0; i < titles.size(); ++i) {
            RowArrowCell* row = RowArrowCell::initWithType(1);
            row->setButtonActionWithTitle(titles[i], [] {});
            row->setDetailText(details[i]);
            rows->addRowCell(row);
        }
        rows->setDelegate(this);
        rows->buildContainer();
        ViewExt::addSubview(page, rows);

        auto* terms = new CheckboxView(QRectF(10, 0, 0, 0), QStringLiteral("已阅读并接受此服务条款"), 5, 1, this);
        // The checkbox starts with no size and takes one from its content here, before its bottom
        // edge is used to place the note.
        terms->sizeToFit();
        terms->makeSelfClickable();
        terms->setSelected(true);
        ViewExt::setY(terms, ViewExt::maxY(rows) + 12);
        ViewExt::addSubview(page, terms);

        auto* note = new InsetsLabel;
        note->setFont(UIFont::systemFontOfSize(13));
        note->setTextColor(QColor(153, 102, 0));
        note->setText(QStringLiteral("周末取车享九折优惠"));
        // Set before sizeToFit(), so that the fitted size can include the margins around the text.
        note->setInsets(UIEdgeInsets{4, 8, 4, 8});
        note->sizeToFit();
        ViewExt::setBackgroundColor(note, QColor(255, 246, 224));
        ViewExt::strokeWithWidthWithColorWithRadius(note, 1, QColor(240, 200, 140), 4);
        ViewExt::setOrigin(note, QPointF(10, ViewExt::maxY(terms) + 10));
        ViewExt::addSubview(page, note);

        qreal x = 10;
        const qreal y = ViewExt::maxY(note) + 16;
        for (QWidget* button : QList<QWidget*>{new MapButton, new CancelButton, new ReflashButton}) {
            ViewExt::setOrigin(button, QPointF(x, y));
            ViewExt::addSubview(page, button);
            // The next button starts 12 points after this one: the 50-point map button at x 10
            // puts its neighbour at x 72.
            x = ViewExt::maxX(button) + 12;
        }

        auto* logout = new LogoutButton;
        // Placed from the top of the button row, not from its bottom edge, so the row has 50
        // points of height before the two would touch.
        ViewExt::setOrigin(logout, QPointF(10, y + 50));
        ViewExt::addSubview(page, logout);
    }
};

// The window drawn at the phone's 2x scale, next to the plain picture.
void saveSharpPicture(QWidget* widget, const QString& name)
{
    // Twice the pixels together with a device pixel ratio of 2 lets the widget draw in its usual
    // points: a 320-point width becomes 640 pixels.
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // A new QImage holds uninitialised memory, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    widget->render(&painter);
    // Painting is ended before the image is saved, so the drawing is complete.
    painter.end();
    const QString dir = TestSupport::buildDir() + QStringLiteral("/pictures");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral("@2x.png"));
}
} // namespace

TEST(SampleScreenPictureTest, AccountScreenFromTheSharedControls)
{
    UIAnimationSettings::setAnimationsEnabled(false);
    // The bar image is set through a static call and would carry over into later tests, so it is
    // reset at the end, as is the animation switch.
    UINavigationBar::setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Common-Top.png")));
    UIWindow window;
    auto* home = new UIViewController;
    ViewControllerExt::setTitle(home, QStringLiteral("首页"));
    auto* navigation = new UINavigationController(home);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto* screen = new SampleAccountScreen;
    navigation->pushViewController(screen, false);

    EXPECT_NE(ViewControllerExt::obtainBackButton(screen), nullptr);
    EXPECT_NE(ViewControllerExt::obtainNavRightButton(screen), nullptr);
    TestSupport::savePicture(&window, QStringLiteral("sample_account_screen"));
    saveSharpPicture(&window, QStringLiteral("sample_account_screen"));

    ViewControllerExt::showIndicator(screen);
    saveSharpPicture(&window, QStringLiteral("sample_account_screen_loading"));
    // Hidden again so that the alert's picture does not show the indicator too.
    ViewControllerExt::hideIndicator(screen);

    ViewControllerExt::alertTitle(screen, QStringLiteral("提示"), QStringLiteral("确定退出登录吗？"));
    saveSharpPicture(&window, QStringLiteral("sample_account_screen_alert"));
    // Pressing the alert's first button answers it before the window and its screens go out of
    // scope.
    UIAlertView::topAlert()->buttonAtIndex(0)->sendActionsForControlEvents(UIControl::TouchUpInside);
    UINavigationBar::setBackgroundImage(QPixmap());
    UIAnimationSettings::setAnimationsEnabled(true);
}
