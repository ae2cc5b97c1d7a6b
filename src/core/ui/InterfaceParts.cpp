#include "core/ui/InterfaceParts.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewExt.h"

UILabel* InterfaceParts::label(QWidget* parent, const QRectF& frame, const QFont& font, const QColor& color,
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

UIImageView* InterfaceParts::image(QWidget* parent, const QRectF& frame, const QString& name, const UIEdgeInsets& caps)
{
    auto* view = new UIImageView(parent);
    view->setImage(ImageLibrary::imageNamed(name), caps);
    ViewExt::setFrame(view, frame);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

UIButton* InterfaceParts::button(QWidget* parent, const QRectF& frame, QObject* owner,
    const std::function<void()>& action, const QString& image, const QString& highlightedImage,
    const UIEdgeInsets& caps)
{
    auto* item = new UIButton(parent);
    ViewExt::setFrame(item, frame);
    if (!image.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(image), UIControlStateNormal, caps);
    if (!highlightedImage.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(highlightedImage), UIControlStateHighlighted, caps);
    if (owner && action)
        item->addTarget(
            owner, [action](UIControl*) { action(); }, UIControl::TouchUpInside);
    return item;
}

QWidget* InterfaceParts::line(QWidget* parent, const QRectF& frame, const QColor& color)
{
    auto* view = new QWidget(parent);
    ViewExt::setFrame(view, frame);
    ViewExt::setBackgroundColor(view, color);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

UITextField* InterfaceParts::field(QWidget* parent, const QRectF& frame, const QString& placeholder, bool secure)
{
    auto* item = new UITextField(parent);
    ViewExt::setFrame(item, frame);
    item->setFont(UIFont::systemFontOfSize(15));
    item->setPlaceholder(placeholder);
    item->setSecureTextEntry(secure);
    item->setClearButtonWhileEditing(true);
    return item;
}
