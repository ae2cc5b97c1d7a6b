/*
 * Builds the pick-up and return notices of an overseas order as white boxes, each sized to the
 * text it holds. registerNib files build under nibName, and build then asks noticeText for the
 * wording of one enum value after another. The position in the returned list is therefore the
 * Notice value, so reordering the enum reorders the boxes too.
 */
#include "overseas/OrderWStepView4StaticFile.h"

#include "core/ui/AppPalette.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewExt.h"

#include <cmath>

namespace
{
constexpr qreal kWidth = 300;
constexpr qreal kTextWidth = 280;
constexpr qreal kOrderWStepView4StaticFilePadding = 8;
} // namespace

QString OrderWStepView4StaticFile::noticeText(Notice notice)
{
    switch (notice) {
    case PickUpCt:
        return QStringLiteral("1. 提车时请出示主驾驶员本人的中国驾照原件及驾照翻译件（或国际驾照），以及主驾驶员本人"
                              "名下的国际信用卡，缺一不可。\n"
                              "2. 请打印本订单的确认邮件，提车时交给租车柜台的工作人员。\n"
                              "3. 门店会在您的信用卡上预授权一笔押金，还车无误后解冻。\n"
                              "4. 当地支付的额外服务请在门店以当地货币结算，提车前请核对车辆外观并拍照留存。");
    case Return:
        return QStringLiteral(
            "1. 请按订单约定的时间和门店还车，超时还车或更改还车地点可能会产生额外费用，由门店收取。\n"
            "2. 请按燃油政策加好油后还车，并与工作人员一同检查车辆，保留还车单据。\n"
            "3. 如需延长租期，请提前联系门店，以免影响您的行程！");
    case PickUpTj:
        return QStringLiteral("1. 提车时请出示主驾驶员本人的中国驾照原件、驾照公证件或国际驾照，以及主驾驶员本人名下"
                              "的国际信用卡。\n"
                              "2. 请携带本订单的确认邮件，提车时交给租车柜台的工作人员。\n"
                              "3. 如有异地还车费，将在提车时由门店收取。\n"
                              "4. 门店会在您的信用卡上预授权一笔押金，还车无误后解冻。");
    case PickUpHa:
        return QStringLiteral("1. 提车时请出示主驾驶员本人的中国驾照原件及英文翻译件（或国际驾照），以及主驾驶员本人"
                              "名下的国际信用卡。\n"
                              "2. 请到订单上的取车门店提车，点击地图可查看门店位置。\n"
                              "3. 如您的航班延误，请及时联系门店，以便门店为您保留车辆。\n"
                              "4. 当地支付的额外服务请在门店以当地货币结算。");
    case NoticeCount:
        break;
    }
    // Reached for NoticeCount or a value outside the enum, neither of which build asks for.
    return QString();
}

void OrderWStepView4StaticFile::registerNib()
{
    if (!NibRegistry::hasNib(nibName()))
        NibRegistry::registerNib(nibName(), build);
}

QList<QObject*> OrderWStepView4StaticFile::build(QObject*)
{
    QList<QObject*> notices;
    const QFont font = UIFont::systemFontOfSize(13);
    for (int index = 0; index < NoticeCount; ++index) {
        const QString text = noticeText(static_cast<Notice>(index));
        // Measured with the same font, width and wrapping that the label gets below; if they
        // differed, the box would no longer fit its text. Rounding up keeps the last line whole: a
        // measured 60.2 becomes 61, and with 8 of padding above and below the box is 77 high.
        const qreal height = std::ceil(
            LabelExt::sizeWithFont(text, font, QSizeF(kTextWidth, 1000), UILineBreakModeCharacterWrap).height());
        auto* notice = new QWidget;
        // Every box starts at y 0, so they lie over one another until they are placed.
        ViewExt::setFrame(notice, QRectF(10, 0, kWidth, height + 2 * kOrderWStepView4StaticFilePadding));
        ViewExt::setBackgroundColor(notice, Qt::white);
        ViewExt::strokeWithWidthWithColor(notice, 1, QColor(221, 221, 221));
        auto* label = new UILabel(notice);
        ViewExt::setFrame(label, QRectF(10, kOrderWStepView4StaticFilePadding, kTextWidth, height));
        label->setFont(font);
        label->setTextColor(AppPalette::darkText());
        // Zero lifts the limit on lines, so the label can use the whole measured height.
        label->setNumberOfLines(0);
        label->setLineBreakMode(UILineBreakModeCharacterWrap);
        label->setText(text);
        notices.append(notice);
    }
    return notices;
}
