/*
 * Builds and runs the contact form of a booking and keeps one record in step with it. A factory
 * registers the builder of the view tree if needed, takes a block from the registry and prepares
 * its border and country text. Typed text reaches the record when a field ends editing, a picked
 * country through displayRegion. Validation reads the record, not the fields, so editing has to
 * end before it. Focus changes and the return key are passed on to a keyboard helper, which may be
 * absent.
 */
#include "overseas/OrderWStepView2_CustomerInfo.h"

#include "core/ui/AppPalette.h"
#include "core/ui/KeyboardToolbar.h"
#include "overseas/OrderWFormRows.h"
#include "places/models/RegionType.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView2CustomerInfoNibName = QStringLiteral("OrderWStepView2_CustomerInfo");

// The interface file: the heading, then in the bordered form the country row and the five
// fields.
QList<QObject*> orderWStepView2CustomerInfoBuildFile(QObject*)
{
    using Rows = OrderWFormRows;
    auto* block = new OrderWStepView2_CustomerInfo;
    Rows::heading(block, QRectF(12, 0, 296, 30), QStringLiteral("联系人信息"));
    // Six rows: the country picker at offset 0 and five text fields under it, which is why field i
    // sits at (i + 1) row heights.
    QWidget* form = Rows::form(block, QRectF(10, 30, 300, 6 * Rows::kRowHeight));
    block->formView = form;
    block->countryLabel
        = Rows::pickerRow(form, 0, QStringLiteral("所在国家"), block, [block] { block->go2SelectCountry(); });
    // Row i gets tag i + 1, and textFieldDidEndEditing picks the record's setter by that tag.
    // Moving or inserting a row here also means changing that switch, the assignments below and
    // fields().
    const struct {
        const char* caption;
        const char* placeholder;
        UIKeyboardType keyboard;
    } rows[] = {
        {"姓", "中文姓", UIKeyboardTypeDefault},
        {"名", "中文名", UIKeyboardTypeDefault},
        {"城市", "所在城市", UIKeyboardTypeDefault},
        {"手机", "联系电话", UIKeyboardTypePhonePad},
        {"邮箱", "接收确认单的邮箱", UIKeyboardTypeEmailAddress},
    };
    QList<UITextField*> fields;
    for (int i = 0; i < 5; ++i) {
        UITextField* field = Rows::fieldRow(form, (i + 1) * Rows::kRowHeight, QString::fromUtf8(rows[i].caption),
            QString::fromUtf8(rows[i].placeholder), i + 1, i < 4);
        field->setKeyboardType(rows[i].keyboard);
        field->setDelegate(block);
        fields << field;
    }
    block->firstNameTF = fields[0];
    block->lastNameTF = fields[1];
    block->cityTF = fields[2];
    block->phoneTF = fields[3];
    block->emailTF = fields[4];
    // The block ends at the form's lower edge, so obtainViewHeight follows from the rows laid out
    // above.
    ViewExt::setFrame(block, QRectF(0, 0, 320, ViewExt::maxY(form)));
    return {block};
}
} // namespace

OrderWStepView2_CustomerInfo::OrderWStepView2_CustomerInfo(QWidget* parent)
    : QWidget(parent)
{
}

OrderWStepView2_CustomerInfo* OrderWStepView2_CustomerInfo::customerInfoView(const QString& site)
{
    if (!NibRegistry::hasNib(kOrderWStepView2CustomerInfoNibName))
        NibRegistry::registerNib(kOrderWStepView2CustomerInfoNibName, orderWStepView2CustomerInfoBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView2_CustomerInfo>(kOrderWStepView2CustomerInfoNibName);
    if (!block)
        return nullptr;
    block->m_site = site;
    if (block->formView)
        ViewExt::strokeWithWidthWithColor(block->formView, 1, AppPalette::borderGrey());
    // Shows the country the fresh record starts with, before a region has been picked.
    if (block->countryLabel)
        block->countryLabel->setText(block->m_customerInfo.country().name());
    return block;
}

QList<UITextField*> OrderWStepView2_CustomerInfo::fields() const
{
    // The order must match the values array in displayCustomerInfo, which pairs the two by index;
    // an extra entry here would read past that array's end.
    return {firstNameTF, lastNameTF, cityTF, phoneTF, emailTF};
}

void OrderWStepView2_CustomerInfo::displayRegion(const Region& region)
{
    m_customerInfo.setCountry(region);
    if (countryLabel)
        countryLabel->setText(region.name());
}

void OrderWStepView2_CustomerInfo::displayCustomerInfo(const CustomerInfo& customerInfo)
{
    // The record is replaced as a whole first, so it holds the new values even where a field no
    // longer exists.
    m_customerInfo = customerInfo;
    const QString values[] = {customerInfo.firstName(), customerInfo.lastName(), customerInfo.city(),
        customerInfo.phone(), customerInfo.email()};
    const QList<UITextField*> all = fields();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i])
            all[i]->setText(values[i]);
    }
    if (countryLabel)
        countryLabel->setText(customerInfo.country().name());
}

bool OrderWStepView2_CustomerInfo::validateInfo(const QString& site)
{
    // Checks against the site passed in; the stored m_site is not consulted.
    return m_customerInfo.validateInfo(site);
}

qreal OrderWStepView2_CustomerInfo::obtainViewHeight() const
{
    return ViewExt::height(this);
}

void OrderWStepView2_CustomerInfo::go2SelectCountry()
{
    // The current country goes along with the request. Nothing is stored here, and without a
    // living delegate the tap has no effect.
    if (MVTRegionSelectorDelegate* delegate = m_regionSelectorDelegate.get())
        delegate->willBeginSelectRegion(
            m_customerInfo.country(), std::nullopt, RegionTypeResidenceCountry, std::nullopt, std::nullopt);
}

void OrderWStepView2_CustomerInfo::actionDidNext()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didNext(m_keyboardToolbarHelper->toolbar());
}

void OrderWStepView2_CustomerInfo::actionDidDone()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didDone(m_keyboardToolbarHelper->toolbar());
}

void OrderWStepView2_CustomerInfo::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (!helper)
        return;
    for (UITextField* field : fields())
        helper->addBeListenField(field);
}

void OrderWStepView2_CustomerInfo::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->setCurrentField(textField);
}

void OrderWStepView2_CustomerInfo::textFieldDidEndEditing(UITextField* textField)
{
    const QString text = textField->text();
    // Goes by tag, so a field with a tag outside 1 to 5 leaves the record untouched.
    switch (ViewExt::tag(textField)) {
    case 1:
        m_customerInfo.setFirstName(text);
        break;
    case 2:
        m_customerInfo.setLastName(text);
        break;
    case 3:
        m_customerInfo.setCity(text);
        break;
    case 4:
        m_customerInfo.setPhone(text);
        break;
    case 5:
        m_customerInfo.setEmail(text);
        break;
    default:
        break;
    }
}

bool OrderWStepView2_CustomerInfo::textFieldShouldReturn(UITextField* textField)
{
    // E-mail is the last field, so return finishes there; in the other four it moves on.
    if (textField == emailTF)
        actionDidDone();
    else
        actionDidNext();
    return true;
}
