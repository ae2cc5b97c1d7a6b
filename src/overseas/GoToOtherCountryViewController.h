#pragma once

#include "core/model/MVTModelDelegate.h"
#include "overseas/CountryTagView.h"
#include "overseas/models/ContinentCountryModel.h"
#include "platform/ui/UIAlertViewDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// "选择前往国家": the countries a trip goes on to from the pick-up country, by continent and
// group. Every chosen country is a chip above the list, and the choice goes straight into the
// list of names shared with the booking's step 2.
class GoToOtherCountryViewController : public UIViewController,
                                       public MVTModelDelegate,
                                       public UIAlertViewDelegate,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate
{
    Q_OBJECT
public:
    static const QStringList& continentCodes();
    static constexpr qreal kChipGap = 10;
    static constexpr qreal kChipTop = 15;

    explicit GoToOtherCountryViewController(QObject* parent = nullptr);
    ~GoToOtherCountryViewController() override;

    QString countryId() const { return m_countryId; }
    void setCountryId(const QString& countryId) { m_countryId = countryId; }
    std::shared_ptr<QStringList> goToCountries() const { return m_goToCountries; }
    void setGoToCountries(std::shared_ptr<QStringList> countries) { m_goToCountries = std::move(countries); }

    // A continent button, or none to show currentContinent with no button chosen.
    void clickContinentBtn(UIButton* button);
    // A chip's close button.
    void closeCountryTag(UIButton* closeBtn);

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* tableViewCellForRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;
    QString tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewWillDisplayCellForRowAtIndexPath(
        UITableView* tableView, UITableViewCell* cell, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath) override;

    // Each word's first letter in upper case, the others in lower case.
    static QString capitalized(const QString& text);

    QVariantMap continentalCountry() const { return m_continentalCountry; }
    QString currentContinent() const { return m_currentContinent; }
    QStringList headGroup() const { return m_headGroup; }
    ContinentCountryModel* continentCountryModel() const { return m_continentCountryModel.get(); }
    QList<CountryTagView*> chips() const;
    // The countries of a shown row.
    ContinentCountryModel::Country countryAt(const IndexPath& indexPath) const;

    // Tags 1 to 6, the continents in the order of continentCodes.
    QList<QPointer<UIButton>> continentButtons;
    UIButton* continentButtonWithTag(int tag) const;
    QPointer<UIScrollView> selectScrollView;
    QPointer<UITableView> countryTableView;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void load();
    void rebuildGroups();
    void addChip(const QString& name);
    // Takes the chip and its list entry out and closes the gap.
    void removeChip(CountryTagView* chip);
    void showSelection();
    bool isChosen(const QString& name) const;

    QString m_countryId;
    std::shared_ptr<QStringList> m_goToCountries;
    std::unique_ptr<ContinentCountryModel> m_continentCountryModel;
    QVariantMap m_continentalCountry;
    QString m_currentContinent;
    QStringList m_headGroup;
    QList<QPointer<CountryTagView>> m_chips;
};
