/*
 * Builds a one-line tip from an icon, a label and a tap area over both, and answers a tap with the
 * full text. init() registers the builder if needed and takes the view from the registry; the
 * builder ties the tap area to alert(). setTips() keeps the full text for that tap but measures
 * the label's own text, so the label has to be filled first. Until a text and a target are set, a
 * tap does nothing.
 */
#include "overseas/TipsItem.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "overseas/HTMLAlertView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTipsItemNibName = QStringLiteral("TipsItem");

// The interface file: a 300 x 30 line, the icon at the left, the label beside it and the
// whole line one tap area.
QList<QObject*> buildItemFile(QObject*)
{
    auto* item = new TipsItem;
    ViewExt::setFrame(item, QRectF(0, 0, 300, 30));
    item->setTipsIcon(new UIImageView(item));
    ViewExt::setFrame(item->tipsIcon(), QRectF(10, 7, 16, 16));
    item->setTipslbl(
        InterfaceParts::label(item, QRectF(32, 4, 260, 20), UIFont::systemFontOfSize(13), AppPalette::darkText()));
    auto* area = new UIControl(item);
    ViewExt::setFrame(area, ViewExt::bounds(item));
    area->addTarget(
        item, [item](UIControl* sender) { item->alert(sender); }, UIControl::TouchUpInside);
    item->setTipsAlert(area);
    return {item};
}
} // namespace

TipsItem::TipsItem(QWidget* parent)
    : QWidget(parent)
{
}

TipsItem* TipsItem::init()
{
    if (!NibRegistry::hasNib(kTipsItemNibName))
        NibRegistry::registerNib(kTipsItemNibName, buildItemFile);
    return NibRegistry::firstObjectOfType<TipsItem>(kTipsItemNibName);
}

void TipsItem::isWarning(bool warning)
{
    if (m_tipsIcon) {
        m_tipsIcon->setImage(ImageLibrary::imageNamed(
            warning ? QStringLiteral("ic_warning_tips.png") : QStringLiteral("ic_important_tips.png")));
    }
}

void TipsItem::setTips(const QString& tips)
{
    m_tips = tips;
    if (!m_tipslbl)
        return;
    const QRectF before = ViewExt::frame(m_tipslbl);
    // The label is shrunk only to measure its text and gets its old frame back at the end.
    m_tipslbl->sizeToFit();
    const QRectF fitted = ViewExt::frame(m_tipslbl);
    // One line under the text, however often the text is set.
    if (!m_underline) {
        m_underline = new QWidget(this);
        ViewExt::setBackgroundColor(m_underline, Qt::black);
    }
    // A fitted frame from y 4 and 16 high ends at 20, so the line is drawn at 24, inside the 30
    // high item.
    ViewExt::setFrame(m_underline, QRectF(fitted.x(), fitted.bottom() + 4, fitted.width(), 1));
    // Above the label, under the tap area, which keeps the taps.
    m_underline->raise();
    if (m_tipsAlert)
        m_tipsAlert->raise();
    m_underline->show();
    ViewExt::setFrame(m_tipslbl, before);
}

void TipsItem::alert(QObject*)
{
    if (m_tips.isEmpty() || !m_target)
        return;
    // A selector replaces the box altogether. The target is not passed to it, yet must still be
    // alive.
    if (m_alertSelector) {
        m_alertSelector(m_alertTitle, m_tips);
        return;
    }
    // The box covers the target's parent, so a target that is no widget or has no parent shows
    // none.
    auto* targetView = qobject_cast<QWidget*>(m_target.data());
    QWidget* host = targetView ? targetView->parentWidget() : nullptr;
    if (!host)
        return;
    if (HTMLAlertView* box = HTMLAlertView::initWithHTML(m_alertTitle, m_tips, nullptr, QStringLiteral("好")))
        box->show(host);
}
