/*
 * Lays out a credit card form and carries what the user enters into a CreditCardInfo record. The
 * form is built in code and registered as a nib on first use; creditCardInfoView() loads it and
 * clears the expiry. Typed text reaches the record when editing of a field ends, matched by the
 * field's tag. Card type and bank share one kind of list sheet whose content depends on
 * m_isSelectCreditCard, while the expiry has its own sheet, made once with the block. The Done
 * handlers write the record and its label together, so a change to one needs the other.
 */
#include "overseas/OrderWStepView3_CreditCardInfo.h"

#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "core/ui/KeyboardToolbar.h"
#include "overseas/OrderWFormRows.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView3CreditCardInfoNibName = QStringLiteral("OrderWStepView3_CreditCard");
constexpr qreal kRow = OrderWFormRows::kRowHeight;
constexpr qreal kFormTop = 30;

// A caption of its own view, so the site rule can move it.
QWidget* caption(QWidget* form, qreal y, const QString& text)
{
    return InterfaceParts::label(form, QRectF(12, y, OrderWFormRows::kCaptionWidth, kRow), UIFont::systemFontOfSize(15),
        QColor(136, 136, 136), UITextAlignmentLeft, text);
}

// The tag is what textFieldDidEndEditing uses to pick the record's setter, so it must match a case
// there. The width leaves 12 free at the right: the field ends at 300 - 12 = 288.
UITextField* field(QWidget* form, qreal y, const QString& placeholder, int tag, OrderWStepView3_CreditCardInfo* block)
{
    UITextField* text = InterfaceParts::field(form,
        QRectF(12 + OrderWFormRows::kCaptionWidth, y + 7, 300 - 24 - OrderWFormRows::kCaptionWidth, 30), placeholder);
    ViewExt::setTag(text, tag);
    text->setDelegate(block);
    return text;
}

QWidget* line(QWidget* form, qreal y)
{
    return InterfaceParts::line(form, QRectF(0, y, 300, 1), AppPalette::lineGrey());
}

// A row that opens a sheet: a clear button over the whole row.
void choiceButton(QWidget* row, OrderWStepView3_CreditCardInfo* block, void (OrderWStepView3_CreditCardInfo::*action)())
{
    // The button copies the row's size at this moment, so the row needs its final frame before
    // this call.
    UIButton* button = InterfaceParts::button(
        row, QRectF(QPointF(), ViewExt::size(row)), block, [block, action] { (block->*action)(); });
    // Goes beneath the caption and value labels, which were created earlier and would otherwise
    // lie under it.
    button->lower();
}

// The interface file: the heading with the two card marks, then in the bordered form the card
// type, holder, number, expiry, bank and CVC rows with their rules.
QList<QObject*> orderWStepView3CreditCardInfoBuildFile(QObject*)
{
    using Block = OrderWStepView3_CreditCardInfo;
    // Made without a parent, so the block belongs to whoever receives the returned list.
    auto* block = new Block;
    OrderWFormRows::heading(block, QRectF(12, 0, 180, kFormTop), QStringLiteral("信用卡信息"));
    block->cardImg = InterfaceParts::image(block, QRectF(222, 4, 40, 25), QStringLiteral("card_visa.png"));
    block->cardImg1 = InterfaceParts::image(block, QRectF(268, 4, 40, 25), QStringLiteral("card_master.png"));
    QWidget* form = OrderWFormRows::form(block, QRectF(10, kFormTop, 300, 6 * kRow));
    block->formView = form;
    const QFont value = UIFont::systemFontOfSize(15);
    const QColor dark = AppPalette::darkText();
    const qreal valueX = 12 + OrderWFormRows::kCaptionWidth;

    QWidget* typeRow = OrderWFormRows::form(form, QRectF(0, 0, 300, kRow));
    block->form1View = typeRow;
    caption(typeRow, 0, QStringLiteral("信用卡类型"));
    block->lblVisa = InterfaceParts::label(
        typeRow, QRectF(valueX, 0, 180, kRow), value, dark, UITextAlignmentLeft, QStringLiteral("Visa"));
    choiceButton(typeRow, block, &Block::actionbtnVisa);
    block->line0 = line(form, kRow - 1);

    block->cardName = caption(form, kRow, QStringLiteral("持卡人"));
    block->cardholderTF = field(form, kRow, QStringLiteral("与信用卡上一致的拼音"), 1, block);
    block->line1 = line(form, 2 * kRow - 1);
    block->cardNo = caption(form, 2 * kRow, QStringLiteral("卡号"));
    block->cardNoTF = field(form, 2 * kRow, QStringLiteral("信用卡卡号"), 2, block);
    block->cardNoTF->setKeyboardType(UIKeyboardTypeNumberPad);
    block->line2 = line(form, 3 * kRow - 1);

    QWidget* expiryRow = new QWidget(form);
    ViewExt::setFrame(expiryRow, QRectF(0, 3 * kRow, 300, kRow));
    block->expiry = expiryRow;
    caption(expiryRow, 0, QStringLiteral("有效期"));
    // Year, 年, month and 月 stand side by side at offsets 0, 50, 76 and 102 from valueX.
    // displayExpiryYear changes the year label's width, so these numbers and the ones there belong
    // together.
    block->expiryYearLabel = InterfaceParts::label(expiryRow, QRectF(valueX, 0, 50, kRow), value, dark);
    block->expiryYearUnit = InterfaceParts::label(
        expiryRow, QRectF(valueX + 50, 0, 20, kRow), value, dark, UITextAlignmentLeft, QStringLiteral("年"));
    block->expiryMonthLabel = InterfaceParts::label(expiryRow, QRectF(valueX + 76, 0, 26, kRow), value, dark);
    block->expiryMonthUnit = InterfaceParts::label(
        expiryRow, QRectF(valueX + 102, 0, 20, kRow), value, dark, UITextAlignmentLeft, QStringLiteral("月"));
    choiceButton(expiryRow, block, &Block::actionSelectExpiryDate);

    QWidget* bankRow = OrderWFormRows::form(form, QRectF(0, 4 * kRow, 300, kRow));
    block->form2View = bankRow;
    // The rule between the expiry and bank rows. As a child of the bank row it moves and hides
    // with that row, unlike line0 to line3, which are children of the form.
    InterfaceParts::line(bankRow, QRectF(0, 0, 300, 1), AppPalette::lineGrey());
    caption(bankRow, 0, QStringLiteral("发卡行"));
    block->bankNameLbl = InterfaceParts::label(
        bankRow, QRectF(valueX, 0, 190, kRow), value, dark, UITextAlignmentLeft, Block::noBankText());
    choiceButton(bankRow, block, &Block::actionbtnBankName);
    block->line3 = line(form, 5 * kRow - 1);

    block->lbCvc = caption(form, 5 * kRow, QStringLiteral("CVC"));
    block->cvcTF = field(form, 5 * kRow, QStringLiteral("卡背面末三位"), 3, block);
    block->cvcTF->setKeyboardType(UIKeyboardTypeNumberPad);
    // The code is typed like a password, never shown on screen.
    block->cvcTF->setSecureTextEntry(true);
    // The block ends 10 below the form, at 30 + 6 * kRow + 10, and obtainViewHeight() reports this
    // height unless the view is resized.
    ViewExt::setFrame(block, QRectF(0, 0, 320, ViewExt::maxY(form) + 10));
    return {block};
}
} // namespace

const QStringList& OrderWStepView3_CreditCardInfo::bankNames()
{
    // 其他 must stay last: actionBankSheetDone takes the final index, 14 with these 15 names, as the
    // request to type a name. Rows of the wheel are indexes into this list.
    static const QStringList names{QStringLiteral("招商银行"), QStringLiteral("中国建设银行"),
        QStringLiteral("中国工商银行"), QStringLiteral("交通银行"), QStringLiteral("中国银行"),
        QStringLiteral("中国农业银行"), QStringLiteral("广发银行"), QStringLiteral("中信银行"),
        QStringLiteral("兴业银行"), QStringLiteral("中国民生银行"), QStringLiteral("平安银行"),
        QStringLiteral("浦发银行"), QStringLiteral("中国光大银行"), QStringLiteral("华夏银行"), QStringLiteral("其他")};
    return names;
}

OrderWStepView3_CreditCardInfo::OrderWStepView3_CreditCardInfo(QWidget* parent)
    : QWidget(parent)
    , m_creditCardInfo(std::make_unique<CreditCardInfo>())
{
    // Made once and reused for each opening, unlike the list sheet. The callback captures this, so
    // the picker must not outlive the block.
    m_timeActionSheetPicker = new TimeActionSheetPicker(
        TimeActionSheetPicker::ExpiryDate, this, [this](ActionSheetPicker* sheet) { actionSheetDone(sheet); },
        TimeActionSheetPicker::Action());
}

OrderWStepView3_CreditCardInfo::~OrderWStepView3_CreditCardInfo()
{
    // The list sheet goes through dropSheet, which also cuts its wheel's links to this object.
    // Deleting the expiry picker does nothing if its QPointer has already become null.
    dropSheet();
    delete m_timeActionSheetPicker;
}

OrderWStepView3_CreditCardInfo* OrderWStepView3_CreditCardInfo::creditCardInfoView()
{
    // The check keeps later calls from registering the nib again.
    if (!NibRegistry::hasNib(kOrderWStepView3CreditCardInfoNibName))
        NibRegistry::registerNib(kOrderWStepView3CreditCardInfoNibName, orderWStepView3CreditCardInfoBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView3_CreditCardInfo>(kOrderWStepView3CreditCardInfoNibName);
    if (!block)
        return nullptr;
    if (block->formView)
        ViewExt::stroke(block->formView);
    // No expiry until the traveller picks one: the check asks for it.
    block->displayExpiryYear(0, 0);
    return block;
}

// The record does the checking, not the widgets. Text still being edited has not reached it, so
// editing has to end before this call.
bool OrderWStepView3_CreditCardInfo::validateInfos()
{
    return m_creditCardInfo->validateInfos();
}

qreal OrderWStepView3_CreditCardInfo::obtainViewHeight() const
{
    return ViewExt::height(this);
}

void OrderWStepView3_CreditCardInfo::displayExpiryYear(int year, int month)
{
    // The record is written first because its hasExpiry() then decides what is shown. Year and
    // month 0 are how creditCardInfoView() asks for the unchosen state.
    m_creditCardInfo->setExpiryYear(year);
    m_creditCardInfo->setExpiryMonth(month);
    const bool chosen = m_creditCardInfo->hasExpiry();
    if (expiryYearLabel) {
        expiryYearLabel->setText(chosen ? m_creditCardInfo->expiryYearString() : QStringLiteral("请选择"));
        expiryYearLabel->setTextColor(chosen ? AppPalette::darkText() : QColor(170, 170, 170));
        // The prompt 请选择 needs more room than a year. At 120 wide the label runs over the places
        // of 年 at 50, the month at 76 and 月 at 102, which is why those are emptied or hidden
        // below.
        ViewExt::setWidth(expiryYearLabel, chosen ? 50 : 120);
    }
    if (expiryMonthLabel)
        expiryMonthLabel->setText(chosen ? m_creditCardInfo->expiryMonthString() : QString());
    for (UILabel* unit : {expiryYearUnit.data(), expiryMonthUnit.data()}) {
        if (unit)
            unit->setHidden(!chosen);
    }
}

void OrderWStepView3_CreditCardInfo::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (!helper)
        return;
    // Added from the top of the form to the bottom; the type, expiry and bank rows have no text
    // field to add.
    helper->addBeListenField(cardholderTF);
    helper->addBeListenField(cardNoTF);
    helper->addBeListenField(cvcTF);
}

void OrderWStepView3_CreditCardInfo::dropSheet()
{
    if (!m_sheetPicker)
        return;
    // Target, delegate and data source are cleared before the delete, so neither the sheet nor its
    // wheel calls back into this block while going away. The QPointer turns null by itself after
    // the delete.
    m_sheetPicker->setTarget(nullptr);
    if (UIPickerView* wheel = m_sheetPicker->picker()) {
        wheel->setDelegate(nullptr);
        wheel->setDataSource(nullptr);
    }
    delete m_sheetPicker.data();
}

void OrderWStepView3_CreditCardInfo::openListSheet(bool creditCards)
{
    // An earlier list sheet has to go first: its wheel reads the same m_isSelectCreditCard and
    // would show the rows of the new list.
    dropSheet();
    const auto done = creditCards ? &OrderWStepView3_CreditCardInfo::actionCardSheetDone
                                  : &OrderWStepView3_CreditCardInfo::actionBankSheetDone;
    auto* sheet = new ActionSheetPicker(
        QString(), this, [this, done](ActionSheetPicker* picked) { (this->*done)(picked); },
        ActionSheetPicker::Action());
    // Set before the wheel gets its delegate and data source, since the row count and the titles
    // are read through this flag.
    m_isSelectCreditCard = creditCards;
    sheet->picker()->setDelegate(this);
    sheet->picker()->setDataSource(this);
    sheet->setTitle(creditCards ? QStringLiteral("信用卡类型") : QStringLiteral("发卡行"));
    m_sheetPicker = sheet;
    sheet->picker()->reloadAllComponents();
    // The wheel starts at row 0 each time, whatever was chosen before, so Done without turning it
    // picks Visa or 招商银行.
    sheet->picker()->selectRow(0, 0, false);
    sheet->show();
}

void OrderWStepView3_CreditCardInfo::actionbtnVisa()
{
    openListSheet(true);
}

void OrderWStepView3_CreditCardInfo::actionbtnBankName()
{
    openListSheet(false);
}

void OrderWStepView3_CreditCardInfo::actionCardSheetDone(ActionSheetPicker* sheet)
{
    // Row 0 is Visa, stored as "1"; another row is Mastercard, stored as "4". The order has to
    // agree with pickerViewTitleForRowForComponent.
    const bool visa = sheet->picker()->selectedRowInComponent(0) == 0;
    if (lblVisa)
        lblVisa->setText(visa ? QStringLiteral("Visa") : QStringLiteral("Mastercard"));
    m_creditCardInfo->setCreditcardtype(visa ? QStringLiteral("1") : QStringLiteral("4"));
}

void OrderWStepView3_CreditCardInfo::actionBankSheetDone(ActionSheetPicker* sheet)
{
    // Clamped so that at() stays in range: with 15 names a row of -1 becomes 0 and a row of 20
    // becomes 14.
    const int row = qBound(0, sheet->picker()->selectedRowInComponent(0), int(bankNames().size()) - 1);
    const QString name = bankNames().at(row);
    if (row == bankNames().size() - 1) {
        // The typed name comes back through alertViewClickedButtonAtIndex, for which this block is
        // passed as the delegate.
        auto* alert = new UIAlertView(QStringLiteral("填写你的发卡行"), QString(), this, QStringLiteral("好"));
        alert->setAlertViewStyle(UIAlertView::StylePlainTextInput);
        alert->show();
        // The record gets an empty name, not the word 其他, while the label shows 其他 until the
        // alert's answer replaces it.
        m_creditCardInfo->setBankName(QString());
    } else {
        m_creditCardInfo->setBankName(name);
    }
    if (bankNameLbl)
        bankNameLbl->setText(name);
}

void OrderWStepView3_CreditCardInfo::alertViewClickedButtonAtIndex(UIAlertView* alertView, int)
{
    UITextField* answer = alertView->textFieldAtIndex(0);
    const QString bank = answer ? answer->text() : QString();
    // The pressed button plays no part. With an empty answer, or no text field, the record's bank
    // is empty and the label returns to the prompt.
    m_creditCardInfo->setBankName(bank.isEmpty() ? QString() : bank);
    if (bankNameLbl)
        bankNameLbl->setText(bank.isEmpty() ? noBankText() : bank);
}

void OrderWStepView3_CreditCardInfo::actionSelectExpiryDate()
{
    // The helper gets the same call as from actionDidDone, before the sheet is shown.
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didDone(m_keyboardToolbarHelper->toolbar());
    if (!m_timeActionSheetPicker)
        return;
    // The wheels open at the expiry shown, this month while none is; a stored year before the
    // wheel's first opens on the first year.
    const bool chosen = m_creditCardInfo->hasExpiry();
    const int year = qMax(m_creditCardInfo->expiryYear(), m_timeActionSheetPicker->currentYear());
    const int month = chosen ? m_creditCardInfo->expiryMonth() : m_creditCardInfo->currentMonth();
    // The month is padded to two digits: year 2031 and month 3 give "2031-03". With nothing
    // stored, year 0 loses to currentYear() in qMax and the month comes from the record's
    // currentMonth().
    m_timeActionSheetPicker->setSelectedExpiryDate(
        QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
    m_timeActionSheetPicker->show();
}

void OrderWStepView3_CreditCardInfo::actionSheetDone(ActionSheetPicker* sheet)
{
    // The callback delivers the base type; a sheet of another class fails the cast and changes
    // nothing.
    if (auto* picker = qobject_cast<TimeActionSheetPicker*>(sheet))
        displayExpiryYear(picker->obtainYear(), picker->obtainMonth());
}

void OrderWStepView3_CreditCardInfo::actionDidNext()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didNext(m_keyboardToolbarHelper->toolbar());
}

void OrderWStepView3_CreditCardInfo::actionDidDone()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didDone(m_keyboardToolbarHelper->toolbar());
}

void OrderWStepView3_CreditCardInfo::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->setCurrentField(textField);
}

void OrderWStepView3_CreditCardInfo::textFieldDidEndEditing(UITextField* textField)
{
    // The builder gave tags 1, 2 and 3 to holder, number and CVC. A field with another tag changes
    // nothing in the record.
    switch (ViewExt::tag(textField)) {
    case 1:
        m_creditCardInfo->setCardholder(textField->text());
        break;
    case 2:
        m_creditCardInfo->setCardNo(textField->text());
        break;
    case 3:
        m_creditCardInfo->setCvc(textField->text());
        break;
    default:
        break;
    }
}

bool OrderWStepView3_CreditCardInfo::textFieldShouldReturn(UITextField* textField)
{
    // CVC is the last text field of the form, so Return finishes there and moves on from the
    // others.
    if (textField == cvcTF)
        actionDidDone();
    else
        actionDidNext();
    return true;
}

int OrderWStepView3_CreditCardInfo::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int OrderWStepView3_CreditCardInfo::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // The 2 stands for Visa and Mastercard and must match the titles given below.
    return m_isSelectCreditCard ? 2 : static_cast<int>(bankNames().size());
}

QString OrderWStepView3_CreditCardInfo::pickerViewTitleForRowForComponent(UIPickerView*, int row, int)
{
    if (m_isSelectCreditCard)
        return row == 0 ? QStringLiteral("Visa") : QStringLiteral("Mastercard");
    // value() returns an empty string for a row outside the list, so a stray row does not fail as
    // it would with at().
    return bankNames().value(row);
}
