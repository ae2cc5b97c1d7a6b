#pragma once

#include "core/model/MVTModel.h"
#include "selfdrive_search/models/FilterArchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class ReplyEnvelope;

// The filter choices of a chauffeur quote list: transmission, seats, body type, class, brand
// and price band, as groups of filter items built on the device once the interface service
// says yes. One set per service type is kept in the Documents folder (the self-drive
// catalogue's archive form) and used for seven days. Answers 0 or -1; a refusal is -1 too.
class DaijiaFiltersModel : public MVTModel
{
    Q_OBJECT
public:
    using FilterList = FilterArchive::FilterList;
    // Group key ("ts", "ss", "ce", "ge", "br", "pr") to its items.
    using FilterGroups = FilterArchive::Groups;

    Q_INVOKABLE explicit DaijiaFiltersModel(QObject* parent = nullptr);
    // initNeedCache:withDelegate:
    DaijiaFiltersModel(bool needCache, MVTModelDelegate* delegate, QObject* parent = nullptr);

    // The file of a service type's set; empty for a type that has none.
    static QString archiveFileName(const QString& serviceType);

    bool isCache() const { return m_isCache; }
    void setIsCache(bool cache) { m_isCache = cache; }
    bool success() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }
    FilterGroups data() const { return m_data; }
    void setData(const FilterGroups& data) { m_data = data; }
    // "Timestamp" of the set: when it was stored, invalid for a set never stored.
    QDateTime timestamp() const { return m_timestamp; }
    // The service type id ("4", "6", "7" or "8") whose set this is.
    QString isDaiJia() const { return m_isDaiJia; }
    void setIsDaiJia(const QString& serviceType) { m_isDaiJia = serviceType; }
    // Brand id text to name, of the current quote list.
    QMap<QString, QString> brandsDic() const { return m_brandsDic; }
    void setBrandsDic(const QMap<QString, QString>& brands) { m_brandsDic = brands; }
    // NO: every read of a stored set acts as if there were none.
    bool isFiltersBrand() const { return m_isFiltersBrand; }
    void setIsFiltersBrand(bool read) { m_isFiltersBrand = read; }

    // A fresh stored set answers before this returns; otherwise the server is asked.
    void loading();
    bool loadDataFormArchiver();
    // The stored set of each type: nothing when there is no file or stored sets are not read.
    std::optional<QVariantMap> archiveLocalAirportFile() const;
    std::optional<QVariantMap> archiveLocalUnAirportFile() const;
    std::optional<QVariantMap> archiveLocalWeddingFile() const;
    std::optional<QVariantMap> archiveLocalDailyFile() const;
    // The same for the set's own type.
    std::optional<QVariantMap> archiveLocalFile() const;
    void loadDataFormServer();
    // Store the set, stamped now, when it holds anything.
    void cacheAirportFile();
    void cacheUnAirportFile();
    void cacheWeddingFile();
    void cacheDailyFile();
    // The same for the set's own type.
    void cacheFile();

    void requestFinished(HttpRequest* request) override;
    void response(int code) override;
    // The service's answer: when it says yes, the groups are built, carried over and (when
    // cached) stored; the result it answers, 0 or -1.
    int parseReply(const QByteArray& body) override;
    void parseFromObject(const ReplyEnvelope& reply);
    void respond();

    void addMoreFilters();
    void addTransmission();
    void addSeats();
    void addCarriage();
    void addGrade();
    void addBrand();
    void addPirce();
    // The stored choices of options taken over by the current items.
    void combine();
    static void combineFilters(const FilterList& archived, const FilterList& to);
    static void combineFilter(const FilterItem& archived, FilterItem& to);
    // Every item back to its default option and switch; the stamp stays.
    void reset();

    FilterList obtainTransMissionData() const { return m_data.value(QStringLiteral("ts")); }
    FilterList obtainSeatsData() const { return m_data.value(QStringLiteral("ss")); }
    FilterList obtainCarriageData() const { return m_data.value(QStringLiteral("ce")); }
    FilterList obtainGradeData() const { return m_data.value(QStringLiteral("ge")); }
    FilterList obtainBrandData() const { return m_data.value(QStringLiteral("br")); }
    FilterList obtainPriceData() const { return m_data.value(QStringLiteral("pr")); }

    // The keys of the switched-on items of a group.
    QStringList obtainNoOpiontsParameters(const QString& group) const;
    // The chosen option values of the switched-on items of a group.
    QStringList obtainCardsParameters(const QString& group) const;
    QStringList obtainTransMissionParameters() const { return obtainNoOpiontsParameters(QStringLiteral("ts")); }
    QStringList obtainSeatsParameters() const { return obtainNoOpiontsParameters(QStringLiteral("ss")); }
    QStringList obtainBrandParameters() const { return obtainNoOpiontsParameters(QStringLiteral("br")); }
    QStringList obtainPriceParameters() const { return obtainNoOpiontsParameters(QStringLiteral("pr")); }
    QStringList obtainCarriageParameters() const { return obtainCardsParameters(QStringLiteral("ce")); }
    QStringList obtainGradeParameters() const { return obtainCardsParameters(QStringLiteral("ge")); }
    // Each list joined with ","; "" when nothing is switched on.
    QString obtainTransMissionParametersStr() const { return obtainTransMissionParameters().join(QLatin1Char(',')); }
    QString obtainSeatsParametersStr() const { return obtainSeatsParameters().join(QLatin1Char(',')); }
    QString obtainCarriageParametersStr() const { return obtainCarriageParameters().join(QLatin1Char(',')); }
    QString obtainGradeParametersStr() const { return obtainGradeParameters().join(QLatin1Char(',')); }
    QString obtainBrandsParametersStr() const { return obtainBrandParameters().join(QLatin1Char(',')); }
    QString obtainPricesParametersStr() const { return obtainPriceParameters().join(QLatin1Char(',')); }

private:
    std::optional<QVariantMap> archiveLocal(const QString& serviceType) const;
    void cacheAs(const QString& serviceType);

    bool m_isCache = false;
    bool m_success = false;
    FilterGroups m_data;
    QDateTime m_timestamp;
    QString m_isDaiJia;
    QMap<QString, QString> m_brandsDic;
    bool m_isFiltersBrand = false;
};
