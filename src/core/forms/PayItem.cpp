/*
 * Runs one option line of an order form, from the tap to the owner's callback. A tap reaches
 * onClick, which flips the tick, opens the wheel or pushes a text screen, depending on the style;
 * each of these ends in setValueWithCallBack, which stores and shows the value before the owner
 * hears of it. One integer holds the state for all styles: 0 is not chosen, and 1 or more is a
 * tick, a number of pieces or the index of an alternative. Values set by the owner go through
 * setValue and stay silent.
 */
#include "core/forms/PayItem.h"

#include "core/app/MVTAppDelegate.h"
#include "core/forms/LineInputController.h"
#include "core/foundation/Amount.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/AmountLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kPayItemNibName = QStringLiteral("PayItem");
const QString kNotNeeded = QStringLiteral("不需要");

// The extras the overseas partners carry under these ids come with no text of their own.
QString fixedExplanation(int code)
{
    // An id without a fixed text yields a null string, and showDetail relies on that to tell
    // "nothing fixed" from a text and keep the one set by the owner.
    switch (code) {
    case 52:
        return QStringLiteral("取消免责保护：是租车公司的一种可自选的增值服务，对客户临时取消租车服务预订的一种免责保障"
                              "。通常情况下，客户取消"
                              "订单需提前24小时，则不收取任何手续费。如未按时取消订单需向租车公司支付一订金额的手续费。"
                              "但如客户购买了取消免责"
                              "保护服务，则可免除订单取消手续费。");
    case 53:
        return QStringLiteral(
            "不计免赔险（SDEW），又叫“标准自付额免责险”或“自车辆损害补偿制度”，为可自选购买的保险。\n\n"
            "购买此险后，租车期间如发生事故造成车辆损坏，客户按规定先行支付的自付额可获得退还，无需自行承担。\n\n"
            "自付额是车辆损坏时客户需自行承担的最高金额，根据车型不同，通常约为300至2500欧元。\n\n"
            "未购买此险时，损失在自付额以内的部分由客户自行承担；超出自付额的部分由租车公司的保险承担。\n\n"
            "举例：某车型的自付额为800欧元，事故维修费用为2000欧元。未购买此险时，客户承担800欧元，其余1200欧元由保险公"
            "司"
            "承担；购买此险后，这800欧元也无需客户承担。\n\n"
            "如在取车时购买此险，即可享受全额保障，车辆损坏时客户无需承担任何自付额。");
    case 739282321:
        return QStringLiteral("车辆碰撞险补充保障，又称“Damage Excess "
                              "Refund”，由第三方保险公司提供保障。租车期间如发生事故，客户先向租车公司"
                              "支付自付额，之后凭事故证明及付款凭证向第三方保险公司申请退还。\n\n"
                              "已购买此保障的客户，取车时请勿在柜台重复购买同类保障，以免重复付费。\n\n"
                              "自付额根据车型不同，通常约为500至3000美元。举例：自付额为1000美元，维修费用为2000美元，"
                              "客户先向租车公司支付"
                              "1000美元，之后可向保险公司申请退还这1000美元。\n\n"
                              "以下情况不在保障范围内：因驾驶员过错造成的损失；各类手续费及税费；玻璃、车轮、轮胎、车顶"
                              "及车底的损坏；个人物品"
                              "的损失；路桥通行费；在非铺装道路行驶造成的损坏。");
    default:
        return QString();
    }
}

// Shared by the builder and hidePriceLabel, which returns the title to this width when the price
// is shown again.
constexpr int kPayItemTitleWidth = 140;

// The interface file: a 300 x 40 white line, the tick box (or the count in a small box) at
// the left, the title, the price at the right and the round explanation button at the end;
// a control under the buttons takes taps anywhere else on the line.
QList<QObject*> buildPayItemFile(QObject*)
{
    auto* item = new PayItem;
    item->resize(300, 40);
    ViewExt::setBackgroundColor(item, Qt::white);

    auto* title = new UILabel(item);
    title->setGeometry(38, 0, kPayItemTitleWidth, 40);
    title->setFont(UIFont::systemFontOfSize(15));
    item->setLblTitle(title);
    auto* price = new UILabel(item);
    price->setGeometry(150, 0, 112, 40);
    price->setFont(UIFont::systemFontOfSize(15));
    price->setTextColor(QColor(255, 102, 0));
    price->setTextAlignment(UITextAlignmentRight);
    item->setLblPrice(AmountLabel::showWhole(price));
    auto* count = new UILabel(item);
    count->setGeometry(7, 8, 24, 24);
    count->setFont(UIFont::boldSystemFontOfSize(14));
    count->setTextColor(QColor(255, 102, 0));
    count->setTextAlignment(UITextAlignmentCenter);
    count->hide();
    ViewExt::strokeWithWidthWithColorWithRadius(count, 1, QColor(255, 153, 51), 3);
    item->setLblValue(count);
    auto* rule = new QWidget(item);
    rule->setGeometry(0, 39, 300, 1);
    ViewExt::setBackgroundColor(rule, QColor(224, 224, 224));

    // Made before the two buttons on purpose: later siblings lie on top in Qt, so the buttons get
    // their own taps and this control gets the rest. Created after them, it would swallow the taps
    // on the explanation button.
    auto* cover = new UIControl(item);
    cover->setGeometry(0, 0, 300, 40);
    item->setControlClick(cover);
    auto* check = new UIButton(item);
    check->setGeometry(8, 9, 22, 22);
    check->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    check->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    item->setBtnCheck(check);
    auto* detail = new UIButton(item);
    detail->setGeometry(270, 10, 20, 20);
    detail->setTitle(QStringLiteral("?"), UIControlStateNormal);
    detail->setTitleColor(QColor(0, 122, 204), UIControlStateNormal);
    detail->setFont(UIFont::boldSystemFontOfSize(13));
    ViewExt::strokeWithWidthWithColorWithRadius(detail, 1, QColor(0, 122, 204), 10);
    detail->hide();
    item->setBtnDetail(detail);

    // All three controls report to the same handler, which tells them apart by the sender.
    for (UIControl* control : QList<UIControl*>{cover, check, detail}) {
        control->addTarget(
            item, [item](UIControl* sender) { item->onClick(sender); }, UIControl::TouchUpInside);
    }
    return {item};
}
} // namespace

PayItem::PayItem(QWidget* parent)
    : QWidget(parent)
{
}

PayItem::~PayItem()
{
    // The sheet and its wheel hold plain references back to this row, so these are cleared before
    // the sheet is deleted. The guarded pointer is null if the sheet has already gone, which makes
    // a second delete impossible.
    if (m_sheetPicker) {
        m_sheetPicker->setTarget(nullptr);
        if (UIPickerView* wheel = m_sheetPicker->picker()) {
            wheel->setDelegate(nullptr);
            wheel->setDataSource(nullptr);
        }
        delete m_sheetPicker.data();
    }
}

PayItem* PayItem::loadFromNib()
{
    if (!NibRegistry::hasNib(kPayItemNibName))
        NibRegistry::registerNib(kPayItemNibName, buildPayItemFile);
    PayItem* item = NibRegistry::firstObjectOfType<PayItem>(kPayItemNibName);
    // The wheel sheet is made only here. A row constructed directly has none: setCount then just
    // stores its number and showPickerView returns at once.
    if (item)
        item->makeSheetPicker();
    return item;
}

void PayItem::makeSheetPicker()
{
    // Confirming the sheet leads to actionSheetDone; the second action is left empty, so this row
    // does nothing on it. The row also serves as the wheel's delegate and data source, so the
    // titles and the number of rows come from the methods at the end.
    auto* sheet = new ActionSheetPicker(
        QString(), this, [this](ActionSheetPicker* picker) { actionSheetDone(picker); }, ActionSheetPicker::Action());
    sheet->picker()->setDelegate(this);
    sheet->picker()->setDataSource(this);
    m_sheetPicker = sheet;
}

void PayItem::setTitle(const QString& title)
{
    if (m_lblTitle)
        m_lblTitle->setText(title);
}

void PayItem::setStyle(int style)
{
    m_style = style;
    // Shows the current value again, because the style decides whether the count box or the tick
    // button is visible.
    setValue(m_value);
}

void PayItem::setValue(int value)
{
    // The value is stored as given, without a range check. With style 2, a value of 3 shows "3" in
    // the box and 0 leaves the box empty; in the other styles any value from 1 up selects the
    // tick. The price is bold while the row is chosen.
    m_value = value;
    const bool chosen = value >= 1;
    if (m_lblTitle)
        m_lblTitle->setTextColor(Qt::black);
    if (m_lblPrice)
        m_lblPrice->setFont(chosen ? UIFont::boldSystemFontOfSize(15) : UIFont::systemFontOfSize(15));
    const bool counted = m_style == StyleCount;
    // A count row shows its number in the box where the others show the tick.
    if (m_lblValue) {
        m_lblValue->setVisible(counted);
        if (counted)
            m_lblValue->setText(chosen ? QString::number(value) : QString());
    }
    if (m_btnCheck) {
        m_btnCheck->setVisible(!counted);
        if (!counted)
            m_btnCheck->setSelected(chosen);
    }
}

void PayItem::setCheck(bool check)
{
    setValue(check ? 1 : 0);
}

void PayItem::setValueWithCallBack(int value)
{
    // The new value is in place before the callback, so an owner that recomputes its total reads
    // the current state. Both an owner and a selector are needed; once the owner is destroyed its
    // guarded pointer is null and nothing is called.
    setValue(value);
    if (m_owner && m_selector)
        m_selector(this);
}

void PayItem::setCount(int count)
{
    // This is the number of wheel rows, with "不需要" included, and not the largest number of pieces:
    // a count of 4 offers "不需要" and 1 to 3 pieces.
    m_count = count;
    if (m_sheetPicker && m_sheetPicker->picker())
        m_sheetPicker->picker()->reloadAllComponents();
}

void PayItem::setPrice(const Amount& price)
{
    m_price = price;
    renewPrice();
}

void PayItem::setCurrency(const QString& currency)
{
    m_currency = currency;
    renewPrice();
}

void PayItem::setUnits(const QString& units)
{
    m_units = units;
    renewPrice();
}

// Price, currency and units may be set in any order, since each setter composes the whole text
// again. 5000 fen with "￥" and "天" gives "￥ 50/天", and without units "￥ 50".
void PayItem::renewPrice()
{
    if (!m_lblPrice)
        return;
    // Free only for a real 0; what is no price waits to be confirmed.
    if (!m_price.isPrice())
        m_lblPrice->setText(m_price.extraText());
    else if (!m_units.isEmpty())
        m_lblPrice->setText(QStringLiteral("%1 %2/%3").arg(m_currency, m_price.figure(), m_units));
    else
        m_lblPrice->setText(QStringLiteral("%1 %2").arg(m_currency, m_price.figure()));
}

void PayItem::hidePriceLabel(bool hide)
{
    if (!m_lblPrice)
        return;
    // With the built geometry the price ends at 150 + 112 = 262 and the title starts at 38, so the
    // title grows from 140 to 224. The + 1 is needed because QRect::right() is the last pixel
    // inside.
    m_lblPrice->setHidden(hide);
    // Without a price the title has the line up to the price's end: an option's longer text
    // would otherwise be cut with room beside it.
    if (m_lblTitle)
        m_lblTitle->resize(
            hide ? m_lblPrice->geometry().right() + 1 - m_lblTitle->x() : kPayItemTitleWidth, m_lblTitle->height());
}

void PayItem::setDetail(int detail)
{
    m_detail = detail;
    if (m_btnDetail)
        m_btnDetail->setHidden(detail < 1);
}

void PayItem::setFields(const QVariantList& fields)
{
    m_fields.clear();
    if (!fields.isEmpty()) {
        // The extra entry in front makes index 0 mean "not chosen", in line with the value. The
        // given alternatives move up by one: two of them make three wheel rows, and value 1 is the
        // first one given.
        m_fields << QVariantMap{{kNotNeeded, QVariant()}};
        m_fields << fields;
    }
    setCount(static_cast<int>(m_fields.size()));
}

QString PayItem::obtainFieldKey(int index) const
{
    if (index < 0 || index >= m_fields.size())
        return QString();
    // Each field is a map of which only the first entry is read: its key is the name on the wheel,
    // its value what the owner gets. An entry that is no map converts to an empty one, and
    // firstKey() must not be called on that.
    const QVariantMap field = m_fields.at(index).toMap();
    return field.isEmpty() ? QString() : field.firstKey();
}

QVariant PayItem::obtainFieldValue(int index) const
{
    if (index < 0 || index >= m_fields.size())
        return QVariant();
    const QVariantMap field = m_fields.at(index).toMap();
    return field.isEmpty() ? QVariant() : field.first();
}

void PayItem::showPickerView()
{
    if (!m_sheetPicker)
        return;
    if (UIPickerView* wheel = m_sheetPicker->picker())
        wheel->reloadAllComponents();
    // The sheet covers the form: its title says which extra the count is for.
    m_sheetPicker->setTitle(m_lblTitle ? m_lblTitle->text() : QString());
    m_sheetPicker->show();
}

void PayItem::obtainUserInput()
{
    auto* application = MVTAppDelegate::delegateFromApplication();
    UINavigationController* navigation = application ? application->navigationController() : nullptr;
    // Without an application stack, the stack of the screen that holds the row.
    if (!navigation) {
        UIViewController* screen = UIViewController::viewControllerForView(this);
        navigation = screen ? screen->navigationController() : nullptr;
    }
    // Leaving before the input screen is created means that no screen is left over when there is
    // no stack to push it on.
    if (!navigation)
        return;
    auto* input = new LineInputController;
    ViewControllerExt::setTitle(input, m_lblTitle ? m_lblTitle->text() : QString());
    input->setHint(m_hint);
    input->setTip(m_tip);
    // The last text is offered again, also after the row was unticked, because unticking does not
    // clear it.
    input->setText(m_text);
    input->setKeyboardType(m_keyboardType);
    input->setTarget(this);
    input->setSelector([this](const QString& text) { inputDone(text); });
    navigation->pushViewController(input, true);
}

void PayItem::showDetail()
{
    const QString fixed = fixedExplanation(m_detail);
    // A fixed text replaces the stored one for good, so detailMes() returns it from then on.
    if (!fixed.isNull())
        m_detailMes = fixed;
    ViewControllerExt::alertTitle(nullptr, m_lblTitle ? m_lblTitle->text() : QString(), m_detailMes);
}

void PayItem::onClick(QObject* sender)
{
    if (sender && sender == m_btnDetail) {
        showDetail();
        return;
    }
    // The tick is read from the button, which setValue keeps in step with the value. In style 3 a
    // tap on a ticked row clears it at once, and only an unticked row opens the text screen. A
    // style outside the four ignores the tap.
    const bool ticked = m_btnCheck && m_btnCheck->isSelected();
    switch (m_style) {
    case StyleCheck:
        setValueWithCallBack(ticked ? 0 : 1);
        break;
    case StyleCount:
    case StyleFields:
        showPickerView();
        break;
    case StyleInput:
        if (ticked)
            setValueWithCallBack(0);
        else
            obtainUserInput();
        break;
    default:
        break;
    }
}

void PayItem::actionSheetDone(ActionSheetPicker* sheet)
{
    const int row = sheet && sheet->picker() ? sheet->picker()->selectedRowInComponent(0) : -1;
    // A wheel without rows has nothing to choose; the row keeps its state.
    if (row < 0)
        return;
    // The row index is the value itself: row 0, "不需要", clears the choice and row 2 means two
    // pieces or the second alternative.
    setValueWithCallBack(row);
}

void PayItem::inputDone(const QString& text)
{
    // Stored before the callback, so the owner can read the text when it is told of the change.
    m_text = text;
    const bool ticked = m_btnCheck && m_btnCheck->isSelected();
    // A blank text is no entry: the row stays (or becomes) unchosen.
    setValueWithCallBack(!ticked && !text.trimmed().isEmpty() ? 1 : 0);
}

int PayItem::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int PayItem::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // A negative count gives an empty wheel.
    return qMax(0, m_count);
}

QString PayItem::pickerViewTitleForRowForComponent(UIPickerView*, int row, int)
{
    if (m_style == StyleFields)
        return obtainFieldKey(row);
    return row == 0 ? kNotNeeded : QStringLiteral("预定%1个").arg(row);
}
