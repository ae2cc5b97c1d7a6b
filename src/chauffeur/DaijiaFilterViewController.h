#pragma once

#include "chauffeur/models/DaijiaFiltersModel.h"
#include "selfdrive_search/FilterScreen.h"

#include <QMap>
#include <QRectF>
#include <QString>

// "筛选条件" of a chauffeur quote list: transmission, seats, body type, class, brand and
// price band of the service type's filter set. Portrait only.
class DaijiaFilterViewController : public FilterScreen<DaijiaFiltersModel>
{
    Q_OBJECT
public:
    enum Group { GroupTransmission = 5, GroupSeats, GroupCarriage, GroupCarGrade, GroupBrand, GroupPrice };
    // The panel and the bar on the tall screen, on a page of kTallPageHeight; a page of
    // another height moves them with its bottom edge, so the bar stays flush with it.
    static constexpr qreal kTallPageHeight = 504;
    static constexpr QRectF kTallContainerFrame{0, 634, 320, 348};
    static constexpr QRectF kTallSuerViewFrame{0, 448, 320, 56};

    explicit DaijiaFilterViewController(QObject* parent = nullptr);

    // Set by the opener before the push: the list's service type ("4", "6", "7" or "8"),
    // its brands (id to name), and the form's flag that lets kept sets be read.
    QString isDaiJia() const { return m_isDaiJia; }
    void setIsDaiJia(const QString& serviceType) { m_isDaiJia = serviceType; }
    QMap<QString, QString> brandsDic() const { return m_brandsDic; }
    void setBrandsDic(const QMap<QString, QString>& brands) { m_brandsDic = brands; }
    bool isFiltersBrand() const { return m_isFiltersBrand; }
    void setIsFiltersBrand(bool read) { m_isFiltersBrand = read; }
    // Done performs it with the set while the target lives.
    Action selector() const { return action(); }
    void setSelector(Action selector) { setAction(std::move(selector)); }

    UIButton* btTransmission() const { return groupButton(GroupTransmission); }
    UIButton* btSeats() const { return groupButton(GroupSeats); }
    UIButton* btCarriage() const { return groupButton(GroupCarriage); }
    UIButton* btCarGrade() const { return groupButton(GroupCarGrade); }
    UIButton* btBrand() const { return groupButton(GroupBrand); }
    UIButton* btPrice() const { return groupButton(GroupPrice); }

protected:
    void viewWillAppear(bool animated) override;
    void layoutPage() override;
    void prepareModel(DaijiaFiltersModel& model) const override;
    FilterList groupList(int group) const override;

private:
    QString m_isDaiJia;
    QMap<QString, QString> m_brandsDic;
    bool m_isFiltersBrand = false;
};
