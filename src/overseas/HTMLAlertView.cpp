/*
 * Builds a small message box from a registered interface file, fills it with a title, an HTML text
 * and a button caption, and removes it when the button is clicked. The text loads into a web view,
 * whose reported height then drives the layout: the box starts with a fixed text area and is
 * resized whenever a height comes in. It is centred when it is put on a view, and again vertically
 * after each resize.
 */
#include "overseas/HTMLAlertView.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"
#include "platform/web/WebView.h"

#include <QUrl>

#include <cmath>

namespace
{
const QString kHTMLAlertViewNibName = QStringLiteral("HTMLAlertView");
const qreal kTextTop = 40;
const qreal kButtonHeight = 40;
const qreal kFirstTextHeight = 120;

// The interface file: a white box 260 wide, the title in bold at the top, the web view
// under it and the button across the bottom.
QList<QObject*> buildAlertFile(QObject*)
{
    auto* box = new HTMLAlertView;
    ViewExt::setFrame(box, QRectF(0, 0, HTMLAlertView::kWidth, kTextTop + kFirstTextHeight + kButtonHeight));
    ViewExt::setBackgroundColor(box, Qt::white);
    box->setTitleLbl(InterfaceParts::label(box, QRectF(10, 0, 240, kTextTop), UIFont::boldSystemFontOfSize(16),
        AppPalette::darkText(), UITextAlignmentCenter));
    WebView* web = WebView::create(box);
    ViewExt::setFrame(web, QRectF(10, kTextTop, 240, kFirstTextHeight));
    box->setWebView(web);
    InterfaceParts::line(box, QRectF(0, kTextTop + kFirstTextHeight, HTMLAlertView::kWidth, 1), AppPalette::lineGrey());
    UIButton* button = InterfaceParts::button(box,
        QRectF(0, kTextTop + kFirstTextHeight + 1, HTMLAlertView::kWidth, kButtonHeight - 1), box,
        [box] { box->clickCancelBtn(); });
    button->setTitleColor(QColor(0, 122, 255), UIControlStateNormal);
    button->setFont(UIFont::boldSystemFontOfSize(16));
    box->setCancelButton(button);
    return {box};
}
} // namespace

HTMLAlertView::HTMLAlertView(QWidget* parent)
    : QWidget(parent)
{
}

HTMLAlertView* HTMLAlertView::initWithHTML(
    const QString& title, const QString& message, QObject* delegate, const QString& cancelButtonTitle)
{
    Q_UNUSED(delegate);
    if (!NibRegistry::hasNib(kHTMLAlertViewNibName))
        NibRegistry::registerNib(kHTMLAlertViewNibName, buildAlertFile);
    auto* box = NibRegistry::firstObjectOfType<HTMLAlertView>(kHTMLAlertViewNibName);
    // With an empty title or text the box goes back as the interface file made it, with its first
    // size and no page loaded.
    if (!box || title.isEmpty() || message.isEmpty())
        return box;
    if (box->m_titleLbl)
        box->m_titleLbl->setText(title);
    if (box->m_cancelButton)
        box->m_cancelButton->setTitle(cancelButtonTitle, UIControlStateNormal);
    if (box->m_webView) {
        ViewExt::setBackgroundColor(box->m_webView, Qt::transparent);
        // Connected before the load, so that no height reported for this text is missed.
        connect(box->m_webView, &WebView::contentHeightChanged, box, &HTMLAlertView::fitToText);
        // No base address: the text's links and pictures resolve against nothing of ours.
        box->m_webView->loadHTMLString(message, QUrl());
    }
    return box;
}

void HTMLAlertView::fitToText(qreal textHeight)
{
    if (!m_webView || textHeight <= 0)
        return;
    // A text 130.2 high gives 131, and one of 400 is held at 260. With 131 the web view ends at
    // 171, the line goes to 171, the button to 172 and the box becomes 211 high.
    const qreal height = std::ceil(qMin(textHeight, kMaxTextHeight));
    ViewExt::setHeight(m_webView, height);
    const qreal bottom = ViewExt::maxY(m_webView);
    // The line has no outlet, so it is found by its position: whatever starts at kTextTop or
    // lower, except the web view, is moved.
    for (QWidget* child : ViewExt::subviews(this)) {
        if (child != m_webView && child != m_titleLbl && ViewExt::y(child) >= kTextTop)
            ViewExt::setY(child, child == m_cancelButton ? bottom + 1 : bottom);
    }
    ViewExt::setHeight(this, bottom + kButtonHeight);
    if (QWidget* host = parentWidget())
        ViewExt::setY(this, std::abs(ViewExt::height(host) / 2 - ViewExt::height(this) / 2));
}

void HTMLAlertView::show(QWidget* view)
{
    if (!m_webView || !view)
        return;
    const qreal left = std::abs(ViewExt::width(view) / 2 - ViewExt::width(this) / 2);
    const qreal top = std::abs(ViewExt::height(view) / 2 - ViewExt::height(this) / 2);
    ViewExt::setOrigin(this, QPointF(left, top));
    ViewExt::strokeWithWidthWithRadius(this, 1, 2);
    ViewExt::addSubview(view, this);
    // Qt hides a widget when it gets a new parent, so the box has to be shown after it is added.
    QWidget::show();
    raise();
}

void HTMLAlertView::clickCancelBtn()
{
    // This runs inside the click of a button that is a child of the box, so the deletion has to
    // wait for the event loop.
    hide();
    deleteLater();
}
