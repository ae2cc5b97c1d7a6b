/*
 * Makes the basic views that the interface builders are put together from: labels, images, buttons
 * and lines. SearchInterfaceParts is an alias of InterfaceParts, so these are the definitions that
 * ResultListParts calls as well. Every view is created as a child of the given parent, which owns
 * it, and the returned pointer is there for further styling.
 */
#include "selfdrive_search/SearchInterfaceParts.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

// Labels let mouse events through, so one laid over a button, like the tip of the progress bar,
// does not block it.
UILabel* SearchInterfaceParts::label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color,
    UITextAlignment alignment, const QString& text)
{
    auto* item = new UILabel(parent);
    ViewExt::setFrame(item, frame);
    item->setFont(font);
    item->setTextColor(color);
    item->setTextAlignment(alignment);
    item->setBackgroundColor(QColor());
    item->setText(text);
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    return item;
}

UIImageView* SearchInterfaceParts::image(
    QWidget* parent, const QRectF& frame, const QString& name, const UIEdgeInsets& caps)
{
    auto* view = new UIImageView(parent);
    view->setImage(ImageLibrary::imageNamed(name), caps);
    ViewExt::setFrame(view, frame);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// An empty image name leaves that state without a background.
UIButton* SearchInterfaceParts::button(QWidget* parent, const QRectF& frame, QObject* owner,
    const std::function<void()>& action, const QString& image, const QString& highlightedImage,
    const UIEdgeInsets& caps)
{
    auto* item = new UIButton(parent);
    ViewExt::setFrame(item, frame);
    if (!image.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(image), UIControlStateNormal, caps);
    if (!highlightedImage.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(highlightedImage), UIControlStateHighlighted, caps);
    // Without an owner or an action the button is drawn but does nothing. Builders rely on this:
    // they pass a lambda that uses their screen together with that screen as owner, so with no
    // screen the lambda is never connected.
    if (owner && action)
        item->addTarget(
            owner, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
    return item;
}

QWidget* SearchInterfaceParts::line(QWidget* parent, const QRectF& frame, const QColor& color)
{
    auto* view = new QWidget(parent);
    ViewExt::setFrame(view, frame);
    ViewExt::setBackgroundColor(view, color);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}
