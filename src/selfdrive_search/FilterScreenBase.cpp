/*
 * Runs a filter screen from loading to hand-over, reaching the filter set only through the virtual
 * methods of its subclass. viewDidLoad starts loadingData; the answer arrives in
 * respondFromRequestCode, which either offers a retry or shows the current group through
 * selectedGroup. Two members carry the state from there: m_currentArray feeds the table, and
 * m_currentCell, set when a row's option button is tapped, feeds the picker. Edits are written to
 * the filter items by the cells at once, so done has nothing to collect before it hands over and
 * leaves.
 */
#include "selfdrive_search/FilterScreenBase.h"

#include "core/model/MVTResult.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/FailureAlert.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/ResultListParts.h"
#include "selfdrive_search/models/FilterItem.h"
#include "selfdrive_search/models/FiltersModel.h"

FilterScreenBase::FilterScreenBase(int firstGroup, int lastGroup, int firstShown, QObject* parent)
    : UIViewController(parent)
    , m_firstGroup(firstGroup)
    , m_lastGroup(lastGroup)
    , m_firstShown(firstShown)
    , m_intGroupIndex(firstShown)
{
    // Buttons are stored under the group number itself, hence one slot more than the last number.
    // Groups 1 to 8 take nine slots, with slot 0 left empty.
    m_groupButtons.resize(lastGroup + 1);
}

FilterScreenBase::~FilterScreenBase()
{
    // The shared overlay may be another screen's by now.
    if (viewIfLoaded() && IndicatorView::sharedIndicatorView()->parentWidget() == viewIfLoaded())
        IndicatorView::stopShared();
}

UIButton* FilterScreenBase::groupButton(int group) const
{
    return isGroup(group) ? m_groupButtons.at(group).data() : nullptr;
}

void FilterScreenBase::setGroupButton(int group, UIButton* button)
{
    if (isGroup(group))
        m_groupButtons[group] = button;
}

void FilterScreenBase::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("筛选条件"));
    ViewControllerExt::navBackButton(this);
    // A newly loaded page has its container below the edge, so the flag must say hidden; if it
    // still said shown, showWithAnimation(true) would return without moving anything.
    m_intGroupIndex = m_firstShown;
    m_showingPicker = false;
    if (m_tbContents) {
        m_tbContents->setDataSource(this);
        m_tbContents->setDelegate(this);
    }
    if (m_pickerView) {
        m_pickerView->setDataSource(this);
        m_pickerView->setDelegate(this);
    }
    // Loading comes last so that table and picker already have their data source when the answer
    // reloads them, even if it comes before this call returns.
    loadingData();
}

void FilterScreenBase::layoutPage()
{
    QWidget* page = viewIfLoaded();
    if (!page)
        return;
    const qreal height = page->height();
    // An overlay started before the page had its size covers it all the same.
    if (IndicatorView* overlay = IndicatorView::sharedIndicatorView(); overlay->parentWidget() == page)
        overlay->setGeometry(page->rect());
    const qreal barHeight = m_vSuerView ? ViewExt::height(m_vSuerView) : 0;
    // On a page 504 high, with the table at y 80 and a bar of 50, the table becomes 374 high and
    // the bar starts at 454.
    if (m_tbContents)
        ViewExt::setHeight(m_tbContents, height - ViewExt::y(m_tbContents) - barHeight);
    if (m_vSuerView)
        ViewExt::setY(m_vSuerView, height - barHeight);
    if (m_vContainer) {
        // The position follows from the flag, not from where the container is now, so a new page
        // height cannot leave it half shown. At 504 high, a container of 260 goes to 244 when
        // shown and to 504 when hidden.
        ViewExt::setY(m_vContainer, m_showingPicker ? height - ViewExt::height(m_vContainer) : height);
        m_vContainer->raise();
    }
}

void FilterScreenBase::loadingData()
{
    // The old set is replaced first, so it no longer answers this screen. The overlay starts
    // before the load because the answer stops it; an immediate answer would otherwise come too
    // early and the overlay would stay.
    renewModel();
    IndicatorView::startSharedInView(view(), loadingText());
    startModelLoading();
}

void FilterScreenBase::respondFromRequestCode(int, int resultCode, MVTModel* model)
{
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        // A refusal is told in its own words where it has some.
        const auto* filters = qobject_cast<const FiltersModel*>(model);
        const QString words = resultCode == MVTResult::Refused && filters ? filters->message() : QString();
        // The words are empty for any result but a refusal, for a model that is not a FiltersModel
        // and for a refusal without a message; those cases get the general question instead.
        const RequestFailure failure = words.isEmpty()
            ? RequestFailure::failed(model, QStringLiteral("加载数据失败了，是否重试？"))
            : RequestFailure::refused(words);
        m_failureAlert = FailureAlert::show(failure,
            {.title = QStringLiteral("抱歉"),
                .network = false,
                .retry = true,
                .cancel = QStringLiteral("取消"),
                .refusalButtons = {FailureAlert::kRetry}},
            this);
        // No group is selected after a failure, so the table is not reloaded until a later load
        // succeeds.
        return;
    }
    // Absent counts as on, as the preference screen shows it and the result lists read it.
    if (!ResultListParts::savesFilters())
        resetModel();
    // Comes after the possible reset so that the rows show the values it left.
    selectedGroup();
}

void FilterScreenBase::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    // Only the stored failure alert counts. A retry goes through loadingData and thus starts with
    // a new set.
    if (alertView == m_failureAlert && buttonIndex != alertView->cancelButtonIndex())
        loadingData();
}

void FilterScreenBase::actionSelectItem(UIButton* sender)
{
    if (!sender)
        return;
    m_intGroupIndex = ViewExt::tag(sender);
    selectedGroup();
}

void FilterScreenBase::selectedGroup()
{
    // Clearing all the buttons first keeps at most one lit. A number outside the groups, which
    // setIntGroupIndex accepts, lights none and leaves the previous rows.
    disAllSelected();
    if (isGroup(m_intGroupIndex)) {
        if (UIButton* button = groupButton(m_intGroupIndex))
            button->setSelected(true);
        m_currentArray = groupList(m_intGroupIndex);
    }
    refreshContent();
}

void FilterScreenBase::disAllSelected()
{
    for (const QPointer<UIButton>& button : m_groupButtons) {
        if (button)
            button->setSelected(false);
    }
}

void FilterScreenBase::refreshContent()
{
    if (m_tbContents)
        m_tbContents->reloadData();
}

// Options.

void FilterScreenBase::cellOnClicked(QObject* cell)
{
    auto* row = qobject_cast<FilterCell*>(cell);
    if (!row || !row->item())
        return;
    // Must be set before the picker reloads, because its row count and texts are read from this
    // cell's item.
    m_currentCell = row;
    if (m_pickerTitleLbl)
        m_pickerTitleLbl->setText(row->item()->title());
    showWithAnimation(true);
    if (m_pickerView) {
        // The rows of the new item have to be in place before its current option can be selected
        // among them.
        m_pickerView->reloadAllComponents();
        m_pickerView->selectRow(row->item()->index(), 0, true);
    }
}

void FilterScreenBase::actionValueSet()
{
    showWithAnimation(false);
    if (!m_currentCell)
        return;
    if (m_pickerView)
        m_currentCell->setIndex(m_pickerView->selectedRowInComponent(0));
    // Confirming an option also switches the filter on, even when its box was off or the option is
    // the same as before.
    m_currentCell->setEnable(true);
}

void FilterScreenBase::actionHideValues()
{
    showWithAnimation(false);
}

void FilterScreenBase::showWithAnimation(bool show)
{
    // The move below is relative, so a repeated call must stop here: a second show would lift a
    // container of 260 from 156 to -104.
    if (show == m_showingPicker || !m_vContainer)
        return;
    m_showingPicker = show;
    const qreal height = ViewExt::height(m_vContainer);
    m_vContainer->raise();
    AnimationExt::moveTo(m_vContainer,
        QPointF(ViewExt::x(m_vContainer), ViewExt::y(m_vContainer) + (show ? -height : height)), kSlideSeconds);
}

void FilterScreenBase::actionFilterReset()
{
    // The table reloads only if there was a set to reset; the chosen group stays.
    if (resetModel())
        refreshContent();
}

void FilterScreenBase::actionFilterDone()
{
    // The hand-over precedes the pop because leaving may end this screen, and with it its hold on
    // the set.
    handOver();
    ViewControllerExt::pop(this);
}

// Table and picker.

int FilterScreenBase::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_currentArray.size());
}

UITableViewCell* FilterScreenBase::tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = static_cast<FilterCell*>(tableView->dequeueReusableCellWithIdentifier(FilterCell::identifier()));
    if (!cell) {
        cell = FilterCell::loadFromNib();
        // A plain empty cell stands in when none can be loaded, so the table still gets a cell.
        if (!cell)
            return new UITableViewCell;
        // Attached only to a newly loaded cell; a reused one still carries it.
        cell->addTargetOnCliked(this, [this](FilterCell* sender) { cellOnClicked(sender); });
    }
    if (indexPath.row >= 0 && indexPath.row < m_currentArray.size())
        cell->setItem(m_currentArray.at(indexPath.row).get());
    cell->updateView();
    return cell;
}

double FilterScreenBase::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

int FilterScreenBase::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int FilterScreenBase::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // Before a row has been tapped, or once its cell or item is gone, the picker has no rows.
    return m_currentCell && m_currentCell->item() ? m_currentCell->item()->optionCount() : 0;
}

QWidget* FilterScreenBase::pickerViewViewForRowForComponentReusingView(
    UIPickerView* pickerView, int row, int component, QWidget* view)
{
    auto* label = qobject_cast<UILabel*>(view);
    // The cast gives null both for no view and for one of another class, and either way a new
    // label is made.
    if (!label)
        label = new UILabel;
    const QSizeF size = pickerView->rowSizeForComponent(component);
    label->resize(qRound(size.width()), qRound(size.height()));
    label->setFont(UIFont::boldSystemFontOfSize(16));
    label->setTextAlignment(UITextAlignmentCenter);
    label->setBackgroundColor(QColor());
    // With a row number obtainOptionName names that option; without one, as in the cell's button,
    // it names the chosen option.
    label->setText(m_currentCell && m_currentCell->item() ? m_currentCell->item()->obtainOptionName(row) : QString());
    return label;
}
