#pragma once

#include "core/model/MVTModelDelegate.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"
#include "selfdrive_search/FilterCell.h"
#include "selfdrive_search/models/FilterArchive.h"

#include <QList>
#include <QPointer>

// "筛选条件" of any search: the groups of a filter set behind numbered group buttons, one
// row per filter with its box and, where it has options, an option picker sliding up from
// the bottom; a failed load offers a retry. What the set is, how it loads, how it is handed
// over and kept belongs to the screen of each search (FilterScreen).
class FilterScreenBase : public UIViewController,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public UIPickerViewDataSource,
                         public UIPickerViewDelegate,
                         public MVTModelDelegate,
                         public UIAlertViewDelegate
{
    Q_OBJECT
public:
    using FilterList = FilterArchive::FilterList;
    static constexpr double kRowHeight = 45;
    static constexpr double kSlideSeconds = 0.25;
    static QString loadingText() { return QStringLiteral("加载可用筛选信息..."); }

    // The group buttons carry the numbers firstGroup to lastGroup; firstShown is shown once loaded.
    FilterScreenBase(int firstGroup, int lastGroup, int firstShown, QObject* parent = nullptr);
    ~FilterScreenBase() override;

    int firstGroup() const { return m_firstGroup; }
    int lastGroup() const { return m_lastGroup; }
    bool showingPicker() const { return m_showingPicker; }
    bool isShowingPicker() const { return m_showingPicker; }
    int intGroupIndex() const { return m_intGroupIndex; }
    void setIntGroupIndex(int group) { m_intGroupIndex = group; }
    FilterList currentArray() const { return m_currentArray; }
    FilterCell* currentCell() const { return m_currentCell; }

    // Outlets of the interface file.
    UILabel* pickerTitleLbl() const { return m_pickerTitleLbl; }
    void setPickerTitleLbl(UILabel* label) { m_pickerTitleLbl = label; }
    UITableView* tbContents() const { return m_tbContents; }
    void setTbContents(UITableView* table) { m_tbContents = table; }
    UIPickerView* pickerView() const { return m_pickerView; }
    void setPickerView(UIPickerView* picker) { m_pickerView = picker; }
    QWidget* vContainer() const { return m_vContainer; }
    void setVContainer(QWidget* view) { m_vContainer = view; }
    // The bar with reset and done.
    QWidget* vSuerView() const { return m_vSuerView; }
    void setVSuerView(QWidget* view) { m_vSuerView = view; }
    // The group buttons by group number.
    UIButton* groupButton(int group) const;
    void setGroupButton(int group, UIButton* button);

    // Actions of the interface file.
    void actionSelectItem(UIButton* sender);
    void actionValueSet();
    void actionHideValues();
    void actionFilterReset();
    void actionFilterDone();
    // The option button of a row; anything but a filter row is ignored.
    void cellOnClicked(QObject* cell);

    void loadingData();
    void selectedGroup();
    void disAllSelected();
    void refreshContent();
    void showWithAnimation(bool show);
    // The load-failure alert while it is on screen.
    UIAlertView* failureAlert() const { return m_failureAlert; }

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(
        UIPickerView* pickerView, int row, int component, QWidget* view) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override { layoutPage(); }
    // The bottom bar and the picker follow the page's bottom edge.
    virtual void layoutPage();

    // A new set, told to answer this screen; the one before stops answering.
    virtual void renewModel() = 0;
    virtual void startModelLoading() = 0;
    // False when there is no set yet.
    virtual bool resetModel() = 0;
    virtual void handOver() = 0;
    virtual FilterList groupList(int group) const = 0;

private:
    bool isGroup(int group) const { return group >= m_firstGroup && group <= m_lastGroup; }

    const int m_firstGroup;
    const int m_lastGroup;
    const int m_firstShown;
    bool m_showingPicker = false;
    int m_intGroupIndex;
    FilterList m_currentArray;
    QPointer<FilterCell> m_currentCell;
    QPointer<UILabel> m_pickerTitleLbl;
    QPointer<UITableView> m_tbContents;
    QPointer<UIPickerView> m_pickerView;
    QPointer<QWidget> m_vContainer;
    QPointer<QWidget> m_vSuerView;
    QList<QPointer<UIButton>> m_groupButtons;
    QPointer<UIAlertView> m_failureAlert;
};
