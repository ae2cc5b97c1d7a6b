/*
 * Builds in code the view tree that the order forms share: a car header, a scroll view for the
 * sections and a bottom bar with the price and two buttons. registerNib files the build function
 * under kName; each call of build makes a new tree and, when the owner is an OrderFormController,
 * hands it the pieces through setOutlets. The frames are laid out for a canvas of 320 by 416
 * points.
 */
#include "selfdrive_booking/OrderFormInterface.h"

#include "core/ui/AmountLabel.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/OrderFormController.h"

const QString OrderFormInterface::kName = QStringLiteral("OrderFormController");

namespace
{
// With the header's 100 and the bar's 50 taken off, the scroll view gets 416 - 100 - 50 = 266
// points, and the bar starts at 366.
constexpr int kViewHeight = 416;

// The image is a base name: "Common-CommitBtn" loads Common-CommitBtn.png for the normal state and
// Common-CommitBtnClick.png for the pressed one, so both must exist under that pattern.
UIButton* barButton(QWidget* bar, const QRect& frame, const QString& title, const QString& image, int tag)
{
    auto* button = new UIButton(bar);
    button->setGeometry(frame);
    button->setBackgroundImage(
        ImageLibrary::imageNamed(image + QStringLiteral(".png")), UIControlStateNormal, UIEdgeInsets{8, 8, 8, 8});
    button->setBackgroundImage(ImageLibrary::imageNamed(image + QStringLiteral("Click.png")), UIControlStateHighlighted,
        UIEdgeInsets{8, 8, 8, 8});
    button->setTitle(title, UIControlStateNormal);
    ViewExt::setTag(button, tag);
    return button;
}

// The root has no parent, so whoever takes the returned list has to own it; deleting it deletes
// the rest, which are all its descendants.
QList<QObject*> build(QObject* owner)
{
    auto* view = new QWidget;
    view->resize(320, kViewHeight);
    ViewExt::setBackgroundColor(view, AppPalette::pageGrey());

    // Made before the header and the bar, so these siblings lie above it wherever they overlap.
    auto* scroll = new UIScrollView(view);
    scroll->setGeometry(0, OrderFormInterface::kHeaderHeight, 320,
        kViewHeight - OrderFormInterface::kHeaderHeight - OrderFormInterface::kBottomHeight);
    scroll->setContentSize(QSizeF(320, 0));

    auto* header = new QWidget(view);
    header->setGeometry(0, 0, 320, OrderFormInterface::kHeaderHeight);
    ViewExt::setBackgroundColor(header, Qt::white);
    auto* picture = new UIImageView(header);
    picture->setGeometry(10, 10, 120, 80);
    const auto label = [header](const QRect& frame, const QFont& font, const QColor& colour) {
        return InterfaceParts::label(header, frame, font, colour);
    };
    UILabel* name = label(QRect(140, 8, 170, 20), UIFont::boldSystemFontOfSize(15), AppPalette::darkText());
    UILabel* brand = label(QRect(140, 30, 80, 16), UIFont::systemFontOfSize(12), QColor(110, 110, 110));
    UILabel* company = label(QRect(220, 30, 90, 16), UIFont::systemFontOfSize(12), QColor(110, 110, 110));
    UILabel* days = label(QRect(140, 50, 80, 16), UIFont::systemFontOfSize(12), QColor(110, 110, 110));
    label(QRect(220, 50, 40, 16), UIFont::systemFontOfSize(12), QColor(110, 110, 110))->setText(QStringLiteral("押金"));
    // The amount starts at 255, inside the caption's frame of 220 to 260, so a longer caption
    // would run into it.
    UILabel* foregift
        = AmountLabel::showWhole(label(QRect(255, 50, 55, 16), UIFont::systemFontOfSize(12), QColor(110, 110, 110)));
    label(QRect(140, 70, 40, 20), UIFont::systemFontOfSize(13), AppPalette::darkText())
        ->setText(QStringLiteral("总价"));
    UILabel* rentCost
        = AmountLabel::showWhole(label(QRect(175, 70, 135, 20), UIFont::boldSystemFontOfSize(16), QColor(255, 128, 0)));

    auto* bottom = new QWidget(view);
    bottom->setGeometry(0, kViewHeight - OrderFormInterface::kBottomHeight, 320, OrderFormInterface::kBottomHeight);
    ViewExt::setBackgroundColor(bottom, QColor(51, 51, 51));
    InterfaceParts::label(bottom, QRect(10, 15, 40, 20), UIFont::systemFontOfSize(13), Qt::white)
        ->setText(QStringLiteral("总价"));
    UILabel* bottomPrice = AmountLabel::showWhole(
        InterfaceParts::label(bottom, QRect(45, 13, 100, 24), UIFont::boldSystemFontOfSize(18), QColor(255, 128, 0)));
    UIButton* pictures = barButton(bottom, QRect(150, 8, 70, 34), QStringLiteral("车型图片"),
        QStringLiteral("Common-CommitBtn"), OrderFormController::kPicturesTag);
    UIButton* book = barButton(bottom, QRect(228, 8, 82, 34), QStringLiteral("提交订单"),
        QStringLiteral("Common-CommitBtn"), OrderFormController::kBookTag);

    // The values must follow the field order of Outlets. Neighbours share types, so swapping book
    // and pictures would still compile and connect the wrong button. For another kind of owner the
    // cast gives null and the tree is returned unconnected.
    if (auto* form = qobject_cast<OrderFormController*>(owner)) {
        form->setOutlets({header, name, brand, company, days, foregift, rentCost, picture, scroll, bottom, bottomPrice,
            book, pictures});
    }
    return {view};
}
} // namespace

void OrderFormInterface::registerNib()
{
    // A repeated call keeps the builder registered first.
    if (!NibRegistry::hasNib(kName))
        NibRegistry::registerNib(kName, build);
}
