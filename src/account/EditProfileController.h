/*
 * Declares a screen that is its own table source, table delegate, region listener and request
 * listener, so all answers meet in one set of fields. The caller fills sex, ids and display text
 * through the setters before the screen is shown; the picker and the sex buttons then overwrite
 * them, and ok() reads them. The display text is separate from the ids, so a caller that sets one
 * must set the other to match.
 */
#pragma once

#include "account/models/UserEditProfile.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/ModelSlot.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QString>

// Edits the profile's sex and home region; the region comes from the domestic city picker,
// a city and then one of its districts. "完成" saves and closes.
class EditProfileController : public UIViewController,
                              public MVTModelDelegate,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public MVTRegionSelectorDelegate
{
    Q_OBJECT
public:
    static constexpr const char* kNibName = "EditProfileController";
    // These tell the two picker levels apart: they go out with the picker and come back as the
    // type in didSelectedRegion.
    static constexpr int kCityType = 8;
    static constexpr int kDistrictType = 9;

    explicit EditProfileController(QObject* parent = nullptr);

    // 1 male, 0 female; the sex the editor starts with.
    int isGender() const { return m_isGender; }
    // Changes the value only; the buttons take it over once, when the view loads.
    void setIsGender(int gender) { m_isGender = gender; }
    QString cityId() const { return m_cityId; }
    void setCityId(const QString& id) { m_cityId = id; }
    QString pointId() const { return m_pointId; }
    void setPointId(const QString& id) { m_pointId = id; }
    QString cityName() const { return m_cityName; }
    QString pointName() const { return m_pointName; }
    QString addr() const { return m_addr; }
    // Shown as it is in the region row until a district is picked or the default region replaces
    // it.
    void setAddr(const QString& addr) { m_addr = addr; }
    UITableView* tableView() const { return m_tableView; }
    void setTableView(UITableView* table) { m_tableView = table; }
    UIButton* manBtn() const { return m_manBtn; }
    UIButton* womanBtn() const { return m_womanBtn; }
    UserEditProfile* userEditProfile() const { return m_userEditProfile.get(); }

    // Each of these two marks its own button, clears the other and stores the sex, so they serve
    // both the taps and the starting state.
    void selManPressed();
    void selWomanPressed();
    void ok();
    // Opens the city picker with the chosen city and district marked.
    void willBeginSelect(const QString& cityId, int type, const QString& pointId);

    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void didSelectedRegion(const Region& region, int type) override;
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;

    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    static QList<QObject*> buildFile(QObject* owner);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    int m_isGender = 0;
    // Region ids stay text, as the picker takes them, and become numbers only in ok().
    QString m_cityId;
    QString m_pointId;
    // Filled by the picker alone; the setters leave both names empty.
    QString m_cityName;
    QString m_pointName;
    QString m_addr;
    QPointer<UITableView> m_tableView;
    // The table's cells can become parents of these four, and a Qt parent deletes its children.
    // QPointer turns null if that happens, where a plain pointer would dangle.
    QPointer<UIButton> m_manBtn;
    QPointer<UILabel> m_manLabel;
    QPointer<UIButton> m_womanBtn;
    QPointer<UILabel> m_womanLabel;
    ModelSlot<UserEditProfile> m_userEditProfile;
};
