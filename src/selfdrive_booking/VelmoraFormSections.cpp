/*
 * Stacks the sections of an order form into its host, from notices and store rows to the renter's
 * details, extra services, invoice, fallback options and pay chooser. The payment settings decide
 * the texts, the option rows and which ways to pay are offered. genSubViews does this once, until
 * release allows another build. Each option row is mapped to its record, and the row's selector
 * writes the user's choice back into that record, while the invoice choice is kept in this object.
 * The host supplies the screen, the stacking and the price display.
 */
#include "selfdrive_booking/VelmoraFormSections.h"

#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/CaptionView.h"
#include "core/ui/InsetsLabel.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/LabelExt.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraFormSectionsHost.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"

namespace
{
// Blank space under the last section. The first build and the later resize of the pay chooser both
// add it, so the form ends the same way in both cases.
constexpr qreal kSectionsContentTail = 20;
const UIEdgeInsets kSectionsRowInsets{10, 10, 0, 0};
const UIEdgeInsets kSectionsTipInsets{5, 10, 0, 0};
const QColor kSectionsImportantColor(255, 80, 65);
const QColor kSectionsImportantBackground(255, 252, 217);
const QColor kSectionsTipColor(109, 109, 109);

// "\n1.a\n\n2.b\n": each text on its own numbered line.
QString numbered(const QStringList& texts)
{
    // An empty list gives an empty string, which the callers test for. The text is filled in by
    // the last arg call, so a percent sign inside it is left as it is.
    QString joined;
    for (int i = 0; i < texts.size(); ++i)
        joined += QStringLiteral("\n%1.%2\n").arg(i + 1).arg(texts.at(i));
    return joined;
}

// Rows are guarded pointers, since a row widget can be deleted while its entry is still in the
// list; such entries are left out and the order is kept.
QList<PayItem*> living(const QList<QPointer<PayItem>>& rows)
{
    QList<PayItem*> items;
    for (const QPointer<PayItem>& item : rows) {
        if (item)
            items.append(item);
    }
    return items;
}
} // namespace

VelmoraFormSections::VelmoraFormSections(VelmoraFormSectionsHost& host, const VelmoraPaySetting& setter)
    : m_host(host)
    , m_setter(setter)
{
}

void VelmoraFormSections::setScrollView(UIScrollView* scrollView)
{
    m_scrollView = scrollView;
}

QList<PayItem*> VelmoraFormSections::vasItems() const
{
    return living(m_vasItems);
}

QList<PayItem*> VelmoraFormSections::spareItems() const
{
    return living(m_spareItems);
}

PayItem* VelmoraFormSections::invoiceItem() const
{
    return m_invoiceItem;
}

UIButton* VelmoraFormSections::applyUserInfoButton() const
{
    return m_applyUserInfoButton;
}

// Creates the chooser on first request and returns the same one after that, so it can be set up
// before its section is stacked.
VelmoraPayMethods* VelmoraFormSections::payMethods()
{
    if (!m_payMethods)
        m_payMethods = new VelmoraPayMethods(m_host.sectionsScreen());
    return m_payMethods;
}

// The order of the calls is the order of the sections on screen. A second call does nothing until
// release has cleared the flag; otherwise every section would be stacked twice.
void VelmoraFormSections::genSubViews()
{
    if (m_didSubviewsLoaded)
        return;
    genImportPrompt(m_setter.notes());
    genStoreSelector();
    genCaptionView(QStringLiteral("温馨提示"));
    genSetterPrompt(m_setter.tips());
    genCaptionView(QStringLiteral("提车人资料"));
    genLabelWithTip(m_setter.userPrompt());
    if (OrderFormController::hasUserLogined())
        genApplyUserInfoButton();
    genInputView();
    genCaptionView(QStringLiteral("增值服务"));
    genSetterVases();
    genCaptionView(QStringLiteral("发票信息"));
    genInvoice();
    genCaptionView(QStringLiteral("无法提供预订车型的处理方式"));
    genLabelWithTip(QStringLiteral("如果无法提供预订车型，我们将按您选择的方式处理并联系您确认："));
    genVelmoraSpares();
    // payMethod is a set of bits. The chooser appears only when the online bit is set, as there is
    // nothing to choose otherwise.
    if (m_setter.payMethod() & VelmoraPaySetting::kOnline)
        genPayMethods();
    // Must come after the last section, because it extends the content height that stacking has
    // reached.
    if (UIScrollView* scroll = m_scrollView) {
        QSizeF content = scroll->contentSize();
        content.setHeight(content.height() + kSectionsContentTail);
        scroll->setContentSize(content);
    }
    m_didSubviewsLoaded = true;
}

void VelmoraFormSections::genCaptionView(const QString& title)
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (!caption)
        return;
    caption->setTitle(title);
    m_host.stackSection(caption);
}

void VelmoraFormSections::genImportPrompt(const QStringList& notes)
{
    // Numbered text starts with a line break, so the heading is followed by a blank line: heading,
    // empty line, "1.a".
    QString text = numbered(notes);
    if (!text.isEmpty())
        text.prepend(QStringLiteral("重要提示:\n"));
    genImportantPromptLabel(text);
}

void VelmoraFormSections::genImportantPromptLabel(const QString& text)
{
    auto* label = new InsetsLabel;
    label->setInsets(UIEdgeInsets{5, 10, 5, 10});
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    const QFont font = UIFont::boldSystemFontOfSize(13);
    label->setFont(font);
    label->setTextColor(kSectionsImportantColor);
    label->setBackgroundColor(kSectionsImportantBackground);
    label->setText(text);
    // The text is measured at 280 because the label is 300 wide with insets of 10 on the left and
    // right; the added 10 covers the 5 above and 5 below. Change the insets, the width and this
    // sum together, or the last line may be cut off.
    const qreal height
        = LabelExt::sizeWithFont(text, font, QSizeF(280, 1000), UILineBreakModeCharacterWrap).height() + 10;
    ViewExt::setFrame(label, QRectF(0, 0, 300, height));
    ViewExt::strokeWithWidthWithColor(label, 1, kSectionsImportantColor);
    m_host.stackSectionWithInsets(label, kSectionsRowInsets);
}

void VelmoraFormSections::genSetterPrompt(const QStringList& tips)
{
    // Drops the line break that numbered puts first, so "\n1.a\n" becomes "1.a\n" and the label
    // has no blank line on top.
    QString text = numbered(tips);
    if (!text.isEmpty())
        text.remove(0, 1);
    genLabelWithPrompt(text);
}

void VelmoraFormSections::genLabelWithPrompt(const QString& text)
{
    auto* label = new UILabel;
    // Only the width of 300 matters here: sizeToFit wraps the text to it and replaces the height
    // of 100. It therefore has to run after the font and text are set.
    ViewExt::setFrame(label, QRectF(0, 0, 300, 100));
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setFont(UIFont::boldSystemFontOfSize(13));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    label->sizeToFit();
    m_host.stackSectionWithInsets(label, kSectionsRowInsets);
}

// Sized like genLabelWithPrompt, but in regular grey type and with a top gap of 5 instead of 10,
// so that it sits close to the caption above.
void VelmoraFormSections::genLabelWithTip(const QString& text)
{
    auto* label = new UILabel;
    ViewExt::setFrame(label, QRectF(0, 0, 300, 100));
    label->setNumberOfLines(0);
    label->setLineBreakMode(UILineBreakModeCharacterWrap);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(kSectionsTipColor);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    label->sizeToFit();
    m_host.stackSectionWithInsets(label, kSectionsTipInsets);
}

void VelmoraFormSections::genStoreSelector()
{
    // A failure to stack the stores is reported to the user, but the build goes on with the
    // sections below.
    if (!m_host.stackStoreRows())
        ViewControllerExt::alertTitle(
            m_host.sectionsScreen(), QStringLiteral("抱歉"), QStringLiteral("未能正确地加载数据，请返回重试"));
}

// Takes the entry view from the shared buffer when there is one, so details typed on an earlier
// form are still there. The settings' texts and the credit card choice are used only when a new
// view has to be made; a reused view keeps those it was created with.
void VelmoraFormSections::genInputView()
{
    MVTBuffer* cache = MVTBuffer::sharedBuffer();
    VelmoraOrder_InputEntry::registerType();
    m_input = cache->objectForKey(VelmoraOrder_InputEntry::bufferKey()).value<VelmoraOrder_InputEntry>();
    if (!input()) {
        const QString city = m_host.rentCityName();
        m_input = VelmoraOrder_InputEntry(
            VelmoraOrder_Input::initNeedCreditCardOutdate(m_setter.shouldUseCreditCard(), m_setter.textForIDOutdate(),
                m_setter.textForHouseholdWithCityName(city), m_setter.textForDriversLicense()));
    }
    VelmoraOrder_Input* view = input();
    // Set on a reused view as well, since its earlier delegate belonged to the form that showed it
    // before.
    view->setKeyboardHelperDelegate(m_host.sectionsKeyboardDelegate());
    ViewExt::setY(view, 10);
    m_host.stackSection(view);
    cache->setObjectForKey(QVariant::fromValue(m_input), VelmoraOrder_InputEntry::bufferKey());
}

void VelmoraFormSections::genApplyUserInfoButton()
{
    m_applyUserInfoButton = m_host.stackSavedDriversRow(kSectionsRowInsets);
}

// Fills the form from a saved driver. A key that is missing reads as empty text, so it overwrites
// what the user had typed in that field.
void VelmoraFormSections::updateUser(const QVariantMap& driver)
{
    VelmoraOrder_Input* view = input();
    if (!view)
        return;
    const auto text = [&driver](const char* key) { return driver.value(QString::fromLatin1(key)).toString(); };
    view->setName(text("rn"));
    view->setSex(driver.value(QStringLiteral("ge")).toBool());
    // The saved kind counts from 1 and the view from 0: "2" selects 1. A missing or non-numeric
    // kind gives -1.
    view->setPointIDKind(text("pt").toInt() - 1);
    view->setIDNumber(text("pn"));
    view->setDriversLicenseNumber(text("dn"));
    view->setPhoneNumber(text("m"));
    view->setEmail(text("e"));
}

// Any type other than "select" and "text" becomes a tick box.
int VelmoraFormSections::convertPayItemStyleFromVelmoraVas(const QString& type)
{
    if (type == QLatin1String("select"))
        return PayItem::StyleCount;
    if (type == QLatin1String("text"))
        return PayItem::StyleInput;
    return PayItem::StyleCheck;
}

// Returns null when the row cannot be loaded; each caller then leaves that option out.
PayItem* VelmoraFormSections::newOptionRow(const QString& title)
{
    PayItem* item = PayItem::loadFromNib();
    if (!item)
        return nullptr;
    item->setOwner(m_host.sectionsScreen());
    item->setDetail(0);
    item->setTitle(title);
    return item;
}

void VelmoraFormSections::appendRow(QWidget* row)
{
    m_host.stackSectionWithInsets(row, kSectionsRowInsets);
}

void VelmoraFormSections::genSetterVases()
{
    // The list keeps the rows in order and the map finds the record behind a row. Both are cleared
    // first, so that rows of an earlier build do not stay mapped.
    m_vasItems.clear();
    m_vasOfItem.clear();
    for (const auto& vas : m_setter.vases()) {
        PayItem* item = newOptionRow(vas->name());
        if (!item)
            continue;
        const int style = convertPayItemStyleFromVelmoraVas(vas->type());
        item->setPrice(vas->unitPrice());
        item->setCurrency(QStringLiteral("￥"));
        item->setUnits(vas->isDayUnit() ? QStringLiteral("天") : QString());
        item->setSelector([this](PayItem* row) { didSelectVas(row); });
        item->setStyle(style);
        if (style == PayItem::StyleCount) {
            item->setCount(vas->count() + 1);
            item->setValue(vas->value());
        } else {
            if (style == PayItem::StyleInput) {
                item->setHint(vas->tip1());
                item->setTip(vas->tip2());
                item->setText(vas->text());
            }
            // Text and tick rows show the stored value as a tick: 0 is unticked, anything else
            // ticked.
            item->setCheck(vas->value() != 0);
        }
        m_vasOfItem.insert(item, vas);
        m_vasItems.append(item);
        appendRow(item);
    }
}

// Writes the row's state into its record. Null and rows that are not in the map are ignored.
void VelmoraFormSections::didSelectVas(PayItem* item)
{
    const auto vas = m_vasOfItem.value(item);
    if (!item || !vas)
        return;
    if (item->style() == PayItem::StyleInput) {
        // A text option without text cannot stay chosen. The tick is taken off before value() is
        // read below, so the record gets the corrected state.
        if (item->text().isEmpty())
            item->setCheck(false);
        vas->setText(item->text());
    }
    vas->setValue(item->value());
}

void VelmoraFormSections::genInvoice()
{
    // The second percent sign has no digit after it and stays in the text: a rate of 6 reads "6%".
    genLabelWithTip(
        QStringLiteral("订单金额不含发票税率，如需发票需在门店缴付%1%的发票税率").arg(m_setter.invoiceRate()));
    PayItem* item = newOptionRow(QStringLiteral("需要领取发票"));
    if (!item)
        return;
    item->setSelector([this](PayItem* row) { didSelectInvoice(row); });
    item->setStyle(PayItem::StyleInput);
    item->setPrice(Amount::fromFen(0));
    item->hidePriceLabel(true);
    item->setHint(QStringLiteral("发票抬头："));
    // Shows the header and tick kept in this object. release does not clear them, so the choice
    // survives a rebuild.
    item->setText(m_invoiceHeader);
    item->setCheck(m_isInvoiceSelected);
    m_invoiceItem = item;
    appendRow(item);
}

// Without a header there is no invoice: the tick is removed before the state is copied.
void VelmoraFormSections::didSelectInvoice(PayItem* item)
{
    if (!item)
        return;
    if (item->text().isEmpty())
        item->setCheck(false);
    m_isInvoiceSelected = item->isChecked();
    m_invoiceHeader = item->text();
}

void VelmoraFormSections::genVelmoraSpares()
{
    m_spareItems.clear();
    m_spareOfItem.clear();
    for (const auto& spare : m_setter.spares()) {
        PayItem* item = newOptionRow(spare->name());
        if (!item)
            continue;
        item->setSelector([this](PayItem* row) { didSelectSpare(row); });
        // "chk" gives a plain tick box and every other type a text row; "num" is a text row that
        // also gets the number pad.
        item->setStyle(spare->type() == QLatin1String("chk") ? PayItem::StyleCheck : PayItem::StyleInput);
        if (spare->type() == QLatin1String("num"))
            item->setKeyboardType(UIKeyboardTypeNumberPad);
        item->setCheck(spare->selected());
        item->setText(spare->text());
        item->setHint(spare->hint());
        item->setPrice(Amount::fromFen(0));
        item->hidePriceLabel(true);
        m_spareOfItem.insert(item, spare);
        m_spareItems.append(item);
        appendRow(item);
    }
}

void VelmoraFormSections::didSelectSpare(PayItem* item)
{
    const auto spare = m_spareOfItem.value(item);
    if (!item || !spare)
        return;
    if (item->style() == PayItem::StyleInput && item->text().isEmpty())
        item->setCheck(false);
    spare->setSelected(item->isChecked());
    spare->setText(item->text());
    // Unticking an option ends here, so it is possible to have none chosen.
    if (!item->isChecked())
        return;
    // One option at most.
    for (PayItem* other : spareItems()) {
        if (other == item)
            continue;
        // The row and its record are both cleared, or the record would still count as chosen. If A
        // is ticked and the user ticks B, A loses its tick but keeps its text.
        other->setCheck(false);
        if (const auto record = m_spareOfItem.value(other))
            record->setSelected(false);
    }
}

void VelmoraFormSections::genPayMethods()
{
    VelmoraPayMethods* chooser = payMethods();
    // Without the offline bit there is no method to pick, so that row is hidden and method 2 is
    // preset. On a first build this happens before the resize callbacks are attached, so it does
    // not scroll the form.
    if (!(m_setter.payMethod() & VelmoraPaySetting::kOffline)) {
        chooser->setMethodContainerVisable(false);
        chooser->setSubmethodContainerVisable(true);
        chooser->setChannelContainerVisable(true);
        chooser->setSelectedMethod(2);
    }
    genCaptionView(QStringLiteral("支付方式"));
    m_host.stackSection(chooser->view());
    for (QWidget* row : {chooser->methodContainer(), chooser->submethodContainer(), chooser->channelContainer()}) {
        if (row)
            OrderFormController::strokeView(row);
    }
    chooser->setDidSelectSubmethod([this](unsigned submethod) { didChooseSubmethod(submethod); });
    // The content height follows the chooser's new bottom edge: a bottom of 900 gives 920 with the
    // tail.
    chooser->setWillResizeView([this](const QRectF& frame) {
        if (UIScrollView* scroll = m_scrollView)
            scroll->setContentSize(QSizeF(scroll->contentSize().width(), frame.bottom() + kSectionsContentTail));
    });
    // Brings the chooser, the last section, into view after it has changed size.
    chooser->setDidResizedView([this](const QRectF&) {
        m_host.foldCarHeader();
        ScrollViewExt::scrollToBottom(m_scrollView, true);
    });
    const unsigned parts = m_setter.subPayMethod();
    const bool deposit = parts & VelmoraPaySetting::kDeposit;
    const bool full = parts & VelmoraPaySetting::kFull;
    // Submethod 1 is full payment and 2 the deposit. With only the deposit bit, 1 is disabled and
    // 2 chosen; without the deposit bit, 2 is disabled and 1 chosen. With both bits, both stay
    // open and the chooser's own selection stands.
    if (deposit && !full) {
        chooser->disableSubmethod(1);
        chooser->setSelectedSubmethod(2);
    } else if (!deposit) {
        chooser->disableSubmethod(2);
        chooser->setSelectedSubmethod(1);
    }
    chooser->setSubscription(m_setter.subscription());
    // Turned on last, so that the setup above is done without animation on a first build.
    chooser->setAnimated(true);
}

// The price is refreshed for both submethods, but only the deposit brings up the message, and only
// when the host has a readable price. With a deposit of 100 and a balance of 300 it names 100 now
// and 300 at use.
void VelmoraFormSections::didChooseSubmethod(unsigned submethod)
{
    if (submethod != 1 && submethod != 2)
        return;
    m_host.showFormPrice();
    if (submethod == 2 && m_host.isFormPriceReadable())
        ViewControllerExt::postAlertWithMessage(m_host.sectionsScreen(),
            QStringLiteral("您将先支付%1元作租车订金，剩余%2元用车时支付")
                .arg(m_setter.subscription().figure(), m_setter.balance().figure()));
}

// The resize callbacks hold this object, so they must not outlast it. It tests m_payMethods
// directly, because payMethods() would create a chooser just to clear it.
void VelmoraFormSections::clearPayMethodCallbacks()
{
    if (!m_payMethods)
        return;
    m_payMethods->setWillResizeView(nullptr);
    m_payMethods->setDidResizedView(nullptr);
}

// Prepares for another build. The entry view's handle is dropped here, though the shared buffer
// was given its own copy of it. The resize callbacks go before releaseMemory, so that clearing up
// the chooser cannot scroll the form. The chooser object itself is kept for reuse.
void VelmoraFormSections::release()
{
    m_input = VelmoraOrder_InputEntry();
    m_vasItems.clear();
    m_vasOfItem.clear();
    m_spareItems.clear();
    m_spareOfItem.clear();
    clearPayMethodCallbacks();
    if (m_payMethods)
        m_payMethods->releaseMemory();
    // Without this reset the next genSubViews would return at once and leave the form empty.
    m_didSubviewsLoaded = false;
}
