/*
 * Builds a small store panel in code and fills it from setters. The builder registered under the
 * file's name makes the widget tree and stores each child in a guarded pointer, which the setters
 * and the map button's handler test before use. Setting the address may stretch both the label and
 * the panel. A press on the map button turns the stored name, address and position into a routing
 * entry, and the router makes the screen and pushes it on the navigation stack set beforehand.
 */
#include "core/booking/Takedropoff.h"

#include "core/flow/FlowRouter.h"
#include "core/flow/StoreMapEntry.h"
#include "core/flow/StoreSystemMapEntry.h"
#include "core/ui/AppPalette.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTakedropoffNibName = QStringLiteral("Takedropoff");
// The space an address is measured in.
const QSizeF kAddressBounds(280, 80);
} // namespace

Takedropoff::Takedropoff(QWidget* parent)
    : QWidget(parent)
{
}

// The interface file: a 300 x 88 box; badge, caption and map button on the first line, the
// opening time under them, the address last, so that a long address grows the box downwards.
QList<QObject*> Takedropoff::buildFile(QObject*)
{
    auto* view = new Takedropoff;
    view->resize(300, 88);
    view->setAutoFillBackground(true);
    ViewExt::setBackgroundColor(view, Qt::white);
    auto* badge = new UIButton(view);
    badge->setGeometry(10, 10, 56, 22);
    badge->setFont(UIFont::systemFontOfSize(13));
    badge->setTitleColor(Qt::white, UIControlStateNormal);
    badge->setBackgroundImage(ImageLibrary::imageWithColor(QColor(255, 128, 0)), UIControlStateNormal);
    // The badge is a button used as a coloured label, so it lets mouse events through instead of
    // reacting to a press.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->m_iconBtn = badge;
    auto* caption = new UILabel(view);
    caption->setGeometry(74, 10, 160, 22);
    caption->setFont(UIFont::boldSystemFontOfSize(15));
    caption->setTextColor(AppPalette::darkText());
    view->m_lbl = caption;
    auto* map = new UIButton(view);
    map->setGeometry(240, 6, 50, 30);
    map->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Btn_MapNormal.png")), UIControlStateNormal);
    map->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("Btn_MapSelected.png")), UIControlStateHighlighted);
    map->addTarget(
        view, [view](UIControl*) { view->acPressed(); }, UIControl::TouchUpInside);
    view->m_btnMap = map;
    auto* time = new UILabel(view);
    time->setGeometry(10, 38, 230, 18);
    time->setFont(UIFont::systemFontOfSize(13));
    time->setTextColor(QColor(119, 119, 119));
    view->m_lblTime = time;
    auto* address = new UILabel(view);
    address->setGeometry(10, 60, 280, 20);
    address->setFont(UIFont::systemFontOfSize(13));
    address->setTextColor(AppPalette::darkText());
    // Zero lines lifts the line limit, so the text can wrap over as many lines as setAddress makes
    // room for.
    address->setNumberOfLines(0);
    address->setLineBreakMode(UILineBreakModeWordWrap);
    view->m_lblAddress = address;
    return {view};
}

Takedropoff* Takedropoff::loadFromNib()
{
    // The builder is registered on the first load; later loads find the name taken and go straight
    // to making a new view.
    if (!NibRegistry::hasNib(kTakedropoffNibName))
        NibRegistry::registerNib(kTakedropoffNibName, &Takedropoff::buildFile);
    return NibRegistry::firstObjectOfType<Takedropoff>(kTakedropoffNibName);
}

void Takedropoff::setIsRent(bool isRent)
{
    if (m_iconBtn)
        m_iconBtn->setTitle(isRent ? QStringLiteral("取车点") : QStringLiteral("还车点"), UIControlStateNormal);
}

void Takedropoff::setAddress(const QString& address)
{
    if (!m_lblAddress)
        return;
    // Measured at 280 wide, the label's own width, and with its own font and break mode, so the
    // measured lines match the drawn ones.
    const double needed
        = LabelExt::sizeWithFont(address, m_lblAddress->font(), kAddressBounds, m_lblAddress->lineBreakMode()).height();
    if (needed > ViewExt::height(m_lblAddress)) {
        // The panel must grow before the label does, because the difference is taken from the
        // label's old height. From the built sizes, a needed height of 50 gives a panel of 88 + 50
        // - 20 = 118 and then a label of 50. A text that needs 20 or less leaves both as they are.
        ViewExt::setHeight(this, ViewExt::height(this) + needed - ViewExt::height(m_lblAddress));
        ViewExt::setHeight(m_lblAddress, needed);
    }
    ViewExt::strokeWithWidthWithColor(this, 1, AppPalette::lineGrey());
    m_lblAddress->setText(address);
}

void Takedropoff::setTime(const QString& time)
{
    if (m_lblTime)
        m_lblTime->setText(time);
}

void Takedropoff::acPressed()
{
    // Without a stack there is nowhere to push, so the press does nothing.
    if (!m_navigationController)
        return;
    // The address is read back from the label, which is its sole store here; the name, city and
    // coordinates come from the fields.
    const QString address = m_lblAddress ? m_lblAddress->text() : QString();
    if (m_baiduMap) {
        FlowRouter::shared().openEntry(
            StoreMapEntry{.address = address, .name = m_name, .x = m_coorX, .y = m_coorY, .city = m_city},
            m_navigationController);
        return;
    }
    FlowRouter::shared().openEntry(StoreSystemMapEntry{.address = address, .name = m_name}, m_navigationController);
}
