/*
 * Builds and drives the pieces that result lists share: the real-time progress bar, the promotion
 * panel, the load-more footer and two small rules. The two builders return plain structs of raw
 * pointers whose widgets belong to the page through Qt parenting. For a promotion,
 * presentActivity() sizes and fills the panel, then passes it to showActivity(); closeActivity()
 * undoes that with a fade followed by a delayed hide. Whether the panel counts as open is kept as
 * a dynamic property on the panel itself, which lets these static functions work without an object
 * of their own.
 */
#include "selfdrive_search/ResultListParts.h"

#include "core/promotion/PromotionBridge.h"
#include "core/promotion/models/ActivityModel.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/AppPalette.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/RefreshTableHeaderView.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"
#include "platform/web/WebView.h"

#include <QTimer>
#include <QUrl>
#include <QtMath>

namespace
{
// Whether the promotion panel was last shown or closed, whatever its fade has reached.
const char* const kResultListPartsActivityOpen = "resultListActivityOpen";
const QColor kResultListPartsGrey(120, 120, 120);
// The height of the whole panel when it holds a web page. The page inside starts at y 36 and is
// 320 - 42 = 278 high, so it ends at 314 and leaves 6 at the bottom, the same margin as at its
// sides.
constexpr qreal kActivityWebHeight = 320;
constexpr qreal kActivityWebRise = 30;
} // namespace

// The refresh button is made first and covers the whole bar, so the image, tip and arrow made
// after it lie on top. For a bar 40 high the image and arrow start at y (40 - 30) / 2 = 5. The tip
// keeps 48 free on each side for them.
ResultListParts::ProgressBar ResultListParts::progressBar(
    QWidget* page, const QRectF& frame, QObject* owner, const std::function<void()>& action)
{
    ProgressBar bar;
    bar.container = new QWidget(page);
    ViewExt::setFrame(bar.container, frame);
    ViewExt::setBackgroundColor(bar.container, QColor(30, 30, 34, 230));
    const qreal height = frame.height();
    bar.refresh = InterfaceParts::button(bar.container, QRectF(0, 0, frame.width(), height), owner, action);
    bar.image = new RotatingImageView(bar.container);
    ViewExt::setFrame(bar.image, QRectF(10, (height - 30) / 2, 30, 30));
    // The image lies over the refresh button and would otherwise take the taps meant for it.
    bar.image->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar.tip = InterfaceParts::label(
        bar.container, QRectF(48, 0, frame.width() - 96, height), UIFont::systemFontOfSize(14), Qt::white);
    bar.indicate
        = InterfaceParts::button(bar.container, QRectF(frame.width() - 44, (height - 30) / 2, 36, 30), owner, action);
    bar.indicate->setTitle(QStringLiteral("›"), UIControlStateNormal);
    bar.indicate->setTitleColor(Qt::white, UIControlStateNormal);
    bar.indicate->setTitleColor(kResultListPartsGrey, UIControlStateDisabled);
    bar.indicate->setFont(UIFont::boldSystemFontOfSize(24));
    return bar;
}

// The panel is centred for a page 320 wide: (320 - 260) / 2 puts its left edge at 30. The button
// starts hidden and is first shown by presentActivity().
ResultListParts::ActivityPanel ResultListParts::activityPanel(QWidget* page, const QRectF& buttonFrame, qreal panelY,
    QObject* owner, const std::function<void()>& show, const std::function<void()>& close)
{
    ActivityPanel parts;
    parts.button = InterfaceParts::button(page, buttonFrame, owner, show, QStringLiteral("List-ActivityBtn.png"),
        QStringLiteral("List-ActivityBtnClick.png"));
    parts.button->setTitle(QStringLiteral("优惠"), UIControlStateNormal);
    parts.button->setTitleColor(Qt::white, UIControlStateNormal);
    parts.button->setFont(UIFont::boldSystemFontOfSize(13));
    parts.button->hide();

    parts.panel = new QWidget(page);
    ViewExt::setFrame(parts.panel, QRectF((320 - kActivityWidth) / 2, panelY, kActivityWidth, kActivityBaseHeight));
    ViewExt::setBackgroundColor(parts.panel, QColor(255, 252, 240));
    parts.title = InterfaceParts::label(
        parts.panel, QRectF(14, 10, kActivityWidth - 48, 22), UIFont::boldSystemFontOfSize(16), QColor(214, 58, 48));
    // The label starts with no height, as its text is not known yet; presentActivity() gives it
    // the measured one. The width of 220 must match the width used in activityTextHeight().
    parts.content = InterfaceParts::label(
        parts.panel, QRectF(20, 40, 220, 0), UIFont::systemFontOfSize(16), AppPalette::darkText());
    parts.content->setNumberOfLines(0);
    parts.content->setLineBreakMode(UILineBreakModeClip);
    parts.close = InterfaceParts::button(parts.panel, QRectF(kActivityWidth - 30, 6, 24, 24), owner, close);
    parts.close->setTitle(QStringLiteral("×"), UIControlStateNormal);
    parts.close->setTitleColor(kResultListPartsGrey, UIControlStateNormal);
    parts.close->setFont(UIFont::boldSystemFontOfSize(20));
    // Faded out until a promotion arrives.
    ViewExt::setAlpha(parts.panel, 0);
    return parts;
}

// Without a panel nothing happens, while a missing label or button is just skipped. The caller
// owns the web pointer and should pass the same one each time, so that a web view made for an
// earlier promotion is used again.
void ResultListParts::presentActivity(
    const ActivityModel& model, const ActivityPanel& parts, QPointer<WebView>& web, UIViewController* host)
{
    QWidget* panel = parts.panel;
    if (!panel)
        return;
    const QString content = model.actContent();
    const qreal textHeight = activityTextHeight(content);
    if (parts.content)
        ViewExt::setHeight(parts.content, textHeight);
    ViewExt::setHeight(panel, ViewExt::height(panel) + textHeight);
    // Only a web address opens in the panel; anything else keeps the text.
    const QString address = model.actUrl();
    if (isWebAddress(address)) {
        // The web view is a child of the panel, so it goes when the panel goes, and the QPointer
        // then reads null and a new one is made. The bridge is attached once, at creation.
        if (!web) {
            web = WebView::create(panel);
            // The page's "立即预订" opens its flow over the list, as the advertising page's does.
            PromotionBridge::attach(web, host);
            ViewExt::setFrame(web, QRectF(6, 36, ViewExt::width(panel) - 12, kActivityWebHeight - 42));
        }
        web->show();
        if (parts.content)
            parts.content->hide();
        ViewExt::setY(panel, ViewExt::y(panel) - kActivityWebRise);
        ViewExt::setHeight(panel, kActivityWebHeight);
        web->loadRequest(QUrl(address));
    }
    // This disables the button, which is then made visible below: while the panel is open the
    // button can be seen but not pressed, until closeActivity() enables it again.
    showActivity(panel, parts.button);
    if (parts.button)
        parts.button->show();
    ViewExt::strokeWithWidthWithColorWithRadius(panel, 0.5, Qt::darkGray, 10);
    ViewLayer* layer = ViewLayer::layerOf(panel);
    layer->setShadowOffset(QPointF(1, 1));
    layer->setShadowRadius(5);
    layer->setShadowOpacity(1);
    // The shadow falls outside the panel's bounds, so clipping to them would cut it off.
    layer->setMasksToBounds(false);
    if (parts.title)
        parts.title->setText(model.actTitle());
    if (parts.content)
        parts.content->setText(content);
}

// Measures with a throwaway label that has the same font, line break mode and width as the panel's
// content label. Change them together, or the height will no longer fit the text drawn. The result
// is rounded up, so 38.2 becomes 39 and the last line keeps its full height.
qreal ResultListParts::activityTextHeight(const QString& content)
{
    if (content.isEmpty())
        return 0;
    UILabel measure;
    measure.setFont(UIFont::systemFontOfSize(16));
    measure.setNumberOfLines(0);
    measure.setLineBreakMode(UILineBreakModeClip);
    measure.setText(content);
    return qCeil(measure.sizeThatFits(QSizeF(220, 1000)).height());
}

// The open mark is set before the fade begins, so a hide still pending from an earlier close finds
// the panel open and leaves it alone. Raising it puts it above its siblings on the page.
void ResultListParts::showActivity(QWidget* panel, UIButton* button)
{
    if (!panel)
        return;
    panel->setProperty(kResultListPartsActivityOpen, true);
    panel->show();
    panel->raise();
    AnimationExt::fadeTo(panel, 1, kActivityFadeSeconds);
    if (button)
        button->setEnabled(false);
}

// The button can be pressed again at once, without waiting for the fade. The panel itself stays
// visible until the timer fires, and only then is it hidden.
void ResultListParts::closeActivity(QWidget* panel, UIButton* button)
{
    if (!panel)
        return;
    panel->setProperty(kResultListPartsActivityOpen, false);
    AnimationExt::fadeTo(panel, 0, kActivityFadeSeconds);
    QPointer<QWidget> faded = panel;
    // Hidden by what was asked, not by how far the fade has got when the timer fires, which
    // under load may be short of its end; what lay under it is painted again.
    QTimer::singleShot(UIAnimationSettings::durationMs(kActivityFadeSeconds), panel, [faded] {
        // If the panel is closed and then shown again half a second later, the timer of that close
        // still fires after the full second; the open mark makes it stop here instead of hiding
        // the panel.
        if (!faded || isActivityOpen(faded))
            return;
        ViewExt::setAlpha(faded, 0);
        faded->hide();
        if (QWidget* under = faded->parentWidget())
            under->update(faded->geometry());
    });
    if (button)
        button->setEnabled(true);
}

// A panel that was never shown has no such property, and the invalid QVariant it returns converts
// to false. A null panel counts as closed too.
bool ResultListParts::isActivityOpen(const QWidget* panel)
{
    return panel && panel->property(kResultListPartsActivityOpen).toBool();
}

// The table keeps its top and takes what is left of the page: on a page 500 high, a table at y 100
// becomes 400 high. Call it again whenever the page changes size.
void ResultListParts::fitPage(QWidget* page, UITableView* table, IndicatorView* overlay)
{
    if (!page)
        return;
    if (table)
        ViewExt::setHeight(table, page->height() - ViewExt::y(table));
    // The page's rect is in the page's own coordinates, so it is right only for an overlay that is
    // a direct child of the page.
    if (overlay && overlay->parentWidget() == page)
        overlay->setGeometry(page->rect());
}

// The footer is a child of the table's content view and is placed in its coordinates, at the
// content height, which is just under the last row. It has to be called again after the rows
// change, because the footer does not follow the content size by itself.
void ResultListParts::placeFooter(
    QPointer<RefreshTableHeaderView>& footer, UITableView* table, RefreshTableHeaderDelegate* delegate)
{
    if (!table)
        return;
    if (!footer) {
        footer = new RefreshTableHeaderView(QRect(), table->contentView());
        footer->setDelegate(delegate);
        footer->show();
    }
    footer->setGeometry(0, qRound(table->contentSize().height()), 320, 65);
}

bool ResultListParts::savesFilters()
{
    return SharedPreference::mainSharedPreference()->obtainBOOL(QStringLiteral("SaveFilters"), true);
}

bool ResultListParts::isWebAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
