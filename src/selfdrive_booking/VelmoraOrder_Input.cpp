/*
 * Builds and runs the customer entry form of an order: identity, licence, card and contact fields,
 * a note, and one pop-up wheel shared by the paper kind and the card's expiry month.
 * initNeedCreditCardOutdate builds the full form, removes the rows that are not wanted, then
 * stacks the sections by their final heights. Taps reach the same setters that other code uses, so
 * stored state and buttons change together. m_pointSheet says which choice the wheel serves and
 * must be set before the wheel asks for rows. encodeWithCoder and initWithCoder share one fixed
 * order of tagged values.
 */
#include "selfdrive_booking/VelmoraOrder_Input.h"

#include "core/ui/AppPalette.h"
#include "core/ui/CaptionView.h"
#include "core/ui/InterfaceParts.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/EntrySection.h"

#include <optional>

namespace
{
constexpr qreal kSectionWidth = EntrySection::kWidth;
constexpr qreal kFieldHeight = EntrySection::kFieldHeight;
constexpr qreal kNoteHeight = 80;
// Holds the two answer buttons of 55 each, so a change here needs the same change to their frames
// in buildFile.
constexpr qreal kAnswerWidth = 110;
const QString kChooseKindText = QStringLiteral("请选择证件类型");
const QString kChooseDateText = QStringLiteral("请选择");

// Takes a row out of its section: the rows below move up into its place, as the section
// shrinks by the row's height.
void removeRow(QWidget* section, const QList<QWidget*>& rowViews)
{
    if (!section || rowViews.isEmpty())
        return;
    // Starts at the section's bottom so the minimum can only move up. Positions must be read
    // before the views are deleted.
    qreal rowTop = ViewExt::height(section);
    for (QWidget* view : rowViews) {
        rowTop = qMin(rowTop, ViewExt::y(view));
        // A deleted view leaves its section at once, so the next loop meets only the rows that
        // stay. The form's guarded pointers to it turn null, which is how later code knows the row
        // is gone.
        delete view;
    }
    for (QWidget* view : ViewExt::subviews(section)) {
        // With a row removed at y 80, a view at y 40 stays and one at y 120 moves up. The shift is
        // kRowHeight whatever the views measure, so only rows built with that height may be
        // removed this way.
        if (ViewExt::y(view) >= rowTop)
            ViewExt::setY(view, ViewExt::y(view) - VelmoraOrder_Input::kRowHeight);
    }
    ViewExt::setHeight(section, ViewExt::height(section) - VelmoraOrder_Input::kRowHeight);
}

QList<QWidget*> subviewsAt(QWidget* section, int from, int count)
{
    // The views are gathered into a list before removeRow deletes any, because each deletion would
    // shift the indexes of those behind it.
    QList<QWidget*> views;
    for (int i = from; i < from + count; ++i) {
        if (QWidget* view = ViewExt::subViewAtIndex(section, i))
            views.append(view);
    }
    return views;
}

QList<QWidget*> lastSubviews(QWidget* section, int count)
{
    // With 8 subviews and a count of 2, this takes indexes 6 and 7.
    return subviewsAt(section, static_cast<int>(ViewExt::subviews(section).size()) - count, count);
}

// The archive's values carry their kind, so an archive of another shape reads as none.
enum class ArchiveKind : quint8 { Nil, Bool, Text, Integer, Date };

void encodeBool(QDataStream& out, bool value)
{
    // The tag is the position in ArchiveKind, so true is written as the bytes 1 and 1. Reordering
    // that enum would make stored archives unreadable.
    out << quint8(ArchiveKind::Bool) << quint8(value ? 1 : 0);
}

void encodeText(QDataStream& out, const QString& text, bool nilWhenNull)
{
    // A null text becomes a bare Nil tag with no payload, which marks a question the form does not
    // ask. The renter's own entries are written as Text in every case.
    if (text.isNull() && nilWhenNull) {
        out << quint8(ArchiveKind::Nil);
        return;
    }
    out << quint8(ArchiveKind::Text) << (text.isNull() ? QStringLiteral("") : text);
}

void encodeInteger(QDataStream& out, int value)
{
    out << quint8(ArchiveKind::Integer) << qint32(value);
}

void encodeDate(QDataStream& out, const PaperEntry::DateParts& date)
{
    // One tag byte and three 32-bit numbers, 13 bytes in all.
    out << quint8(ArchiveKind::Date) << qint32(date.year) << qint32(date.month) << qint32(date.day);
}

bool readKind(QDataStream& in, ArchiveKind kind)
{
    // Starts at 0, which is the Nil tag, so a failed read cannot pass for one of the kinds asked
    // for here. The tag is consumed even when it does not match.
    quint8 found = 0;
    in >> found;
    return in.status() == QDataStream::Ok && found == quint8(kind);
}

std::optional<bool> decodeBool(QDataStream& in)
{
    quint8 value = 0;
    if (!readKind(in, ArchiveKind::Bool))
        return std::nullopt;
    in >> value;
    // Only 0 and 1 are accepted; a byte of 2 fails the decode instead of counting as true.
    if (in.status() != QDataStream::Ok || value > 1)
        return std::nullopt;
    return value == 1;
}

// A text, or null for a nil value where nil may stand.
std::optional<QString> decodeText(QDataStream& in, bool nilAllowed)
{
    quint8 kind = 0;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // This returns a filled optional holding a null text, which is a valid answer. An empty
    // optional means the archive could not be read.
    if (kind == quint8(ArchiveKind::Nil) && nilAllowed)
        return QString();
    if (kind != quint8(ArchiveKind::Text))
        return std::nullopt;
    QString text;
    in >> text;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return text.isNull() ? QStringLiteral("") : text;
}

std::optional<int> decodeInteger(QDataStream& in)
{
    qint32 value = 0;
    if (!readKind(in, ArchiveKind::Integer))
        return std::nullopt;
    in >> value;
    return in.status() == QDataStream::Ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<PaperEntry::DateParts> decodeDate(QDataStream& in)
{
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    if (!readKind(in, ArchiveKind::Date))
        return std::nullopt;
    in >> year >> month >> day;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // The three numbers are not checked for range here. A card date with month 13 decodes, and
    // hasCreditCardDate then treats it as no date.
    return PaperEntry::DateParts{year, month, day};
}
} // namespace

// Creates a bare widget: the fields, the sheet and the keyboard helper come from
// initNeedCreditCardOutdate. Many methods use them without a null check, so call those only on a
// view made there.
VelmoraOrder_Input::VelmoraOrder_Input(QWidget* parent)
    : QWidget(parent)
{
}

VelmoraOrder_Input::~VelmoraOrder_Input()
{
    // The helper is a member and outlives this body, so its delegate is cleared first and it
    // cannot call out while the view is being torn down.
    if (m_keyboardHelper)
        m_keyboardHelper->setDelegete(nullptr);
    // The sheet lives over the window, not inside the view.
    if (m_sheet) {
        // The callbacks and the picker's delegate all point back at this view, so they are cut
        // before the sheet is deleted.
        m_sheet->setTarget(nullptr);
        m_sheet->setSelDone(nullptr);
        if (UIPickerView* picker = m_sheet->picker()) {
            picker->setDelegate(nullptr);
            picker->setDataSource(nullptr);
        }
        delete m_sheet;
    }
}

// Fills the owner's member pointers and returns the four top-level pieces. The order in which rows
// are added matters: initNeedCreditCardOutdate removes optional rows by their index, so a new view
// in a row needs those indexes and counts adjusted.
QList<QObject*> VelmoraOrder_Input::buildFile(QObject* owner)
{
    auto* view = qobject_cast<VelmoraOrder_Input*>(owner);
    if (!view)
        return {};
    EntrySection id(view);
    view->txfName = id.fieldRow(QStringLiteral("姓名"), QStringLiteral("与证件上的姓名一致"));
    id.caption(QStringLiteral("性别"), kFieldHeight);
    const QRectF sex = id.valueFrame(kFieldHeight);
    view->btnMale = id.tickButton(QRectF(sex.x(), sex.y(), 80, kFieldHeight), QStringLiteral("先生"));
    // 80 wide and starting 90 to the right, which leaves a gap of 10 after the first button.
    view->btnFemale = id.tickButton(QRectF(sex.x() + 90, sex.y(), 80, kFieldHeight), QStringLiteral("女士"));
    id.endRow(kFieldHeight);
    id.caption(QStringLiteral("证件类型"), kFieldHeight);
    view->btnIDKind = id.choiceButton(id.valueFrame(kFieldHeight));
    id.arrow();
    id.endRow(kFieldHeight);
    view->txfIDNumber = id.fieldRow(QStringLiteral("证件号码"), QStringLiteral("证件号码"));
    view->lblIDOutdate = id.questionRow(kRowHeight);
    id.endRow(kRowHeight);
    // The household question is answered: yes or no, side by side in one companion view.
    view->lblHousehold = id.questionRow(kRowHeight, kAnswerWidth);
    auto* answers = new QWidget(id.box());
    // The right edge sits 10 inside the section. Both buttons are children of this one view, so
    // deleting it with the row removes them too.
    ViewExt::setFrame(answers, QRectF(kSectionWidth - 10 - kAnswerWidth, id.top(), kAnswerWidth, kRowHeight));
    view->btnHouseholdYes = id.tickButton(QRectF(0, 0, 55, kRowHeight), QStringLiteral("是"), answers);
    view->btnHouseholdNo = id.tickButton(QRectF(55, 0, 55, kRowHeight), QStringLiteral("否"), answers);
    id.endRow(kRowHeight);

    EntrySection licence(view);
    view->txfDriversLicense = licence.fieldRow(QStringLiteral("驾照号码"), QStringLiteral("驾驶证号码"));
    view->lblDriversLicenseOutdate = licence.questionRow(kRowHeight);
    licence.endRow(kRowHeight);

    EntrySection card(view);
    // The card date has to stay the first row here, since it is removed from index 0 while the
    // phone and email rows below it remain.
    card.caption(QStringLiteral("信用卡有效期"), kRowHeight);
    view->btnCreditCardOutdate = card.choiceButton(card.valueFrame(kRowHeight));
    card.endRow(kRowHeight);
    view->txfPhone = card.fieldRow(QStringLiteral("手机号码"), QStringLiteral("接收订单短信"));
    view->txfPhone->setKeyboardType(UIKeyboardTypePhonePad);
    view->txfEmail = card.fieldRow(QStringLiteral("电子邮箱"), QStringLiteral("接收订单邮件"), false);
    view->txfEmail->setKeyboardType(UIKeyboardTypeEmailAddress);

    auto* note = new UITextView(view);
    ViewExt::setFrame(note, QRectF(0, 0, kSectionWidth, kNoteHeight));
    view->txvNote = note;

    view->vContainID = id.box();
    view->vContainDriversLicense = licence.box();
    view->vContainCreditCard = card.box();
    for (UITextField* field :
        {view->txfName, view->txfIDNumber, view->txfDriversLicense, view->txfPhone, view->txfEmail})
        field->setDelegate(view);
    note->setDelegate(view);
    // All the buttons share one handler, which tells them apart by pointer.
    for (UIButton* button : {view->btnMale, view->btnFemale, view->btnIDKind, view->btnCreditCardOutdate,
             view->btnHouseholdYes, view->btnHouseholdNo}) {
        button->addTarget(
            view, [view, button](UIControl*) { view->onClick(button); }, UIControl::TouchUpInside);
    }
    return {id.box(), licence.box(), card.box(), note};
}

VelmoraOrder_Input* VelmoraOrder_Input::initNeedCreditCardOutdate(
    bool needCreditCard, const QString& idOutdate, const QString& household, const QString& licenceOutdate)
{
    const QString name = QString::fromLatin1(kNibName);
    // The builder is registered once per process under the nib name; later forms reuse it.
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &VelmoraOrder_Input::buildFile);
    auto* view = new VelmoraOrder_Input;
    NibRegistry::loadNibNamed(name, view);

    view->m_sheet = new ActionSheetPicker(
        QString(), view, [view](ActionSheetPicker* sheet) { view->sheetDone(sheet); }, nullptr);
    view->m_sheet->picker()->setDelegate(view);
    view->m_sheet->picker()->setDataSource(view);
    // Read once per form. Its year is the base from which wheel rows are turned into years, so it
    // must not change while the form lives.
    view->m_dateCurrent = PaperEntry::today();
    view->m_dateSheet = view->m_dateCurrent;
    // No card month until the renter picks one: a month made up here would be refused.
    view->m_keyboardHelper = std::make_unique<KeyboardToolbarHelper>();
    // The fields are listed from the top of the form to the bottom.
    view->m_keyboardHelper->addBeListenFieldAry(
        {view->txfName, view->txfIDNumber, view->txfDriversLicense, view->txfPhone, view->txfEmail, view->txvNote});
    // The kind is passed as a function so that it is read when needed; a plain value would stay at
    // the kind set during construction.
    PaperEntry::followIdNumber(view->txfIDNumber, view->txfDriversLicense, [view] { return view->m_pointIDKind; });

    // An unwanted card date loses its row, which nulls btnCreditCardOutdate. encodeWithCoder later
    // reads that null as "not needed".
    if (needCreditCard)
        view->setDateCreditCard(view->m_dateCreditCard);
    else
        removeRow(view->vContainCreditCard, subviewsAt(view->vContainCreditCard, 0, kCreditCardRowViews));
    if (!idOutdate.isEmpty())
        view->setIDOutdate(idOutdate);
    else
        removeRow(view->vContainID, subviewsAt(view->vContainID, kIDOutdateRowIndex, kQuestionRowViews));
    // Household is the section's last row, so counting from the end finds it whether or not the ID
    // date row above was just removed.
    if (!household.isEmpty())
        view->setHousehold(household);
    else
        removeRow(view->vContainID, lastSubviews(view->vContainID, kHouseholdRowViews));
    if (!licenceOutdate.isEmpty())
        view->setDriversLicenseOutdate(licenceOutdate);
    else
        removeRow(view->vContainDriversLicense, lastSubviews(view->vContainDriversLicense, kQuestionRowViews));

    // Must come after the removals, because the stacking uses each section's height at this
    // moment.
    view->layoutSections();
    view->setPointIDKind(0);
    view->m_pointSheet = kKindSheet;
    view->setSex(true);
    // A household question starts with neither button ticked, so obtainHousrhold cannot report an
    // answer the renter never gave.
    view->setHouseholdAnswer(kUnanswered);
    return view;
}

void VelmoraOrder_Input::layoutSections()
{
    CaptionView* caption = CaptionView::loadFromNib();
    if (caption) {
        caption->setTitle(QStringLiteral("备注--如果有其他用车需求请告诉我们"));
        // The caption's title is longer than the file's label holds.
        if (caption->label())
            ViewExt::setWidth(caption->label(), kSectionWidth);
        caption->setParent(this);
    }
    const struct {
        QWidget* view;
        qreal gap;
        qreal left;
    } pieces[] = {
        {vContainID, 0, 10},
        {vContainDriversLicense, 10, 10},
        {vContainCreditCard, 10, 10},
        {caption, 10, 0},
        {txvNote, 10, 10},
    };
    qreal bottom = 0;
    for (const auto& piece : pieces) {
        // A piece that is absent is skipped together with its gap, so the next one closes up.
        if (!piece.view)
            continue;
        ViewExt::addSubview(this, piece.view);
        // If the identity box is 200 high it ends at 200, and the licence box then starts at 210.
        ViewExt::setOrigin(piece.view, QPointF(piece.left, bottom + piece.gap));
        bottom = ViewExt::maxY(piece.view);
    }
    // The height comes from the last subview, so the lowest piece has to be the last one added.
    ViewExt::setSize(this, QSizeF(320, ViewExt::maxY(ViewExt::lastSubView(this))));
    for (QWidget* bordered : {vContainID.data(), vContainDriversLicense.data(), vContainCreditCard.data(),
             static_cast<QWidget*>(txvNote.data())}) {
        if (bordered)
            ViewExt::stroke(bordered);
    }
}

void VelmoraOrder_Input::setKeyboardHelperDelegate(KeyboardToolBarHelperDelegate* delegate)
{
    m_keyboardHelper->setDelegete(delegate);
}

void VelmoraOrder_Input::setSex(bool male)
{
    btnMale->setSelected(male);
    btnFemale->setSelected(!male);
}

void VelmoraOrder_Input::setName(const QString& text)
{
    txfName->setText(text);
}

void VelmoraOrder_Input::setIDNumber(const QString& text)
{
    txfIDNumber->setText(text);
}

void VelmoraOrder_Input::setDriversLicenseNumber(const QString& text)
{
    txfDriversLicense->setText(text);
}

void VelmoraOrder_Input::setPhoneNumber(const QString& text)
{
    txfPhone->setText(text);
}

void VelmoraOrder_Input::setEmail(const QString& text)
{
    txfEmail->setText(text);
}

void VelmoraOrder_Input::setNote(const QString& text)
{
    txvNote->setText(text);
}

void VelmoraOrder_Input::setIDOutdate(const QString& text)
{
    // The label is gone when the form was built without this question, and setting a text does not
    // bring the row back. The two setters below follow the same rule.
    if (lblIDOutdate)
        lblIDOutdate->setText(text);
}

void VelmoraOrder_Input::setHousehold(const QString& text)
{
    if (lblHousehold)
        lblHousehold->setText(text);
}

void VelmoraOrder_Input::setDriversLicenseOutdate(const QString& text)
{
    if (lblDriversLicenseOutdate)
        lblDriversLicenseOutdate->setText(text);
}

void VelmoraOrder_Input::setPointIDKind(int position)
{
    // The position is stored as given, without a range check; showSheetWithType clamps it before
    // it selects a wheel row.
    m_pointIDKind = position;
    EntrySection::showChoice(btnIDKind, obtainIDKindTitle(position), kChooseKindText);
}

void VelmoraOrder_Input::setDateCreditCard(const DateParts& date)
{
    m_dateCreditCard = date;
    EntrySection::showChoice(btnCreditCardOutdate,
        hasCreditCardDate() ? PaperEntry::monthTitle(date.year, date.month) : QString(), kChooseDateText);
}

bool VelmoraOrder_Input::hasCreditCardDate() const
{
    // Only year and month count. Year 2030 with month 0 or 13 is treated as no date, so the row
    // shows its prompt.
    return m_dateCreditCard.year > 0 && m_dateCreditCard.month >= 1 && m_dateCreditCard.month <= 12;
}

void VelmoraOrder_Input::setHouseholdAnswer(int answer)
{
    // Any value other than yes or no, such as a stray number from an archive, falls back to
    // unanswered and leaves both buttons unticked.
    m_householdAnswer = answer == kAnswerYes || answer == kAnswerNo ? answer : kUnanswered;
    if (btnHouseholdYes)
        btnHouseholdYes->setSelected(m_householdAnswer == kAnswerYes);
    if (btnHouseholdNo)
        btnHouseholdNo->setSelected(m_householdAnswer == kAnswerNo);
}

bool VelmoraOrder_Input::isHouseholdAsked() const
{
    // The label itself is the record of whether the question is asked: removeRow deletes it with
    // its row.
    return !lblHousehold.isNull();
}

QString VelmoraOrder_Input::obtainHousrhold() const
{
    // Not asked: the service's "1"; asked: the renter's own answer, none until given.
    if (!isHouseholdAsked())
        return QStringLiteral("1");
    // A null text keeps "not answered yet" apart from "0", which is a real no.
    if (m_householdAnswer == kUnanswered)
        return QString();
    return m_householdAnswer == kAnswerYes ? QStringLiteral("1") : QStringLiteral("0");
}

void VelmoraOrder_Input::setDateSheet(const DateParts& date)
{
    m_dateSheet = date;
}

QString VelmoraOrder_Input::obtainIDKindTitle(int position)
{
    return PaperEntry::kindTitle(position);
}

QString VelmoraOrder_Input::obtainIDKindValue(int position)
{
    return PaperEntry::kindValue(position);
}

bool VelmoraOrder_Input::obtainSex() const
{
    // True stands for the first button, 先生; setSex keeps the two buttons opposite.
    return btnMale->isSelected();
}

QString VelmoraOrder_Input::obtainName() const
{
    return txfName->text();
}

QString VelmoraOrder_Input::obtainIDKind() const
{
    return obtainIDKindValue(m_pointIDKind);
}

QString VelmoraOrder_Input::obtainIDNumber() const
{
    return txfIDNumber->text();
}

QString VelmoraOrder_Input::obtainDriversLicenseNumber() const
{
    return txfDriversLicense->text();
}

QString VelmoraOrder_Input::obtainPhoneNumber() const
{
    return txfPhone->text();
}

QString VelmoraOrder_Input::obtainEmail() const
{
    return txfEmail->text();
}

QString VelmoraOrder_Input::obtainNote() const
{
    return txvNote->text();
}

QString VelmoraOrder_Input::obtainCreditCardOutYear() const
{
    return hasCreditCardDate() ? QString::number(m_dateCreditCard.year) : QString("");
}

QString VelmoraOrder_Input::obtainCreditCardOutMonth() const
{
    // The month carries no leading zero: March gives "3".
    return hasCreditCardDate() ? QString::number(m_dateCreditCard.month) : QString("");
}

void VelmoraOrder_Input::onClick(UIButton* sender)
{
    // Each pair works like radio buttons: the tapped one is set on and its partner off, so tapping
    // a ticked button leaves it ticked.
    if (sender == btnMale || sender == btnFemale)
        setSex(sender == btnMale);
    else if (sender == btnHouseholdYes || sender == btnHouseholdNo)
        setHouseholdAnswer(sender == btnHouseholdYes ? kAnswerYes : kAnswerNo);
    else if (sender == btnCreditCardOutdate)
        showSheetWithType(kCreditCardSheet);
    else if (sender == btnIDKind)
        showSheetWithType(kKindSheet);
}

void VelmoraOrder_Input::showSheetWithType(int type)
{
    // Set before the reload, because the picker's questions about wheels, rows, widths and titles
    // are answered according to this value.
    m_pointSheet = type;
    m_sheet->setTitle(type == kKindSheet ? QStringLiteral("证件类型") : QStringLiteral("有效日期"));
    m_sheet->picker()->reloadAllComponents();
    // The wheels open at what the row shows: the kind, or the card month (this month while
    // none is chosen).
    if (type == kKindSheet) {
        // Clamping keeps a stored position outside the list from selecting a missing row: -1 opens
        // at row 0.
        m_sheet->picker()->selectRow(qBound(0, m_pointIDKind, PaperEntry::kKindCount - 1), 0, false);
    } else if (type == kCreditCardSheet) {
        // m_dateSheet is a working copy. Turning the wheels changes only this copy, and the chosen
        // card month stays as it was until sheetDone stores a new one.
        m_dateSheet = hasCreditCardDate() ? m_dateCreditCard : m_dateCurrent;
        PaperEntry::showDate(m_sheet->picker(), m_dateSheet, m_dateCurrent.year);
    }
    m_sheet->show();
}

void VelmoraOrder_Input::sheetDone(ActionSheetPicker* sheet)
{
    UIPickerView* picker = sheet ? sheet->picker() : m_sheet->picker();
    if (m_pointSheet == kKindSheet) {
        // A picker with no wheel, or with nothing selected (a negative row), yields the first
        // kind.
        setPointIDKind(picker->numberOfComponents() > 0 ? qMax(0, picker->selectedRowInComponent(0)) : 0);
    } else if (m_pointSheet == kCreditCardSheet) {
        // The date is read from the wheels with the same base year that placed them in
        // showSheetWithType; a different base would store a shifted year.
        setDateCreditCard(PaperEntry::chosenDate(picker, m_dateCurrent.year));
    }
}

int VelmoraOrder_Input::valueForComponet(int component, int row, const DateParts& date) const
{
    return PaperEntry::valueOfRow(component, row, m_dateCurrent.year, date);
}

int VelmoraOrder_Input::obtainDaysRange(const DateParts& date)
{
    return PaperEntry::daysInMonth(date.year, date.month);
}

int VelmoraOrder_Input::numberOfComponentsInPickerView(UIPickerView*)
{
    // One wheel for the kind, two for the card month, and none for any other sheet value.
    if (m_pointSheet == kKindSheet)
        return 1;
    return m_pointSheet == kCreditCardSheet ? 2 : 0;
}

int VelmoraOrder_Input::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    if (m_pointSheet == kKindSheet)
        return PaperEntry::kKindCount;
    // Both card wheels report the same number of rows; valueForComponet turns a row into the value
    // for its wheel.
    return m_pointSheet == kCreditCardSheet ? PaperEntry::kDateRows : 0;
}

double VelmoraOrder_Input::pickerViewWidthForComponent(UIPickerView* pickerView, int component)
{
    if (m_pointSheet == kKindSheet)
        return 300;
    return PaperEntry::wheelWidth(numberOfComponentsInPickerView(pickerView), component);
}

QString VelmoraOrder_Input::pickerViewTitleForRowForComponent(UIPickerView*, int row, int component)
{
    if (m_pointSheet == kKindSheet)
        return obtainIDKindTitle(row);
    if (m_pointSheet != kCreditCardSheet)
        return QString();
    return PaperEntry::wheelTitle(component, valueForComponet(component, row, m_dateSheet));
}

void VelmoraOrder_Input::pickerViewDidSelectRowInComponent(UIPickerView* pickerView, int row, int component)
{
    if (m_pointSheet != kCreditCardSheet)
        return;
    // The row is converted first, against the date as it stood before this turn, and then only the
    // turned wheel's part is replaced.
    PaperEntry::setPart(m_dateSheet, component, valueForComponet(component, row, m_dateSheet));
    if (pickerView && pickerView->numberOfComponents() >= 3)
        pickerView->reloadComponent(2);
}

void VelmoraOrder_Input::textFieldDidBeginEditing(UITextField* textField)
{
    // Tells the helper which field is current; the note does the same below.
    m_keyboardHelper->setCurrentField(textField);
}

void VelmoraOrder_Input::textViewDidBeginEditing(UITextView* textView)
{
    m_keyboardHelper->setCurrentField(textView);
}

bool VelmoraOrder_Input::textFieldShouldReturn(UITextField*)
{
    // The Return key calls the helper's next step with no sender, so the field being edited is
    // known to it only through the begin-editing callbacks above.
    m_keyboardHelper->didNext(nullptr);
    return true;
}

// Writes no version number: the order and the tags are the whole format. Adding or moving a value
// here needs the same change in initWithCoder.
void VelmoraOrder_Input::encodeWithCoder(QDataStream& coder) const
{
    encodeBool(coder, !btnCreditCardOutdate.isNull());
    // A removed question is written as Nil and read back as a null text, which makes the rebuilt
    // form leave out the same row.
    for (const QPointer<UILabel>& question : {lblIDOutdate, lblHousehold, lblDriversLicenseOutdate})
        encodeText(coder, question ? question->text() : QString(), true);
    encodeBool(coder, obtainSex());
    // Email comes before phone here, unlike on the form. Both are Text, so swapping them on one
    // side only would pass the tag check and exchange the two values.
    for (const QString& text : {obtainName(), obtainIDNumber(), obtainDriversLicenseNumber(), obtainEmail(),
             obtainPhoneNumber(), obtainNote()})
        encodeText(coder, text, false);
    encodeDate(coder, m_dateCreditCard);
    encodeDate(coder, m_dateSheet);
    encodeInteger(coder, m_pointIDKind);
    encodeInteger(coder, m_householdAnswer);
}

// Decodes everything before it builds anything, so a bad archive gives null and leaves no
// half-filled view behind.
VelmoraOrder_Input* VelmoraOrder_Input::initWithCoder(QDataStream& coder)
{
    const auto needCreditCard = decodeBool(coder);
    const auto idOutdate = decodeText(coder, true);
    const auto household = decodeText(coder, true);
    const auto licenceOutdate = decodeText(coder, true);
    const auto male = decodeBool(coder);
    const auto name = decodeText(coder, false);
    const auto idNumber = decodeText(coder, false);
    const auto licenceNumber = decodeText(coder, false);
    const auto email = decodeText(coder, false);
    const auto phone = decodeText(coder, false);
    const auto note = decodeText(coder, false);
    const auto creditCard = decodeDate(coder);
    const auto sheet = decodeDate(coder);
    const auto kind = decodeInteger(coder);
    const auto householdAnswer = decodeInteger(coder);
    if (!needCreditCard || !idOutdate || !household || !licenceOutdate || !male || !name || !idNumber || !licenceNumber
        || !email || !phone || !note || !creditCard || !sheet || !kind || !householdAnswer) {
        // A wrong tag leaves the stream's status Ok, so it is marked corrupt here for the caller
        // to see. An earlier error, such as a read past the end, keeps its own status.
        if (coder.status() == QDataStream::Ok)
            coder.setStatus(QDataStream::ReadCorruptData);
        return nullptr;
    }
    // Building sets the first kind, the first sex button and no household answer, so the archived
    // values have to be applied afterwards or they would be overwritten.
    auto* view = initNeedCreditCardOutdate(*needCreditCard, *idOutdate, *household, *licenceOutdate);
    view->setSex(*male);
    view->setName(*name);
    view->setIDNumber(*idNumber);
    view->setDriversLicenseNumber(*licenceNumber);
    view->setEmail(*email);
    view->setPhoneNumber(*phone);
    view->setNote(*note);
    view->setDateCreditCard(*creditCard);
    view->setDateSheet(*sheet);
    view->setPointIDKind(*kind);
    view->setHouseholdAnswer(*householdAnswer);
    // The view has no parent yet, so the caller has to place or delete it.
    return view;
}
