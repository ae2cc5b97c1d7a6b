/*
 * Builds and runs the form for one driver, writing into a record that belongs to someone else. The
 * factory makes the form without a record; setDriverInfoAndNotifyUI then attaches one, and until
 * that happens input changes only the widgets. Two checkboxes act as an either-or choice of title,
 * names are stored when their field ends editing, and the licence comes back from a pushed
 * selector. The form has a full and a short height, and showing or hiding it reports the change to
 * a resize delegate so that the surroundings can move.
 */
#include "overseas/OrderWStepView2_DriverInfo.h"

#include "core/app/MVTAppDelegate.h"
#include "core/forms/DriverLicenceSelectorController.h"
#include "core/ui/AppPalette.h"
#include "core/ui/KeyboardToolbar.h"
#include "overseas/OrderWFormRows.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kOrderWStepView2DriverInfoNibName = QStringLiteral("OrderWStepView2_DriverInfo");
constexpr int kSurnameTag = 1;
constexpr int kGivenNameTag = 2;

// The interface file: in the bordered form the driver's label with the two title boxes'
// places, surname, given name and the licence row.
QList<QObject*> orderWStepView2DriverInfoBuildFile(QObject*)
{
    using Rows = OrderWFormRows;
    auto* block = new OrderWStepView2_DriverInfo;
    ViewExt::setFrame(block, QRectF(0, 0, 320, OrderWStepView2_DriverInfo::kFullHeight));
    QWidget* form = Rows::form(block, QRectF(10, 8, 300, OrderWStepView2_DriverInfo::kFullHeight - 16));
    block->formView = form;
    // Title row, two name rows, then the licence row that the short form cuts off.
    const qreal namesTop = OrderWStepView2_DriverInfo::kShortHeight - 16 - 2 * Rows::kRowHeight;
    block->titleLabel = Rows::heading(form, QRectF(12, 0, 120, namesTop), QString());
    block->maleView = new QWidget(form);
    // Both places are 35 high, like the boxes put into them, and centred in the title row.
    ViewExt::setFrame(block->maleView, QRectF(150, (namesTop - 35) / 2, 60, 35));
    block->femaleView = new QWidget(form);
    ViewExt::setFrame(block->femaleView, QRectF(220, (namesTop - 35) / 2, 60, 35));
    Rows::rule(form, namesTop);
    block->firstNameTF = Rows::fieldRow(form, namesTop, QStringLiteral("姓"), QStringLiteral("如：张"), kSurnameTag);
    block->lastNameTF = Rows::fieldRow(
        form, namesTop + Rows::kRowHeight, QStringLiteral("名"), QStringLiteral("如：小明"), kGivenNameTag);
    for (UITextField* field : {block->firstNameTF.data(), block->lastNameTF.data()})
        field->setDelegate(block);
    // Starts at 168 + 6 = 174 inside the form, below the 168 that the short form shows, so
    // shrinking the form is enough to cut this row off.
    block->driverlicence = Rows::pickerRow(
        form, OrderWStepView2_DriverInfo::kShortHeight - 16 + 6, QStringLiteral("驾照类型"), block,
        [block] { block->onClick(); }, false);
    return {block};
}
} // namespace

OrderWStepView2_DriverInfo::OrderWStepView2_DriverInfo(QWidget* parent)
    : QWidget(parent)
{
}

OrderWStepView2_DriverInfo* OrderWStepView2_DriverInfo::driverInfoView()
{
    if (!NibRegistry::hasNib(kOrderWStepView2DriverInfoNibName))
        NibRegistry::registerNib(kOrderWStepView2DriverInfoNibName, orderWStepView2DriverInfoBuildFile);
    auto* block = NibRegistry::firstObjectOfType<OrderWStepView2_DriverInfo>(kOrderWStepView2DriverInfoNibName);
    if (!block)
        return nullptr;
    if (block->formView)
        ViewExt::strokeWithWidthWithColor(block->formView, 1, AppPalette::borderGrey());
    // Tags 0 and 1 are what checkedChange uses to tell the two boxes apart.
    block->m_maleCheckBox = block->addTitleBox(0, block->maleView);
    block->m_femaleCheckBox = block->addTitleBox(1, block->femaleView);
    block->m_maleCheckBox->setSelected(true);
    return block;
}

CheckboxView* OrderWStepView2_DriverInfo::addTitleBox(int tag, QWidget* container)
{
    const QString title = tag == 0 ? QStringLiteral("先生") : QStringLiteral("女士");
    auto* box = new CheckboxView(QRectF(0, 0, 50, 35), QString(), 0, 1, this, container);
    box->makeSelfClickable();
    // The text is the same for both states; only the tick differs.
    box->setTitleForState(title, false);
    box->setTitleForState(title, true);
    box->sizeToFit();
    ViewExt::setTag(box, tag);
    box->show();
    return box;
}

void OrderWStepView2_DriverInfo::takeTouches(CheckboxView* box, bool takes)
{
    if (!box)
        return;
    // Both parts of the box have to ignore the mouse, or a click on the other one would still
    // toggle it.
    for (QWidget* part : {static_cast<QWidget*>(box->button()), static_cast<QWidget*>(box->control())}) {
        if (part)
            part->setAttribute(Qt::WA_TransparentForMouseEvents, !takes);
    }
}

void OrderWStepView2_DriverInfo::checkedChange(CheckboxView* checkbox, bool value)
{
    const int tag = ViewExt::tag(checkbox);
    // Unticking one box counts as choosing the other: tag 0 with true and tag 1 with false both
    // give "先生", the remaining two cases "女士".
    if ((tag == 0 && value) || (tag == 1 && !value))
        selectedMale();
    else
        selectedFemale();
}

void OrderWStepView2_DriverInfo::selectedMale()
{
    // The chosen box stops taking clicks, so it can't be unticked directly and one title stays
    // selected; the way to change is to click the other box.
    takeTouches(m_maleCheckBox, false);
    takeTouches(m_femaleCheckBox, true);
    if (m_maleCheckBox)
        m_maleCheckBox->setSelected(true);
    if (m_femaleCheckBox)
        m_femaleCheckBox->setSelected(false);
    if (m_driverInfo)
        m_driverInfo->setTitle(QStringLiteral("Mr."));
}

void OrderWStepView2_DriverInfo::selectedFemale()
{
    takeTouches(m_femaleCheckBox, false);
    takeTouches(m_maleCheckBox, true);
    if (m_femaleCheckBox)
        m_femaleCheckBox->setSelected(true);
    if (m_maleCheckBox)
        m_maleCheckBox->setSelected(false);
    if (m_driverInfo)
        m_driverInfo->setTitle(QStringLiteral("Ms."));
}

void OrderWStepView2_DriverInfo::setDriverInfoAndNotifyUI(DriverInfo* driverInfo)
{
    // The record has to be attached before the licence is set, because setDriverInfoLicence writes
    // to m_driverInfo. Each call puts the licence back to this starting value, in the record and
    // in the row.
    m_driverInfo = driverInfo;
    setDriverInfoLicence(QStringLiteral("中国驾照"));
    if (titleLabel && driverInfo)
        titleLabel->setText(driverInfo->driverLabel());
}

void OrderWStepView2_DriverInfo::setDriverlicenceHidden(bool hidden)
{
    m_driverlicenceHidden = hidden;
    // The form becomes 184 or 240 high and its inner frame 168 or 224, with the border applied
    // again for the new size. No resize is reported from here, so call this before the form's
    // height is used for stacking.
    ViewExt::setHeight(this, shownHeight());
    if (formView) {
        ViewExt::setHeight(formView, shownHeight() - 16);
        ViewExt::strokeWithWidthWithColor(formView, 1, AppPalette::borderGrey());
    }
}

void OrderWStepView2_DriverInfo::setViewVisibility(bool visible)
{
    // The old size must be read before the height changes, as the delegate works with the
    // difference. Hiding a short form reports 184 to 0; repeating the current state reports equal
    // heights.
    const QSizeF old = ViewExt::size(this);
    if (m_driverInfo)
        m_driverInfo->setSelected(visible);
    setHidden(!visible);
    ViewExt::setHeight(this, visible ? shownHeight() : 0);
    if (MVTViewResizeDelegate* delegate = m_viewResizeDelegate.get()) {
        // The driver type serves as the flag that tells the delegate which form changed; 0 stands
        // for a form without a record.
        delegate->didViewResizeWithFlag(
            m_driverInfo ? m_driverInfo->driverType() : 0, old, QSizeF(old.width(), ViewExt::height(this)));
    }
}

void OrderWStepView2_DriverInfo::setDriverInfoLicence(const QString& licence)
{
    if (m_driverInfo)
        m_driverInfo->setLicence(licence);
    if (driverlicence)
        driverlicence->setText(licence);
}

void OrderWStepView2_DriverInfo::onClick()
{
    auto* application = MVTAppDelegate::delegateFromApplication();
    UINavigationController* navigation = application ? application->navigationController() : nullptr;
    if (!navigation)
        return;
    auto* selector = new DriverLicenceSelectorController(UITableView::StyleGrouped);
    selector->setTarget(this);
    // The selector may call back after this form is gone, so the action holds a guarded pointer
    // and then does nothing.
    QPointer<OrderWStepView2_DriverInfo> self(this);
    selector->setAction([self](const QString& text) {
        if (self)
            self->setDriverInfoLicence(text);
    });
    selector->setText(m_driverInfo ? m_driverInfo->licence() : QString());
    navigation->pushViewController(selector, true);
}

void OrderWStepView2_DriverInfo::actionDidNext()
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->didNext(m_keyboardToolbarHelper->toolbar());
}

void OrderWStepView2_DriverInfo::setKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    m_keyboardToolbarHelper = helper;
    if (helper) {
        helper->addBeListenField(firstNameTF);
        helper->addBeListenField(lastNameTF);
    }
}

void OrderWStepView2_DriverInfo::textFieldDidBeginEditing(UITextField* textField)
{
    if (m_keyboardToolbarHelper)
        m_keyboardToolbarHelper->setCurrentField(textField);
}

void OrderWStepView2_DriverInfo::textFieldDidEndEditing(UITextField* textField)
{
    if (!m_driverInfo)
        return;
    // Told apart by the field itself, not by its tag. The text goes into the record here, not with
    // each keystroke.
    if (textField == firstNameTF)
        m_driverInfo->setFirstName(textField->text());
    else if (textField == lastNameTF)
        m_driverInfo->setLastName(textField->text());
}

bool OrderWStepView2_DriverInfo::textFieldShouldChangeCharactersInRange(
    UITextField* textField, int location, int, const QString&)
{
    const int tag = ViewExt::tag(textField);
    if (tag != kSurnameTag && tag != kGivenNameTag)
        return true;
    // Looks at where the change starts: with six characters entered, typing at the end (location
    // 6) is refused, while deleting the last one (location 5) is allowed.
    return location < kLongestName;
}

bool OrderWStepView2_DriverInfo::textFieldShouldReturn(UITextField*)
{
    actionDidNext();
    return true;
}
