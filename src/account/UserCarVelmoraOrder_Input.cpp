/*
 * Builds and runs the form for one driver's data, with text fields for typed values and buttons
 * for choices. Instances should come from initNeedCreditCardOutdate, which loads the outlets and
 * then creates the picker sheet and keyboard helper that the other methods use without checking.
 * The single sheet is shared: openSheet records which choice is open in m_pointSheet, the picker
 * callbacks shape the wheels by it, and sheetDone uses it to pass the result to the matching
 * setter. The setters keep the value and show it as the button's title.
 */
#include "account/UserCarVelmoraOrder_Input.h"

#include "account/PaperEntry.h"
#include "core/ui/AppPalette.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

namespace
{
constexpr qreal kUserCarVelmoraOrderInputRowHeight = 44;
constexpr qreal kGroupWidth = 300;
constexpr qreal kCaptionWidth = 100;

// A group of rows under one border, and the row it lays out next.
struct Group {
    QWidget* box;
    // Rows laid out so far, which is also the index of the next one.
    int rows = 0;

    // Adds the caption and returns the space left for the control. For the second row top is 44, a
    // separator is drawn there, the box grows to 88, and the result starts at x 110 with width 300
    // - 20 - 100 = 180.
    QRectF nextRow(const QString& caption)
    {
        const qreal top = rows++ * kUserCarVelmoraOrderInputRowHeight;
        // The first row gets no separator, since the group's border already runs along its top.
        if (rows > 1)
            InterfaceParts::line(box, QRectF(0, top, kGroupWidth, 1), AppPalette::separatorGrey());
        InterfaceParts::label(box, QRectF(10, top, kCaptionWidth, kUserCarVelmoraOrderInputRowHeight),
            UIFont::systemFontOfSize(15), QColor(120, 120, 120), UITextAlignmentLeft, caption);
        // The box is resized with each row, so its height is right after the last one without a
        // closing step.
        ViewExt::setFrame(box, QRectF(0, 0, kGroupWidth, rows * kUserCarVelmoraOrderInputRowHeight));
        return QRectF(10 + kCaptionWidth, top, kGroupWidth - 20 - kCaptionWidth, kUserCarVelmoraOrderInputRowHeight);
    }
};

Group group(QWidget* parent)
{
    auto* box = new QWidget(parent);
    ViewExt::setBackgroundColor(box, Qt::white);
    return Group{box};
}

// The group is taken by reference because nextRow advances its row count; a copy would put the
// next control on the same row.
UITextField* field(Group& group, const QString& caption, const QString& placeholder)
{
    const QRectF row = group.nextRow(caption);
    return InterfaceParts::field(group.box, row, placeholder);
}

// A button that shows its value as its title, left-aligned in the row; the caption label is
// handed back for the rows that name it.
UIButton* valueButton(Group& group, const QString& caption, UILabel** captionLabel)
{
    const QRectF row = group.nextRow(caption);
    // nextRow has just added the caption, so it is the last label directly in the box. The lookup
    // has to come before anything else is added.
    if (captionLabel) {
        const auto labels = group.box->findChildren<UILabel*>(Qt::FindDirectChildrenOnly);
        *captionLabel = labels.isEmpty() ? nullptr : labels.last();
    }
    auto* button = new UIButton(group.box);
    ViewExt::setFrame(button, row);
    button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    button->setFont(UIFont::systemFontOfSize(15));
    button->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    return button;
}

// The button's selected state is the stored value: it picks the image, and obtainSex reads it
// back.
UIButton* checkButton(QWidget* parent, const QRectF& frame, const QString& title)
{
    auto* button = new UIButton(parent);
    ViewExt::setFrame(button, frame);
    button->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_unselected.png")), UIControlStateNormal);
    button->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_selected.png")), UIControlStateSelected);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(AppPalette::darkText(), UIControlStateNormal);
    button->setFont(UIFont::systemFontOfSize(15));
    button->setContentHorizontalAlignment(UIButton::ContentHorizontalAlignmentLeft);
    return button;
}
} // namespace

UserCarVelmoraOrder_Input::UserCarVelmoraOrder_Input(QWidget* parent)
    : QWidget(parent)
{
}

// The QPointer makes the delete harmless when the sheet has already been destroyed.
UserCarVelmoraOrder_Input::~UserCarVelmoraOrder_Input()
{
    // The sheet lives over the window, not inside the form.
    delete m_sheet;
}

QList<QObject*> UserCarVelmoraOrder_Input::buildFile(QObject* owner)
{
    auto* form = qobject_cast<UserCarVelmoraOrder_Input*>(owner);
    // The form is itself the view being filled, so there is nothing to build without it, and the
    // list of top objects is empty in either case.
    if (!form)
        return {};
    Group id = group(form);
    form->txfName = field(id, QStringLiteral("姓名"), QStringLiteral("提车人姓名"));
    const QRectF sexRow = id.nextRow(QStringLiteral("性别"));
    // The 30 high buttons are centred in the 44 high row by (44 - 30) / 2 = 7. They start at x 110
    // and 200, which leaves 10 between them.
    form->btnMale = checkButton(id.box, QRectF(sexRow.x(), sexRow.y() + 7, 80, 30), QStringLiteral(" 男"));
    form->btnFemale = checkButton(id.box, QRectF(sexRow.x() + 90, sexRow.y() + 7, 80, 30), QStringLiteral(" 女"));
    form->btnIDKind = valueButton(id, QStringLiteral("证件类型"), nullptr);
    form->txfIDNumber = field(id, QStringLiteral("证件号码"), QStringLiteral("证件号码"));
    // The caption label is kept as an outlet because setIDOutdate writes to it.
    form->btnIDOutdate = valueButton(id, QStringLiteral("证件有效期"), &form->lblIDOutdate);

    Group licence = group(form);
    form->txfDriversLicense = field(licence, QStringLiteral("驾照号码"), QStringLiteral("驾驶证号码"));
    form->btnDriversLicenseOutdate
        = valueButton(licence, QStringLiteral("驾照有效期"), &form->lblDriversLicenseOutdate);

    Group card = group(form);
    form->btnCreditCardOutdate = valueButton(card, QStringLiteral("信用卡有效期"), nullptr);
    form->txfPhone = field(card, QStringLiteral("手机号码"), QStringLiteral("手机号码"));
    form->txfPhone->setKeyboardType(UIKeyboardTypePhonePad);
    form->txfEmail = field(card, QStringLiteral("电子邮箱"), QStringLiteral("电子邮箱"));
    form->txfEmail->setKeyboardType(UIKeyboardTypeEmailAddress);
    const QRectF defaultRow = card.nextRow(QStringLiteral("默认提车人"));
    form->btnIsDefault
        = checkButton(card.box, QRectF(defaultRow.x(), defaultRow.y() + 7, 120, 30), QStringLiteral(" 设为默认"));

    form->vContainID = id.box;
    form->vContainDriversLicense = licence.box;
    form->vContainCreditCard = card.box;
    // Placed at the origin only for now; layoutGroups moves it below the groups.
    form->deleteBtn = InterfaceParts::barButton(
        form, QRectF(0, 0, kGroupWidth, 40), QStringLiteral("删除提车人"), form, [form] { form->onDelete(); }, true);
    for (UIButton* button : {form->btnMale, form->btnFemale, form->btnIDKind, form->btnIDOutdate,
             form->btnDriversLicenseOutdate, form->btnCreditCardOutdate, form->btnIsDefault}) {
        button->addTarget(
            form, [form, button](UIControl*) { form->onClick(button); }, UIControl::TouchUpInside);
    }
    return {};
}

// The order matters: loading fills the outlets that the steps after it use, and the sheet must
// exist before its picker gets this form as delegate and data source. The caller receives a form
// without a parent.
UserCarVelmoraOrder_Input* UserCarVelmoraOrder_Input::initNeedCreditCardOutdate()
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &UserCarVelmoraOrder_Input::buildFile);
    auto* form = new UserCarVelmoraOrder_Input;
    NibRegistry::loadNibNamed(name, form);
    form->m_sheet = new ActionSheetPicker(
        QString(), form, [form](ActionSheetPicker* sheet) { form->sheetDone(sheet); }, nullptr);
    form->m_sheet->picker()->setDelegate(form);
    form->m_sheet->picker()->setDataSource(form);
    form->m_dateCurrent = PaperEntry::today();
    // m_dateSheet is the working date behind the wheels. It starts at today and follows their
    // movement, while the chosen dates change only through their setters.
    form->m_dateSheet = form->m_dateCurrent;
    // The expiry dates stay empty until the user picks them: today would be a date nobody chose.
    form->m_keyboardHelper = std::make_unique<KeyboardToolbarHelper>();
    // The form is each field's delegate, so it hears when editing begins and can tell the helper
    // which field is current.
    for (UITextField* field :
        {form->txfName, form->txfIDNumber, form->txfDriversLicense, form->txfPhone, form->txfEmail}) {
        field->setDelegate(form);
        form->m_keyboardHelper->addBeListenField(field);
    }
    // The kind is passed as a callback rather than a value, so a later change of kind is seen
    // whenever it is asked for.
    PaperEntry::followIdNumber(form->txfIDNumber, form->txfDriversLicense, [form] { return form->pointIDKind(); });
    form->layoutGroups();
    form->setPointIDKind(0);
    form->m_pointSheet = kKindSheet;
    return form;
}

// Stacks the pieces with gaps of 10 and sizes the form to fit. Groups of 5, 2 and 4 rows are 220,
// 88 and 176 high, so they start at 0, 230 and 328; the delete button starts at 514 and the form
// ends at 554. Adding a row in buildFile shifts everything below it without changes here.
void UserCarVelmoraOrder_Input::layoutGroups()
{
    qreal top = 0;
    for (QWidget* piece : {vContainID, vContainDriversLicense, vContainCreditCard, static_cast<QWidget*>(deleteBtn)}) {
        if (top > 0)
            top += 10;
        ViewExt::setOrigin(piece, QPointF(10, top));
        top = ViewExt::maxY(piece);
    }
    for (QWidget* box : {vContainID, vContainDriversLicense, vContainCreditCard})
        ViewExt::strokeWithWidthWithColor(box, 1, QColor::fromRgbF(0.784, 0.784, 0.784));
    ViewExt::setSize(this, QSizeF(320, top));
}

// Buttons are told apart by comparing pointers with the outlets. The default toggle has no field
// of its own; its selected state is the value.
void UserCarVelmoraOrder_Input::onClick(UIButton* sender)
{
    if (sender == btnMale || sender == btnFemale) {
        setSex(sender == btnMale);
    } else if (sender == btnIDKind) {
        openSheet(kKindSheet);
    } else if (sender == btnCreditCardOutdate) {
        openSheet(kCreditCardSheet);
    } else if (sender == btnDriversLicenseOutdate) {
        openSheet(kLicenceSheet);
    } else if (sender == btnIDOutdate) {
        openSheet(kPaperSheet);
    } else if (sender == btnIsDefault) {
        btnIsDefault->setSelected(!btnIsDefault->isSelected());
    }
}

void UserCarVelmoraOrder_Input::onDelete()
{
    // The target itself is not called. Its QPointer only shows that the receiver still exists, so
    // the action does not run after the receiver is gone.
    if (m_target && m_selDelete)
        m_selDelete();
}

void UserCarVelmoraOrder_Input::openSheet(int type)
{
    // Set before the reload, because the picker callbacks answer according to m_pointSheet;
    // otherwise the wheels would be those of the previous choice.
    m_pointSheet = type;
    m_sheet->setTitle(type == kKindSheet ? QStringLiteral("证件类型") : QStringLiteral("有效日期"));
    m_sheet->picker()->reloadAllComponents();
    m_sheet->show();
}

void UserCarVelmoraOrder_Input::sheetDone(ActionSheetPicker* sheet)
{
    // A null sheet falls back to the form's own.
    UIPickerView* picker = sheet ? sheet->picker() : m_sheet->picker();
    if (m_pointSheet == kKindSheet) {
        // No component, or a negative row for no selection, counts as the first kind.
        setPointIDKind(picker->numberOfComponents() > 0 ? qMax(0, picker->selectedRowInComponent(0)) : 0);
        return;
    }
    // The base year must be the one the row titles are made with, or the date read would differ
    // from the date shown.
    const DateParts chosen = PaperEntry::chosenDate(picker, m_dateCurrent.year);
    if (m_pointSheet == kCreditCardSheet)
        setDateCreditCard(chosen);
    else if (m_pointSheet == kLicenceSheet)
        setDriverIdOutDate(chosen);
    else if (m_pointSheet == kPaperSheet)
        setIdKindOutDate(chosen);
}

void UserCarVelmoraOrder_Input::setPointIDKind(int position)
{
    m_pointIDKind = position;
    btnIDKind->setTitle(obtainIDKindTitle(position), UIControlStateNormal);
}

QString UserCarVelmoraOrder_Input::obtainIDKind() const
{
    return obtainIDKindValue(m_pointIDKind);
}

QString UserCarVelmoraOrder_Input::obtainIDKindTitle(int position)
{
    return PaperEntry::kindTitle(position);
}

QString UserCarVelmoraOrder_Input::obtainIDKindValue(int position)
{
    return PaperEntry::kindValue(position);
}

QString UserCarVelmoraOrder_Input::dateTitleOf(const DateParts& date)
{
    return PaperEntry::dateTitle(date.year, date.month, date.day);
}

// Keeps the parts for the year and month getters and the text for the title. Only year and month
// are shown; the day plays no part.
void UserCarVelmoraOrder_Input::setDateCreditCard(const DateParts& date)
{
    m_dateCreditCard = date;
    m_creditCardOutdate = PaperEntry::monthTitle(date.year, date.month);
    btnCreditCardOutdate->setTitle(m_creditCardOutdate, UIControlStateNormal);
}

void UserCarVelmoraOrder_Input::setIdKindOutDate(const DateParts& date)
{
    m_idKindOutDate = date;
    m_idOutdate = dateTitleOf(date);
    btnIDOutdate->setTitle(m_idOutdate, UIControlStateNormal);
}

// Unlike the other two dates, only the parts are stored; the text exists just as the button's
// title.
void UserCarVelmoraOrder_Input::setDriverIdOutDate(const DateParts& date)
{
    m_driverIdOutDate = date;
    btnDriversLicenseOutdate->setTitle(dateTitleOf(date), UIControlStateNormal);
}

// Sets both buttons together, so exactly one is selected afterwards.
void UserCarVelmoraOrder_Input::setSex(bool male)
{
    btnMale->setSelected(male);
    btnFemale->setSelected(!male);
}

void UserCarVelmoraOrder_Input::setName(const QString& text)
{
    txfName->setText(text);
}

void UserCarVelmoraOrder_Input::setIDNumber(const QString& text)
{
    txfIDNumber->setText(text);
}

void UserCarVelmoraOrder_Input::setDriversLicenseNumber(const QString& text)
{
    txfDriversLicense->setText(text);
}

void UserCarVelmoraOrder_Input::setPhoneNumber(const QString& text)
{
    txfPhone->setText(text);
}

void UserCarVelmoraOrder_Input::setEmail(const QString& text)
{
    txfEmail->setText(text);
}

// Replaces the caption beside the expiry button. The chosen date, its stored text and the button's
// title stay as they are; those change through setIdKindOutDate.
void UserCarVelmoraOrder_Input::setIDOutdate(const QString& text)
{
    lblIDOutdate->setText(text);
}

// False means that male is not selected, which covers female as well as no choice at all.
bool UserCarVelmoraOrder_Input::obtainSex() const
{
    return btnMale->isSelected();
}

QString UserCarVelmoraOrder_Input::obtainName() const
{
    return txfName->text();
}

QString UserCarVelmoraOrder_Input::obtainIDNumber() const
{
    return txfIDNumber->text();
}

QString UserCarVelmoraOrder_Input::obtainDriversLicenseNumber() const
{
    return txfDriversLicense->text();
}

QString UserCarVelmoraOrder_Input::obtainPhoneNumber() const
{
    return txfPhone->text();
}

QString UserCarVelmoraOrder_Input::obtainEmail() const
{
    return txfEmail->text();
}

QString UserCarVelmoraOrder_Input::obtainCreditCardOutYear() const
{
    // Year 0 stands for not chosen and gives an empty string.
    return m_dateCreditCard.year ? QString::number(m_dateCreditCard.year) : QString();
}

QString UserCarVelmoraOrder_Input::obtainCreditCardOutMonth() const
{
    // The month is not padded: March gives "3", not "03".
    return m_dateCreditCard.month ? QString::number(m_dateCreditCard.month) : QString();
}

void UserCarVelmoraOrder_Input::setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate)
{
    m_keyboardHelper->setDelegete(delegate);
}

int UserCarVelmoraOrder_Input::numberOfComponentsInPickerView(UIPickerView*)
{
    if (m_pointSheet == kKindSheet)
        return 1;
    // The card needs only year and month, so two wheels; the licence and paper dates have three.
    return m_pointSheet == kCreditCardSheet ? 2 : 3;
}

int UserCarVelmoraOrder_Input::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // The date wheels all have the same number of rows; valueOfRow gives a row its meaning for its
    // component.
    return m_pointSheet == kKindSheet ? PaperEntry::kKindCount : PaperEntry::kDateRows;
}

double UserCarVelmoraOrder_Input::pickerViewWidthForComponent(UIPickerView* pickerView, int component)
{
    if (m_pointSheet == kKindSheet)
        return 300;
    return PaperEntry::wheelWidth(numberOfComponentsInPickerView(pickerView), component);
}

QString UserCarVelmoraOrder_Input::pickerViewTitleForRowForComponent(UIPickerView*, int row, int component)
{
    if (m_pointSheet == kKindSheet)
        return PaperEntry::kindTitle(row);
    // The title depends on the working date as well as on the row, so a change of m_dateSheet can
    // make titles already shown outdated.
    return PaperEntry::wheelTitle(component, PaperEntry::valueOfRow(component, row, m_dateCurrent.year, m_dateSheet));
}

void UserCarVelmoraOrder_Input::pickerViewDidSelectRowInComponent(UIPickerView* pickerView, int row, int component)
{
    // The kind wheel needs no tracking, as sheetDone reads its row directly.
    if (m_pointSheet == kKindSheet)
        return;
    PaperEntry::setPart(
        m_dateSheet, component, PaperEntry::valueOfRow(component, row, m_dateCurrent.year, m_dateSheet));
    // The third wheel's titles are made from the working date, so it is reloaded when one of the
    // first two moves. It is not reloaded for its own movement, and the card's sheet has no third
    // wheel.
    if (numberOfComponentsInPickerView(pickerView) == 3 && component != 2)
        pickerView->reloadComponent(2);
}

void UserCarVelmoraOrder_Input::textFieldDidBeginEditing(UITextField* textField)
{
    m_keyboardHelper->setCurrentField(textField);
}

bool UserCarVelmoraOrder_Input::textFieldShouldReturn(UITextField*)
{
    m_keyboardHelper->didNext(nullptr);
    return true;
}
