/*
 * Builds the home screen's view tree in code and offers it to the nib registry under two names,
 * one for 480-point and one for 568-point screens. When a nib is loaded, build() lays out header,
 * banner, carousel, tiles and account bar at fixed coordinates on a 320-point width, and wires the
 * buttons to the owning HomeViewController. The small helpers make labels, icons and tiles, and
 * Qt's parent links hold the tree together. Stacking follows the order of creation, so the order
 * of the steps in build() matters.
 */
#include "app/HomeInterfaceFile.h"

#include "app/HomeViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"

#include <QLinearGradient>
#include <QPalette>

#include <functional>

namespace
{
const QColor kHomeInterfaceFileOrange(255, 128, 0);
const QColor kHomeInterfaceFileText(64, 64, 64);
const QColor kSubText(150, 146, 140);
// The 11-point edges keep their size when a card image is stretched, so one image serves both the
// 147 by 120 and the 72 by 92 tiles with its corners undistorted.
const UIEdgeInsets kCardCaps{11, 11, 11, 11};

UILabel* label(QWidget* parent, const QRectF& frame, const QString& text, const QFont& font, const QColor& color,
    UITextAlignment alignment = UITextAlignmentCenter)
{
    auto* item = new UILabel(parent);
    ViewExt::setFrame(item, frame);
    item->setText(text);
    item->setFont(font);
    item->setTextColor(color);
    item->setTextAlignment(alignment);
    item->setBackgroundColor(QColor());
    // Labels often lie on top of a button; without this they would swallow the press meant for it.
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    return item;
}

UIImageView* icon(QWidget* parent, const QRectF& frame, const QString& name)
{
    auto* view = new UIImageView(ImageLibrary::imageNamed(name), parent);
    ViewExt::setFrame(view, frame);
    // As with the labels, a press on the icon has to reach the button below.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// Connects a press to a method of the home controller. With a null controller, or a widget that is
// not a UIControl, it does nothing, so build() can call it without checks and the button is simply
// inert.
void wire(QWidget* button, HomeViewController* home, void (HomeViewController::*action)())
{
    if (auto* control = qobject_cast<UIControl*>(button); control && home)
        control->addTarget(
            home, [home, action](UIControl*) { (home->*action)(); }, UIControl::TouchUpInside);
}

QWidget* header(QWidget* home)
{
    auto* band = new QWidget(home);
    ViewExt::setFrame(band, QRectF(0, 0, 320, 44));
    // A plain QWidget paints its palette's window brush only with this switched on; without it the
    // gradient would not show.
    band->setAutoFillBackground(true);
    // The gradient runs in the band's own coordinates, from 0 to its height of 44; a taller band
    // needs a new end point here.
    QLinearGradient wash(0, 0, 0, 44);
    wash.setColorAt(0, QColor(255, 146, 30));
    wash.setColorAt(1, kHomeInterfaceFileOrange);
    QPalette palette = band->palette();
    palette.setBrush(QPalette::Window, wash);
    band->setPalette(palette);
    label(band, QRectF(14, 0, 120, 44), QStringLiteral("Movanta"), UIFont::boldSystemFontOfSize(22), Qt::white,
        UITextAlignmentLeft);
    label(band, QRectF(114, 15, 120, 18), QStringLiteral("租车 · 比价 · 预订"), UIFont::systemFontOfSize(12),
        QColor(255, 236, 214), UITextAlignmentLeft);
    return band;
}

// Three columns 102 apart: the dots start at x 24, 126 and 228, the texts at 36, 138 and 240, and
// the last text ends at 310, level with the right edge of the tiles.
void featureStrip(QWidget* home, qreal y)
{
    const QStringList features = {QStringLiteral("全国门店"), QStringLiteral("实时比价"), QStringLiteral("放心出行")};
    for (int i = 0; i < features.size(); ++i) {
        const qreal x = 10 + i * 102;
        auto* dot = new QWidget(home);
        // Dot and text share a centre line: 21 plus half of 8 and 15 plus half of 20 both come to
        // y + 25.
        ViewExt::setFrame(dot, QRectF(x + 14, y + 21, 8, 8));
        ViewExt::setBackgroundColor(dot, kHomeInterfaceFileOrange);
        // Half the side of 8, which turns the square into a circle.
        ViewExt::roundWithCornerRadius(dot, 4);
        label(home, QRectF(x + 26, y + 15, 70, 20), features.at(i), UIFont::systemFontOfSize(13), kSubText,
            UITextAlignmentLeft);
    }
}
} // namespace

void HomeInterfaceFile::registerNibs()
{
    // The "-568h" name marks the tall variant. The hasNib checks make a repeated call harmless and
    // leave a nib registered earlier under either name in place.
    const QString name = QStringLiteral("HomeViewController");
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, [](QObject* owner) { return build(owner, false); });
    if (!NibRegistry::hasNib(name + QStringLiteral("-568h")))
        NibRegistry::registerNib(name + QStringLiteral("-568h"), [](QObject* owner) { return build(owner, true); });
}

// Makes one entry button in either of two layouts and returns it for wiring; the parent owns it. A
// big tile has its icon, title and subtitle on the left, a small one centres icon and title and
// does not use the subtitle.
QWidget* HomeInterfaceFile::tile(QWidget* parent, const QRectF& frame, int tag, bool big, bool highlighted,
    const QString& iconName, const QString& title, const QString& subtitle)
{
    auto* button = new UIButton(parent);
    ViewExt::setFrame(button, frame);
    ViewExt::setTag(button, tag);
    // The pressed image is this name with "Click" added, so a highlighted tile uses
    // "Home-CardOrange" and "Home-CardOrangeClick"; a new card style needs both images.
    const QString card = highlighted ? QStringLiteral("Home-CardOrange") : QStringLiteral("Home-Card");
    button->setBackgroundImage(ImageLibrary::imageNamed(card), UIControlStateNormal, kCardCaps);
    button->setBackgroundImage(
        ImageLibrary::imageNamed(card + QStringLiteral("Click")), UIControlStateHighlighted, kCardCaps);
    const QColor titleColor = highlighted ? QColor(Qt::white) : kHomeInterfaceFileText;
    if (big) {
        icon(button, QRectF(14, 16, 36, 36), iconName);
        label(button, QRectF(14, 62, frame.width() - 20, 24), title, UIFont::boldSystemFontOfSize(18), titleColor,
            UITextAlignmentLeft);
        label(button, QRectF(14, 88, frame.width() - 20, 18), subtitle, UIFont::systemFontOfSize(12),
            highlighted ? QColor(255, 232, 204) : kSubText, UITextAlignmentLeft);
    } else {
        // Centres the 36-point icon: in a tile 72 wide it starts at (72 - 36) / 2 = 18.
        icon(button, QRectF((frame.width() - 36) / 2, 18, 36, 36), iconName);
        label(button, QRectF(0, 62, frame.width(), 20), title, UIFont::boldSystemFontOfSize(14), titleColor);
    }
    return button;
}

QList<QObject*> HomeInterfaceFile::build(QObject* owner, bool tall)
{
    // Null when the owner is of another class; the view is still built, but its buttons do nothing
    // and the carousel is handed to nobody.
    auto* home = qobject_cast<HomeViewController*>(owner);
    // It has no parent here and is the one object returned, so whoever receives the list has to
    // give it a parent or delete it; everything built below goes with it.
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(0, 0, 320, tall ? 568 : 480));
    ViewExt::setBackgroundColor(view, QColor(244, 242, 239));

    header(view);
    // Made after the header band, so it lies above it at the right end, x 270 to 320.
    auto* more = new UIButton(view);
    ViewExt::setFrame(more, QRectF(270, 0, 50, 44));
    more->setImage(ImageLibrary::imageNamed(QStringLiteral("BgHomeMore.png")), UIControlStateNormal);
    wire(more, home, &HomeViewController::launchMore);

    // What an empty carousel shows.
    auto* banner = new QWidget(view);
    ViewExt::setFrame(banner, QRectF(0, 44, 320, 100));
    ViewExt::setBackgroundColor(banner, QColor(255, 240, 224));
    label(banner, QRectF(0, 26, 320, 28), QStringLiteral("租车，就上 Movanta"), UIFont::boldSystemFontOfSize(20),
        kHomeInterfaceFileOrange);
    label(banner, QRectF(0, 56, 320, 18), QStringLiteral("自驾 · 代驾 · 接送机 · 境外租车"),
        UIFont::systemFontOfSize(12), kSubText);

    // It has the banner's exact frame and comes after it, so its pages cover the banner; creating
    // them the other way round would hide the pages.
    auto* carousel = new UIScrollView(view);
    ViewExt::setFrame(carousel, QRectF(0, 44, 320, 100));
    carousel->setPagingEnabled(true);
    carousel->setShowsHorizontalScrollIndicator(false);
    carousel->setShowsVerticalScrollIndicator(false);
    if (home)
        home->setScrollPicView(carousel);

    if (tall)
        featureStrip(view, 144);

    // Ten points below the banner's end at 44 + 100 = 144. The rows beneath count from here: small
    // tiles at 282 and the account bar at 382, so changing this value moves them together.
    const qreal top = 154;
    // The two big tiles span x 10 to 157 and 163 to 310, leaving a gap of 6 and margins of 10.
    wire(tile(view, QRectF(10, top, 147, 120), kSelfDriveTag, true, true, QStringLiteral("Home-SelfDrive"),
             QStringLiteral("国内租车"), QStringLiteral("全国门店 自驾出行")),
        home, &HomeViewController::launchSelfDrive);
    wire(tile(view, QRectF(163, top, 147, 120), kWorldRentalTag, true, false, QStringLiteral("Home-WorldRental"),
             QStringLiteral("国际租车"), QStringLiteral("境外租车 中文预订")),
        home, &HomeViewController::launchWorldRental);

    struct Entry {
        int tag;
        const char* icon;
        const char* title;
        void (HomeViewController::*action)();
    };
    const Entry entries[] = {
        {kJiejiTag, "Home-Jieji", "接机", &HomeViewController::launchJieji},
        {kSongjiTag, "Home-Songji", "送机", &HomeViewController::launchSongji},
        {kDaijiaTag, "Home-Daijia", "代驾", &HomeViewController::launchDaijia},
        {kWeddingTag, "Home-Wedding", "婚庆", &HomeViewController::launchWedding},
    };
    // Four small tiles 76 apart start at x 10, 86, 162 and 238; at 72 wide they leave gaps of 4
    // and the last ends at 310. The count is written out, so a fifth entry needs a new limit and a
    // new spacing.
    for (int i = 0; i < 4; ++i) {
        const Entry& entry = entries[i];
        // Titles hold Chinese text and are decoded as UTF-8; the icon names are plain ASCII, for
        // which Latin-1 is enough.
        wire(tile(view, QRectF(10 + i * 76, top + 128, 72, 92), entry.tag, false, false,
                 QString::fromLatin1(entry.icon), QString::fromUtf8(entry.title), QString()),
            home, entry.action);
    }

    // The account and settings bar.
    auto* bar = new QWidget(view);
    ViewExt::setFrame(bar, QRectF(10, top + 228, 300, 50));
    // The tag sits on the bar, not on its halves, so finding and moving this one widget moves both
    // buttons.
    ViewExt::setTag(bar, kAccountBarTag);
    const struct {
        const char* icon;
        const char* title;
        void (HomeViewController::*action)();
    } halves[] = {
        {"Home-MyMovanta", "我的Movanta", &HomeViewController::launchMyOrders},
        {"Home-Setting", "设置", &HomeViewController::launchSetting},
    };
    for (int i = 0; i < 2; ++i) {
        auto* half = new UIButton(bar);
        // Inside the bar the halves start at 0 and 153; with the bar at x 10 they line up with the
        // big tiles at 10 and 163.
        ViewExt::setFrame(half, QRectF(i * 153, 0, 147, 50));
        half->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Home-Card")), UIControlStateNormal, kCardCaps);
        half->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Home-CardClick")), UIControlStateHighlighted, kCardCaps);
        icon(half, QRectF(16, 12, 26, 26), QString::fromLatin1(halves[i].icon));
        label(half, QRectF(48, 0, 96, 50), QString::fromUtf8(halves[i].title), UIFont::boldSystemFontOfSize(14),
            kHomeInterfaceFileText, UITextAlignmentLeft);
        wire(half, home, halves[i].action);
    }

    // The footer starts 30 above the bottom edge, at 538 or 450, and so stays below the bar, which
    // is built to end at 432.
    label(view, QRectF(0, (tall ? 568 : 480) - 30, 320, 18), QStringLiteral("Movanta 租车 · 全国比价预订"),
        UIFont::systemFontOfSize(11), QColor(190, 186, 180));

    // The notice marker on the account entry, where that entry is after the tall-screen shift.
    auto* marker = new UILabel(view);
    // On the short screen this is y 388, overlapping the upper right of the account icon, which
    // covers x 26 to 52 and y 394 to 420. The marker is a child of the view and not of the bar, so
    // it does not follow when the bar moves; that is why the shift is added here.
    ViewExt::setFrame(marker, QRectF(36, top + 228 + 6 + (tall ? HomeViewController::kTallScreenShift : 0), 26, 14));
    marker->setText(QStringLiteral("新"));
    marker->setFont(UIFont::boldSystemFontOfSize(10));
    marker->setTextColor(Qt::white);
    marker->setTextAlignment(UITextAlignmentCenter);
    marker->setBackgroundColor(QColor(226, 48, 40));
    // Half the height of 14, which gives the marker round ends.
    ViewExt::roundWithCornerRadius(marker, 7);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child hidden explicitly stays hidden when its parent is shown, so the marker appears only
    // once something shows it.
    marker->hide();
    return {view};
}
