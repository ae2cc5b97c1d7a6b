/*
 * Runs the discount choice of the order form from one flat string list, three entries to a
 * discount. addYouHuiView has to come before generateParts, which puts the two buttons and the
 * label into its container. A pick in the sheet goes through didChooseDiscount, which updates the
 * label, the bracketed id and the description, and then shows them with the alert. The widgets are
 * held through QPointer, so a part destroyed along with its view reads as null and the code tests
 * for that.
 */
#include "chauffeur/DaijiaDiscountBlock.h"

#include "chauffeur/DaijiaFormLayout.h"
#include "core/ui/ActionSheetPicker.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIEdgeInsets.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

#include <QColor>

namespace
{
// Id, name and description.
constexpr int kFieldsPerRow = 3;

// The caps are worked out from the device-independent size, so a high-density image gets the same
// caps as a plain one of equal logical size.
void setFilterImage(UIButton* button, const QString& name, int state)
{
    const QPixmap image = ImageLibrary::imageNamed(name);
    button->setBackgroundImage(image, state, UIEdgeInsets::stretchableCaps(image.deviceIndependentSize(), 18, 18));
}
} // namespace

DaijiaDiscountBlock::DaijiaDiscountBlock(const QStringList& discounts, Alert alert, QObject* parent)
    : QObject(parent)
    , m_discounts(discounts)
    , m_alert(std::move(alert))
{
}

DaijiaDiscountBlock::~DaijiaDiscountBlock()
{
    // The sheet lives in the window while it is shown, and with nobody else otherwise.
    delete m_discountPicker.data();
}

void DaijiaDiscountBlock::addYouHuiView(const DaijiaFormLayout& layout)
{
    auto* view = new QWidget;
    ViewExt::setFrame(view, QRectF(10, 0, 300, 40));
    ViewExt::setBackgroundColor(view, Qt::transparent);
    DaijiaFormLayout::strokeView(view);
    m_youHuiView = view;
    layout.fillView(view, 10);
}

void DaijiaDiscountBlock::generateParts()
{
    // A second call keeps the picker it finds. Fewer than three entries make no full row, so there
    // is no picker and showPicker does nothing.
    if (m_discounts.size() >= kFieldsPerRow && !m_discountPicker)
        generateDiscountPicker();
    // A platform quote has no block: its parts would belong to no view.
    if (!m_youHuiView)
        return;
    // The order matters: makeLabel may hide the choose button through obtainDiscountTitle, so the
    // button has to exist first. The covering button comes last and so lies above the label; it
    // ends at x 220, short of the choose button at 230.
    makeChooseButton();
    makeLabel();
    makeHiddenButton();
}

void DaijiaDiscountBlock::makeChooseButton()
{
    auto* button = new UIButton(m_youHuiView);
    ViewExt::setFrame(button, QRectF(230, 10, 60, 20));
    button->setTitle(QStringLiteral("选择优惠"), UIControlStateNormal);
    button->setFont(UIFont::systemFontOfSize(14));
    button->setTitleColor(Qt::black, UIControlStateNormal);
    setFilterImage(button, QStringLiteral("btn_filter_normal.png"), UIControlStateNormal);
    setFilterImage(button, QStringLiteral("btn_filter_clicked.png"), UIControlStateHighlighted);
    button->addTarget(
        this, [this](UIControl*) { showPicker(); }, UIControl::TouchUpInside);
    // The block already shows: parts added later show only when told.
    button->show();
    m_btnDiscChoose = button;
}

void DaijiaDiscountBlock::makeLabel()
{
    auto* label = new UILabel(m_youHuiView);
    ViewExt::setFrame(label, QRectF(10, 10, 220, 20));
    label->setFont(UIFont::boldSystemFontOfSize(15));
    label->setTextColor(Qt::darkGray);
    label->show();
    m_getSdisLabel = label;
    // The count passed is of list entries, not of discounts: one discount counts as 3.
    label->setText(obtainDiscountTitle(static_cast<int>(m_discounts.size())));
}

void DaijiaDiscountBlock::makeHiddenButton()
{
    auto* button = new UIButton(m_youHuiView);
    ViewExt::setFrame(button, QRectF(0, 0, 220, 40));
    button->setTitleColor(Qt::black, UIControlStateNormal);
    button->addTarget(
        this, [this](UIControl*) { chooseDiscountBtn(); }, UIControl::TouchUpInside);
    button->show();
    m_hiddenButton = button;
}

QString DaijiaDiscountBlock::obtainDiscountTitle(int count)
{
    if (count < 1) {
        if (m_btnDiscChoose)
            m_btnDiscChoose->setHidden(true);
        m_isgetSdisId = QStringLiteral("[0]");
        return QStringLiteral("没有适用的优惠");
    }
    // value() gives an empty string when the list has a single entry, where at() would be out of
    // range.
    return m_discounts.value(1);
}

void DaijiaDiscountBlock::generateDiscountPicker()
{
    auto* picker = new ActionSheetPicker(
        QStringLiteral("使用优惠"), this, [this](ActionSheetPicker* sheet) { didChooseDiscount(sheet); },
        ActionSheetPicker::Action());
    // The source and delegate are set before the reload, which asks this object for the rows.
    picker->picker()->setDataSource(this);
    picker->picker()->setDelegate(this);
    picker->picker()->reloadAllComponents();
    // The first discount after the no-discount row, when the supplier grants one.
    const int rows = pickerViewNumberOfRowsInComponent(picker->picker(), 0);
    // Six entries give two rows and preselect row 1; three entries give only row 0. This moves the
    // wheel alone: the label and the id stay as they are until didChooseDiscount runs.
    picker->picker()->selectRow(rows > 1 ? 1 : 0, 0, false);
    m_discountPicker = picker;
}

void DaijiaDiscountBlock::showPicker()
{
    if (m_discountPicker)
        m_discountPicker->show();
}

void DaijiaDiscountBlock::didChooseDiscount(ActionSheetPicker* sheet)
{
    if (!m_getSdisLabel && m_youHuiView)
        makeLabel();
    if (m_getSdisLabel && m_discounts.size() >= kFieldsPerRow && sheet && sheet->picker()) {
        const int row = sheet->picker()->selectedRowInComponent(0);
        const int at = row * kFieldsPerRow;
        // Row 2 starts at entry 6 and needs entry 8, so the list must hold at least nine. A
        // negative row or an incomplete one leaves the earlier choice in place.
        if (row >= 0 && at + 2 < m_discounts.size()) {
            m_getSdisLabel->setText(m_discounts.at(at + 1));
            m_isgetSdisId = QStringLiteral("[%1]").arg(m_discounts.at(at));
            // replace() changes a string in place, so it works on a copy and the list keeps its
            // text.
            m_discountsDate = QString(m_discounts.at(at + 2)).replace(QStringLiteral("<br />"), QStringLiteral("\n"));
        }
    }
    chooseDiscountBtn();
}

void DaijiaDiscountBlock::chooseDiscountBtn()
{
    // An empty std::function throws when called, hence the test.
    if (m_alert)
        m_alert(m_getSdisLabel ? m_getSdisLabel->text() : QString(), m_discountsDate);
}

int DaijiaDiscountBlock::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int DaijiaDiscountBlock::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // The integer division drops an incomplete last row: seven entries give two rows.
    return static_cast<int>(m_discounts.size()) / kFieldsPerRow;
}

QString DaijiaDiscountBlock::pickerViewTitleForRowForComponent(UIPickerView*, int row, int)
{
    // Row 1 reads entry 4, the second of its three.
    return m_discounts.value(kFieldsPerRow * row + 1);
}
