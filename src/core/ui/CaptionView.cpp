/*
 * Builds a caption bar in code, registered under an interface file's name, and adds optional
 * controls to it. The builder hands the caption its label and icon slot, which the title and icon
 * methods then work on. The left and right controls are checkbox views made on request and given
 * the caller's delegate.
 */
#include "core/ui/CaptionView.h"

#include "core/ui/AppPalette.h"
#include "core/ui/CheckboxView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kCaptionViewNibName = QStringLiteral("CaptionView");

// The interface file: a 320 x 35 bar with the title and an empty icon slot at the left.
QList<QObject*> buildCaptionFile(QObject*)
{
    auto* caption = new CaptionView;
    caption->resize(320, 35);
    ViewExt::setBackgroundColor(caption, QColor(238, 238, 238));
    // The slot has no image yet, so the label below starts at the same x of 10; addLeftWithIcon
    // moves it aside.
    auto* icon = new UIImageView(caption);
    icon->setGeometry(10, 9, 17, 17);
    caption->setIconImgView(icon);
    auto* label = new UILabel(caption);
    label->setGeometry(10, 0, 220, 35);
    label->setFont(UIFont::boldSystemFontOfSize(15));
    label->setTextColor(AppPalette::darkText());
    caption->setLabel(label);
    auto* rule = new QWidget(caption);
    rule->setGeometry(0, 34, 320, 1);
    ViewExt::setBackgroundColor(rule, QColor(214, 214, 214));
    return {caption};
}
} // namespace

// A caption made directly has no label or icon slot until they are set, and setTitle does nothing
// without a label.
CaptionView::CaptionView(QWidget* parent)
    : QWidget(parent)
{
}

CaptionView* CaptionView::loadFromNib()
{
    // A builder already registered under this name is kept.
    if (!NibRegistry::hasNib(kCaptionViewNibName))
        NibRegistry::registerNib(kCaptionViewNibName, buildCaptionFile);
    return NibRegistry::firstObjectOfType<CaptionView>(kCaptionViewNibName);
}

void CaptionView::setTitle(const QString& title)
{
    if (m_label)
        m_label->setText(title);
}

void CaptionView::addLeftControlWithDelegate(CheckboxDelegate* delegate)
{
    auto* box = new CheckboxView(QRectF(10, 0, 0, 0), QStringLiteral("已阅读并接受此服务条款"), 5, 1, delegate, this);
    // The box starts with no size, so it must be fitted before it is centred.
    box->sizeToFit();
    box->makeSelfClickable();
    ViewExt::setCenterY(box, height() / 2.0);
    box->show();
    m_leftControl = box;
}

void CaptionView::addRightControlWithDelegate(CheckboxDelegate* delegate)
{
    auto* box = new CheckboxView(QRectF(0, 0, 50, 35), QString(), 3, 2, delegate, this);
    UIButton* arrow = box->button();
    arrow->resize(17, 15);
    arrow->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_down.png")), UIControlStateNormal);
    arrow->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("arrows_orange_up.png")), UIControlStateSelected);
    box->setTitleForState(QStringLiteral("点击展开"), false);
    box->setTitleForState(QStringLiteral("点击收起"), true);
    box->sizeToFit();
    box->makeSelfClickable();
    box->label()->setTextColor(QColor(53, 53, 53));
    box->label()->setShadowColor(Qt::white);
    box->label()->setShadowOffset(QSizeF(1, 1));
    // Needs the fitted width: in a caption 320 wide, a box 80 wide goes to x 230, which leaves 10
    // at the right.
    ViewExt::setX(box, width() - 10 - box->width());
    ViewExt::setCenterY(box, height() / 2.0);
    box->show();
    m_rightControl = box;
}

void CaptionView::addLeftWithIcon()
{
    const QRectF frame = m_iconImgView ? ViewExt::frame(m_iconImgView) : QRectF();
    auto* icon = new UIImageView(this);
    icon->setImage(ImageLibrary::imageNamed(QStringLiteral("supplier.png")));
    ViewExt::setFrame(icon, frame);
    icon->show();
    // With the built slot at x 10 and 17 high, the label moves from 10 to 37, which is 10 past the
    // icon's right edge at 27. Without a slot the frame is empty and the label stays. A second
    // call would move it again.
    if (m_label)
        ViewExt::setX(m_label, ViewExt::x(m_label) + frame.x() + frame.height());
    m_iconImgView = icon;
}
