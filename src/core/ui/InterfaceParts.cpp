/*
 * Makes ready-styled widgets as children of a given parent at a given frame, and builds picker
 * rows and bar buttons out of the simpler ones. Labels, images and lines let mouse events through,
 * so they can lie over a button without blocking it. The parts are returned so that the caller can
 * fill or restyle them.
 */
#include "core/ui/InterfaceParts.h"

#include "core/ui/AppPalette.h"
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
    // An empty name sets no picture, so a button without names is a bare tap area, as pickerRow
    // uses it.
    if (!image.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(image), UIControlStateNormal, caps);
    if (!highlightedImage.isEmpty())
        item->setBackgroundImage(ImageLibrary::imageNamed(highlightedImage), UIControlStateHighlighted, caps);
    // Without both an owner and an action the button does nothing when tapped. The action is
    // copied into the handler, so the caller's own may go away.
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

// Returns the value label, made without text for the caller to fill; the button, caption and arrow
// are reached only through the parent.
UILabel* InterfaceParts::pickerRow(QWidget* parent, const QRectF& frame, qreal captionWidth, const QString& caption,
    QObject* owner, const std::function<void()>& action, const QFont& valueFont)
{
    const qreal margin = 12;
    // Made first so that it lies beneath the caption, arrow and value, which pass their taps down
    // to it.
    button(parent, frame, owner, action);
    label(parent, QRectF(frame.x() + margin, frame.y(), captionWidth, frame.height()), UIFont::systemFontOfSize(15),
        QColor(136, 136, 136), UITextAlignmentLeft, caption);
    const QString arrowName = QStringLiteral("RowArrowCell-Arrow.png");
    // The size in logical units, so a high-density picture is not laid out at its larger pixel
    // size.
    const QSizeF arrow = ImageLibrary::imageNamed(arrowName).deviceIndependentSize();
    const qreal arrowX = frame.right() - margin - arrow.width();
    image(parent, QRectF(arrowX, frame.y() + (frame.height() - arrow.height()) / 2, arrow.width(), arrow.height()),
        arrowName);
    // The value fills the space between caption and arrow, with 4 to spare on each side. For a row
    // 320 wide at x 0, a caption of 80 and an arrow 8 wide, the arrow is at 300 and the value runs
    // from 96 to 296.
    const qreal valueX = frame.x() + margin + captionWidth + 4;
    return label(
        parent, QRectF(valueX, frame.y(), arrowX - 4 - valueX, frame.height()), valueFont, AppPalette::darkText());
}

UIButton* InterfaceParts::barButton(QWidget* parent, const QRectF& frame, const QString& title, QObject* owner,
    const std::function<void()>& action, bool strong)
{
    // The strong look changes the picture pair and the title colour together, since the white
    // title belongs to the strong picture only. The insets of 10 go to both pictures as their
    // caps.
    UIButton* item = button(parent, frame, owner, action,
        strong ? QStringLiteral("InquireI-SearchBtn.png") : QStringLiteral("Filter-GroupBtn.png"),
        strong ? QStringLiteral("InquireI-SearchBtnClick.png") : QStringLiteral("Filter-GroupBtnClick.png"),
        UIEdgeInsets{10, 10, 10, 10});
    item->setTitle(title, UIControlStateNormal);
    item->setTitleColor(strong ? Qt::white : AppPalette::darkText(), UIControlStateNormal);
    item->setFont(UIFont::boldSystemFontOfSize(16));
    return item;
}
