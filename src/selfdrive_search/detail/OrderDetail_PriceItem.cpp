#include "selfdrive_search/detail/OrderDetail_PriceItem.h"

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

const QString OrderDetail_PriceItem::kFillerImage = QStringLiteral("Order-Dashed.png");

OrderDetail_PriceItem::OrderDetail_PriceItem(QWidget* parent)
    : StackedView(parent)
{
    resize(kWidth, 0);
}

QString OrderDetail_PriceItem::priceText(const SignedAmount& price)
{
    if (price.isNegative())
        return QStringLiteral("-￥") + price.magnitude().figure();
    return price.magnitude().extraText();
}

void OrderDetail_PriceItem::addPrimaryTitle(const QString& title, const SignedAmount& price)
{
    addWithTitle(title, price, 0);
}

void OrderDetail_PriceItem::addSubTitle(const QString& title, const SignedAmount& price)
{
    addWithTitle(title, price, 1);
}

void OrderDetail_PriceItem::addWithTitle(const QString& title, const SignedAmount& price, int type)
{
    addLine(title, priceText(price), type);
}

void OrderDetail_PriceItem::addLine(const QString& title, const QString& value, int type)
{
    UILabel* titleLabel = makeLabel(title, type);
    if (type == 1)
        titleLabel->move(10, 0);
    layoutLine(titleLabel, makeLabel(value, type));
}

void OrderDetail_PriceItem::addTitle(const QString& title, const QString& string)
{
    layoutLine(makeLabel(title, 0), makeLabel(string, 1));
}

UILabel* OrderDetail_PriceItem::makeLabel(const QString& text, int type)
{
    auto* label = new UILabel;
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(QColor());
    label->setTextColor(type == 0 ? QColor(Qt::black) : QColor(128, 128, 128));
    label->setText(text);
    label->sizeToFit();
    return label;
}

void OrderDetail_PriceItem::layoutLine(UILabel* title, UILabel* value)
{
    const int top = nextTop();
    // A title longer than the room the value leaves (a reply's long date) wraps below its
    // first line rather than running under the amount.
    const int room = kWidth - title->x() - value->width() - 10;
    if (room > 0 && title->width() > room) {
        title->setNumberOfLines(0);
        const QSizeF fitting = title->sizeThatFits(QSizeF(room, 10000));
        title->resize(room, static_cast<int>(std::ceil(fitting.height())));
        // The amount beside the middle of the title, and the next line below both.
        value->resize(value->width(), title->height());
    }
    title->move(title->x(), top);
    value->move(kWidth - value->width(), top);
    auto* filler = new UIImageView(ImageLibrary::imageNamed(kFillerImage));
    filler->setContentMode(UIViewContentModeLeft);
    // A title and a value that leave no gap get no filler rather than one reaching back.
    const int gap = kWidth - title->x() - title->width() - value->width() - 10;
    filler->setGeometry(title->x() + title->width() + 5, top, qMax(0, gap), value->height());
    ViewExt::addSubview(this, title);
    ViewExt::addSubview(this, filler);
    ViewExt::addSubview(this, value);
    sizeToFitWidth(kWidth);
}
