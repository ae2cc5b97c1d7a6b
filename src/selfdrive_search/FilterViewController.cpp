#include "selfdrive_search/FilterViewController.h"

#include "core/model/MVTResult.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/FilterCell.h"
#include "selfdrive_search/FilterInterfaceFile.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QEvent>

FilterViewController::FilterViewController(QObject* parent)
    : UIViewController(parent)
{
    FilterInterfaceFile::registerNib();
    m_groupButtons.resize(GroupCarGrade + 1);
}

FilterViewController::~FilterViewController()
{
    // The shared overlay may be another screen's by now.
    if (viewIfLoaded() && IndicatorView::sharedIndicatorView()->parentWidget() == viewIfLoaded())
        IndicatorView::stopShared();
    if (m_model) {
        m_model->setDelegate(nullptr);
        // The choices stay for the next search, done or not.
        m_model->cacheFile();
        m_model.reset();
    }
}

UIButton* FilterViewController::groupButton(int group) const
{
    return group >= GroupMemberShip && group <= GroupCarGrade ? m_groupButtons.at(group).data() : nullptr;
}

void FilterViewController::setGroupButton(int group, UIButton* button)
{
    if (group >= GroupMemberShip && group <= GroupCarGrade)
        m_groupButtons[group] = button;
}

void FilterViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("筛选条件"));
    ViewControllerExt::navBackButton(this);
    m_intGroupIndex = GroupTransmission;
    m_showingPicker = false;
    if (m_tbContents) {
        m_tbContents->setDataSource(this);
        m_tbContents->setDelegate(this);
    }
    if (m_pickerView) {
        m_pickerView->setDataSource(this);
        m_pickerView->setDelegate(this);
    }
    loadingData();
}

void FilterViewController::layoutPage()
{
    // The bottom bar and the picker follow the page's bottom edge.
    QWidget* page = viewIfLoaded();
    if (!page)
        return;
    const qreal height = page->height();
    // An overlay started before the page had its size covers it all the same.
    if (IndicatorView* overlay = IndicatorView::sharedIndicatorView(); overlay->parentWidget() == page)
        overlay->setGeometry(page->rect());
    if (m_tbContents)
        ViewExt::setHeight(m_tbContents, height - ViewExt::y(m_tbContents) - FilterInterfaceFile::kBottomBarHeight);
    if (auto* bottom = page->findChild<QWidget*>(FilterInterfaceFile::bottomBarName(), Qt::FindDirectChildrenOnly))
        ViewExt::setY(bottom, height - FilterInterfaceFile::kBottomBarHeight);
    if (m_vContainer) {
        ViewExt::setY(m_vContainer, m_showingPicker ? height - ViewExt::height(m_vContainer) : height);
        m_vContainer->raise();
    }
}

void FilterViewController::loadingData()
{
    if (m_model)
        m_model->clearDelegateAndCancel();
    m_model = std::make_shared<FiltersModel>(true, this);
    IndicatorView::startSharedInView(view(), loadingText());
    m_model->loading();
}

void FilterViewController::respondFromRequestCode(int, int resultCode, MVTModel*)
{
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        auto* alert = new UIAlertView(QStringLiteral("抱歉"), QStringLiteral("加载数据失败了，是否重试？"), this,
            QStringLiteral("取消"), {QStringLiteral("重试")});
        m_failureAlert = alert;
        alert->show();
        return;
    }
    // Absent counts as on, as the preference screen shows it.
    if (!SharedPreference::mainSharedPreference()->obtainBOOL(QStringLiteral("SaveFilters"), true))
        m_model->reset();
    selectedGroup();
}

void FilterViewController::alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (alertView == m_failureAlert && buttonIndex != alertView->cancelButtonIndex())
        loadingData();
}

FiltersModel::FilterList FilterViewController::groupList(int group) const
{
    if (!m_model)
        return {};
    switch (group) {
    case GroupMemberShip:
        return m_model->obtainCompanyData();
    case GroupCreditCard:
        return m_model->obtainBankCardsData();
    case GroupFlightCard:
        return m_model->obtainAirCardsData();
    case GroupOtherCard:
        return m_model->obtainOtherCardsData();
    case GroupTransmission:
        return m_model->obtainTransMissionData();
    case GroupSeats:
        return m_model->obtainSeatsData();
    case GroupCarriage:
        return m_model->obtainCarriageData();
    case GroupCarGrade:
        return m_model->obtainGradeData();
    default:
        return {};
    }
}

void FilterViewController::actionSelectItem(UIButton* sender)
{
    if (!sender)
        return;
    m_intGroupIndex = ViewExt::tag(sender);
    selectedGroup();
}

void FilterViewController::selectedGroup()
{
    disAllSelected();
    if (m_intGroupIndex >= GroupMemberShip && m_intGroupIndex <= GroupCarGrade) {
        if (UIButton* button = groupButton(m_intGroupIndex))
            button->setSelected(true);
        m_currentArray = groupList(m_intGroupIndex);
    }
    refreshContent();
}

void FilterViewController::disAllSelected()
{
    for (const QPointer<UIButton>& button : m_groupButtons) {
        if (button)
            button->setSelected(false);
    }
}

void FilterViewController::refreshContent()
{
    if (m_tbContents)
        m_tbContents->reloadData();
}

// Options.

void FilterViewController::cellOnClicked(QObject* cell)
{
    auto* row = qobject_cast<FilterCell*>(cell);
    if (!row || !row->item())
        return;
    m_currentCell = row;
    if (m_pickerTitleLbl)
        m_pickerTitleLbl->setText(row->item()->title());
    showWithAnimation(true);
    if (m_pickerView) {
        m_pickerView->reloadAllComponents();
        m_pickerView->selectRow(row->item()->index(), 0, true);
    }
}

void FilterViewController::actionValueSet()
{
    showWithAnimation(false);
    if (!m_currentCell)
        return;
    if (m_pickerView)
        m_currentCell->setIndex(m_pickerView->selectedRowInComponent(0));
    m_currentCell->setEnable(true);
}

void FilterViewController::actionHideValues()
{
    showWithAnimation(false);
}

void FilterViewController::showWithAnimation(bool show)
{
    if (show == m_showingPicker || !m_vContainer)
        return;
    m_showingPicker = show;
    const qreal height = ViewExt::height(m_vContainer);
    m_vContainer->raise();
    AnimationExt::moveTo(m_vContainer,
        QPointF(ViewExt::x(m_vContainer), ViewExt::y(m_vContainer) + (show ? -height : height)), kSlideSeconds);
}

void FilterViewController::actionFilterReset()
{
    if (!m_model)
        return;
    m_model->reset();
    refreshContent();
}

void FilterViewController::actionFilterDone()
{
    if (m_target && m_action)
        m_action(m_model);
    ViewControllerExt::pop(this);
}

// Table and picker.

int FilterViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_currentArray.size());
}

UITableViewCell* FilterViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = static_cast<FilterCell*>(tableView->dequeueReusableCellWithIdentifier(FilterCell::identifier()));
    if (!cell) {
        cell = FilterCell::loadFromNib();
        if (!cell)
            return new UITableViewCell;
        cell->addTargetOnCliked(this, [this](FilterCell* sender) { cellOnClicked(sender); });
    }
    if (indexPath.row >= 0 && indexPath.row < m_currentArray.size())
        cell->setItem(m_currentArray.at(indexPath.row).get());
    cell->updateView();
    return cell;
}

double FilterViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

int FilterViewController::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int FilterViewController::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    return m_currentCell && m_currentCell->item() ? m_currentCell->item()->optionCount() : 0;
}

QWidget* FilterViewController::pickerViewViewForRowForComponentReusingView(
    UIPickerView* pickerView, int row, int component, QWidget* view)
{
    auto* label = qobject_cast<UILabel*>(view);
    if (!label)
        label = new UILabel;
    const QSizeF size = pickerView->rowSizeForComponent(component);
    label->resize(qRound(size.width()), qRound(size.height()));
    label->setFont(UIFont::boldSystemFontOfSize(16));
    label->setTextAlignment(UITextAlignmentCenter);
    label->setBackgroundColor(QColor());
    label->setText(m_currentCell && m_currentCell->item() ? m_currentCell->item()->obtainOptionName(row) : QString());
    return label;
}
