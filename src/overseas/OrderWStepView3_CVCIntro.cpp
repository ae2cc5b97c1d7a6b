/*
 * Shows a caption with a picture under it that the caption's box folds away. The constructor adds
 * the caption first, because the block takes its height from it and the picture is placed below
 * that height. Folding later changes the height by the picture's own and reports both sizes to the
 * delegate.
 */
#include "overseas/OrderWStepView3_CVCIntro.h"

#include "core/ui/InterfaceParts.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kPictureNib = QStringLiteral("OrderWStepView3_CVCIntro");

// The picture's interface file: the card's back with its code, 320 x 120.
QList<QObject*> buildPicture(QObject*)
{
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(0, 0, 320, OrderWStepView3_CVCIntro::kHeight - 35));
    InterfaceParts::image(view, QRectF(0, 0, 320, 120), QStringLiteral("OrderWStepView3_CVCIntro.png"));
    return {view};
}

bool isTallScreen()
{
    return UIScreen::mainScreen()->isTallScreen();
}
} // namespace

OrderWStepView3_CVCIntro::OrderWStepView3_CVCIntro(QWidget* parent)
    : QWidget(parent)
{
    // The height that remains if the caption cannot be loaded.
    ViewExt::setFrame(this, QRectF(0, 0, 320, 35));
    addCaptionView();
    addCvcIntroView();
}

// The caller owns the returned object; the other loaded objects are deleted here. An index out of
// range gives null and deletes them all.
QObject* OrderWStepView3_CVCIntro::loadNibNamed(const QString& name, int index)
{
    if (name == kPictureNib && !NibRegistry::hasNib(kPictureNib))
        NibRegistry::registerNib(kPictureNib, buildPicture);
    const QList<QObject*> objects = NibRegistry::loadNibNamed(name);
    QObject* chosen = index >= 0 && index < objects.size() ? objects.at(index) : nullptr;
    for (QObject* object : objects) {
        if (object != chosen)
            delete object;
    }
    return chosen;
}

void OrderWStepView3_CVCIntro::addCaptionView()
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return;
    m_captionView = caption;
    caption->setTitle(QStringLiteral("什么是CVC/CVV2?"));
    caption->addRightControlWithDelegate(this);
    if (caption->rightControl())
        caption->rightControl()->setSelected(true);
    ViewExt::addSubview(this, caption);
    // Taken before the shift for tall screens, so the block's height does not contain it and
    // addCvcIntroView adds it itself.
    ViewExt::setFrame(this, ViewExt::frame(caption));
    if (isTallScreen())
        ViewExt::setY(caption, ViewExt::y(caption) + kTallShift);
}

void OrderWStepView3_CVCIntro::addCvcIntroView()
{
    auto* picture = qobject_cast<QWidget*>(loadNibNamed(kPictureNib, 0));
    if (!picture)
        return;
    m_cvcIntroView = picture;
    ViewExt::addSubview(this, picture);
    // Reads the caption's height, so it must come before the final frame is set. With a 35 high
    // caption the picture covers 35 to 155, or 81 to 201 on a tall screen, which matches kHeight
    // and kTallHeight.
    ViewExt::setY(picture, ViewExt::height(this) + (isTallScreen() ? kTallShift : 0));
    ViewExt::setFrame(this, QRectF(0, 0, 320, isTallScreen() ? kTallHeight : kHeight));
}

qreal OrderWStepView3_CVCIntro::obtainViewHeight() const
{
    return ViewExt::height(this);
}

// The change is relative, so it relies on values that alternate: folding takes 155 to 35, or 201
// to 81 on a tall screen, and unfolding adds the 120 again. Hiding the picture leaves its height
// readable. Without a picture the size stays, yet the delegate is still called.
void OrderWStepView3_CVCIntro::checkedChange(CheckboxView*, bool value)
{
    const QSizeF old = ViewExt::size(this);
    const qreal picture = m_cvcIntroView ? ViewExt::height(m_cvcIntroView) : 0;
    if (m_cvcIntroView)
        m_cvcIntroView->setHidden(!value);
    ViewExt::setHeight(this, old.height() + (value ? picture : -picture));
    if (MVTViewResizeDelegate* delegate = m_viewResizeDelegate.get())
        delegate->didViewResizeWithFlag(m_flag, old, QSizeF(old.width(), ViewExt::height(this)));
}
