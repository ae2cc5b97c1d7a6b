/*
 * A small box that shows a store's address, or a notice, with a map button and a link to a table
 * of one-way fees. loadFromNib creates it through the registry, and buildFile keeps the child
 * widgets in members and connects the two buttons to acPressed and btn. setAddress is the way in
 * for the text: it makes room, draws the border and fills the label. The same label is read again
 * when the map is opened, so the text shown is also the address passed on.
 */
#include "overseas/TakeRegion.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTakeRegionNibName = QStringLiteral("TakeRegion");
const QColor kLinkBlue(0, 122, 255);
} // namespace

TakeRegion::TakeRegion(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a 304 x 150 box; the caption or the notice heading at the top with the
// map button at the right, the text under them, the help link with its underline last.
QList<QObject*> TakeRegion::buildFile(QObject*)
{
    // The box is itself the root object of the file, so it is created here without a parent and
    // the owner argument is not used.
    auto* view = new TakeRegion;
    view->resize(304, 150);
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::white);
    auto* title = new UILabel(view);
    title->setGeometry(10, 8, 220, 22);
    title->setFont(UIFont::boldSystemFontOfSize(15));
    title->setTextColor(AppPalette::darkText());
    title->setText(QStringLiteral("取车门店"));
    view->m_shopTitle = title;
    // Shares the caption's frame and is created after it, so it lies on top; its filled white
    // background hides the caption while the heading is visible.
    auto* heading = new UILabel(view);
    heading->setGeometry(10, 8, 220, 22);
    heading->setFont(UIFont::boldSystemFontOfSize(15));
    heading->setTextColor(QColor(232, 66, 7));
    heading->setText(QStringLiteral("温馨提示"));
    heading->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(heading, Qt::white);
    view->m_lbl = heading;
    auto* mapBox = new QWidget(view);
    mapBox->setGeometry(244, 4, 54, 32);
    auto* map = new UIButton(mapBox);
    map->setGeometry(2, 1, 50, 30);
    map->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Btn_MapNormal.png")), UIControlStateNormal);
    map->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Btn_MapSelected.png")), UIControlStateHighlighted);
    // The lambda may hold the bare pointer because the button sits inside the box and is destroyed
    // along with it.
    map->addTarget(
        view, [view](UIControl*) { view->acPressed(); }, UIControl::TouchUpInside);
    view->m_btnMap = map;
    auto* address = new UILabel(view);
    address->setGeometry(10, 36, kTextWidth, 86);
    address->setFont(UIFont::systemFontOfSize(13));
    address->setTextColor(AppPalette::darkText());
    // Zero lifts the line limit, so the text wraps over as many lines as the 86 points of height
    // can show. The label ends at 122, just above the link at 124.
    address->setNumberOfLines(0);
    address->setLineBreakMode(UILineBreakModeWordWrap);
    view->m_lblAddress = address;
    auto* link = new UIButton(view);
    link->setGeometry(80, 124, 220, 20);
    link->setFont(UIFont::systemFontOfSize(13));
    link->setTitle(QStringLiteral("查看异地还车费参考价格"), UIControlStateNormal);
    link->setTitleColor(kLinkBlue, UIControlStateNormal);
    link->addTarget(
        view, [view](UIControl*) { view->btn(); }, UIControl::TouchUpInside);
    view->m_btn = link;
    auto* underline = new QWidget(view);
    // Lies inside the link's frame, two points above its lower edge, and is centred on it: both
    // have their middle at x 190.
    underline->setGeometry(100, 142, 180, 1);
    underline->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(underline, kLinkBlue);
    view->m_view = underline;
    return {view};
}

TakeRegion* TakeRegion::loadFromNib()
{
    // Registered at the first use, so callers need no set-up step before loading a box.
    if (!NibRegistry::hasNib(kTakeRegionNibName))
        NibRegistry::registerNib(kTakeRegionNibName, &TakeRegion::buildFile);
    return NibRegistry::firstObjectOfType<TakeRegion>(kTakeRegionNibName);
}

void TakeRegion::setAddress(const QString& address)
{
    // The text is passed along because the label still holds the old one at this point. The border
    // follows the resizing so that it is drawn for the final height.
    adjustSize(address);
    stroke();
    if (m_lblAddress)
        m_lblAddress->setText(address);
}

void TakeRegion::adjustSize(const QString& text)
{
    if (!m_lblAddress)
        return;
    // Measured with the label's own font and wrapping, at the text width the label was built with,
    // so the result matches what it will need to draw.
    const qreal needed = LabelExt::sizeWithFont(
        text, m_lblAddress->font(), QSizeF(kTextWidth, kTextHeight), m_lblAddress->lineBreakMode())
                             .height();
    // A text that fits leaves the layout untouched. The box only ever grows: after a long text a
    // shorter one keeps the larger height.
    if (needed <= ViewExt::height(m_lblAddress))
        return;
    // The box must be resized before the label, since the difference is taken from the label's old
    // height. A text of 115 makes the box 150 + 115 - 86 = 179 high; with the label changed first
    // the difference would be zero.
    ViewExt::setHeight(this, ViewExt::height(this) + needed - ViewExt::height(m_lblAddress));
    ViewExt::setHeight(m_lblAddress, needed);
    if (m_btn)
        ViewExt::setFrame(m_btn, QRectF(80, 153, 220, 20));
    if (m_view)
        ViewExt::setFrame(m_view, QRectF(100, 171, 180, 1));
}

void TakeRegion::stroke()
{
    ViewExt::strokeWithWidthWithColor(this, 1, AppPalette::lineGrey());
}

void TakeRegion::acPressed()
{
    // The map opens on this navigation controller, so without one a tap does nothing.
    if (!m_navigationController)
        return;
    FlowRouter::shared().openEntry(
        StoreSystemMapEntry{.address = m_lblAddress ? m_lblAddress->text() : QString(), .name = m_name},
        m_navigationController);
}

// The fees are fixed text and do not depend on the store or the search, so a change of rates means
// editing this string. The alert has a single button and no delegate, as nothing follows when it
// is closed.
void TakeRegion::btn()
{
    (new UIAlertView(QStringLiteral("异地还车费参考价格"),
         QStringLiteral("以下异地还车费仅供参考，以租车供应商最终确认的金额为准。\n\n* 德国 \n"
                        "德国境内通常异地还车费在15-20欧元左右，同城异店或短途跨城还车有可能免费。\n\n* 英国 \n"
                        "英国境内异地还车费通常在35-40英镑左右，同城异店或短途跨城还车有可能免费。\n\n* 美国\n"
                        "佛罗里达州境内免收异地还车费 \n加里福尼亚州境内免收异地还车费 \n"
                        "加里福尼亚州、亚利桑那州、内华达州，这三个州之间异地还车免收异地还车费。\n"
                        "其它地区按还车点距离提车点里程数收取异地还车费的参考标准: \n0 - 200 英里 $50.00 \n"
                        "201-500 英里 $100.00 \n501-1000 英里 $300.00 \n1000 英里以上 $750.00"),
         nullptr, QStringLiteral("好")))
        ->show();
}
