#pragma once

#include "core/model/MVTModel.h"
#include "places/models/Region.h"
#include "places/models/RegionType.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The list of one kind of place, grouped into the sections the pickers show (a hot
// section, then A to Z). A good reply is kept, so a later picker, a missing network or
// a refusing server still finds a list: this model answers 0 or 1, never -1.
class MVTRegionModel : public MVTModel
{
    Q_OBJECT
    Q_PROPERTY(int inOrOutLand READ inOrOutLand)
    Q_PROPERTY(int regionType READ regionType)
    Q_PROPERTY(int regionCount READ regionCount)
    Q_PROPERTY(QStringList groupAry READ groupAry)
public:
    using RegionDict = QMap<QString, QList<Region>>;

    Q_INVOKABLE explicit MVTRegionModel(QObject* parent = nullptr);
    MVTRegionModel(MVTModelDelegate* delegate, int regionType, int inOrOutLand, QObject* parent = nullptr);

    int inOrOutLand() const { return m_inOrOutLand; }
    int regionType() const { return m_regionType; }
    int regionCount() const { return m_regionCount; }
    QStringList groupAry() const { return m_groupAry; }
    RegionDict regionDict() const { return m_regionDict; }

    // The meaning of the three ids depends on the kind; each may be absent.
    void startAsyncLoading(const QString& firstId, const QString& dropoffregion, const QString& dropoffcity);

    int obtainGroupCount() const;
    QString obtainGroupNameAtIndex(int index) const;
    int obtainGroupIndexByName(const QString& name) const;
    QList<Region> obtainRegionAryByName(const QString& name) const;
    QList<Region> obtainRegionAryAtIndex(int index) const;
    int obtainRegionAryCountByName(const QString& name) const;
    int obtainRegionAryCountAtIndex(int index) const;
    void removeRegionAryByName(const QString& name);
    void removeRegionAryAtIndex(int index);
    // Drops from every group the entries the predicate picks, for the pickers' search.
    void removeRegionsIf(const std::function<bool(const Region&)>& predicate);

    // An independent model for display and filtering: no delegate, never loaded.
    std::unique_ptr<MVTBaseModel> copyWithZone() const override;

    // The id of the domestic city of a located name, or a null text.
    static QString findCityIDFromCityName(const QString& cityName);

    // The request of this kind, or a null text for the kinds served from resources only.
    QString obtainUrlString(const QString& firstId, const QString& dropoffregion, const QString& dropoffcity) const;
    // The Documents file and the resource of this kind; null texts when it has none.
    QString obtainDocumentsFileName() const;
    QString obtainResourceFileName() const;

    // A reply cut for its size holds no list: it is read as a failed request, so the kept copy
    // answers, as after any failure.
    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;
    void parseAndFeedback(const QString& text);
    // The reply read into the list; the result it answers (0, or 1 when it holds no list).
    int parseReply(const QByteArray& body) override;

protected:
    // A list is kept in the Documents file and for the rest of the run.
    void keepReply(HttpRequest* request, int result) override;

private:
    static QStringList sectionsFor(int regionType, int inOrOutLand);
    // The grouped list of a reply; nothing unless "success" is true and "data" holds groups.
    static std::optional<RegionDict> regionsFromReply(const QByteArray& body, int regionType, int inOrOutLand);
    // A list with at least one place, the only kind worth keeping or falling back to.
    bool holdsRegions(const QByteArray& body) const;
    void feedbackFromLocalCopy();

    int m_inOrOutLand = RegionSideInLand;
    int m_regionType = 0;
    int m_regionCount = 0;
    QStringList m_groupAry;
    RegionDict m_regionDict;
};
