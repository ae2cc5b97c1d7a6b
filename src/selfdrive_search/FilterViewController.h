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
#include "selfdrive_search/models/FiltersModel.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

// "筛选条件": the filters of the domestic self-drive search in eight groups, one row per
// filter with its box and, where it has options, an option picker sliding up from the
// bottom. Done hands the edited catalogue to the opener; whenever the screen goes, the
// choices are written to the catalogue's archive for the next search.
class FilterViewController : public UIViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UIPickerViewDataSource,
                             public UIPickerViewDelegate,
                             public MVTModelDelegate,
                             public UIAlertViewDelegate
{
    Q_OBJECT
public:
    using Action = std::function<void(const std::shared_ptr<FiltersModel>& filters)>;
    enum Group {
        GroupMemberShip = 1,
        GroupCreditCard,
        GroupFlightCard,
        GroupOtherCard,
        GroupTransmission,
        GroupSeats,
        GroupCarriage,
        GroupCarGrade
    };
    static constexpr double kRowHeight = 45;
    static constexpr double kSlideSeconds = 0.25;
    static QString loadingText() { return QStringLiteral("加载可用筛选信息..."); }

    explicit FilterViewController(QObject* parent = nullptr);
    ~FilterViewController() override;

    bool showingPicker() const { return m_showingPicker; }
    int intGroupIndex() const { return m_intGroupIndex; }
    void setIntGroupIndex(int group) { m_intGroupIndex = group; }
    std::shared_ptr<FiltersModel> model() const { return m_model; }
    FiltersModel::FilterList currentArray() const { return m_currentArray; }
    FilterCell* currentCell() const { return m_currentCell; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    Action action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

    // Outlets of the interface file.
    UILabel* pickerTitleLbl() const { return m_pickerTitleLbl; }
    void setPickerTitleLbl(UILabel* label) { m_pickerTitleLbl = label; }
    UITableView* tbContents() const { return m_tbContents; }
    void setTbContents(UITableView* table) { m_tbContents = table; }
    UIPickerView* pickerView() const { return m_pickerView; }
    void setPickerView(UIPickerView* picker) { m_pickerView = picker; }
    QWidget* vContainer() const { return m_vContainer; }
    void setVContainer(QWidget* view) { m_vContainer = view; }
    // The eight group buttons by group number.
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

private:
    FiltersModel::FilterList groupList(int group) const;
    void layoutPage();

    bool m_showingPicker = false;
    int m_intGroupIndex = GroupTransmission;
    std::shared_ptr<FiltersModel> m_model;
    FiltersModel::FilterList m_currentArray;
    QPointer<FilterCell> m_currentCell;
    QPointer<QObject> m_target;
    Action m_action;
    QPointer<UILabel> m_pickerTitleLbl;
    QPointer<UITableView> m_tbContents;
    QPointer<UIPickerView> m_pickerView;
    QPointer<QWidget> m_vContainer;
    QList<QPointer<UIButton>> m_groupButtons;
    QPointer<UIAlertView> m_failureAlert;
};
