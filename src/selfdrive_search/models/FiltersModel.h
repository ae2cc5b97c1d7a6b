#pragma once

#include "core/model/MVTModel.h"
#include "selfdrive_search/models/FilterArchive.h"
#include "selfdrive_search/models/FilterItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class ReplyEnvelope;

// The filter catalogue of the self-drive search: the server's groups (companies with
// membership levels, bank, airline and other cards) and four fixed ones (transmission,
// seats, body style, car class), with the user's choices, kept in the Documents file
// "filters_.plist" (fresh for 7 days), and the parameter texts made of the choices.
// Answers 0 or -1; a refusal is -1 too.
class FiltersModel : public MVTModel
{
    Q_OBJECT
public:
    using FilterList = FilterArchive::FilterList;
    // Group key ("cl", "bc", "ac", "oc", "ts", "ss", "ce", "ge") to its items.
    using FilterGroups = FilterArchive::Groups;

    static constexpr qint64 kFreshSeconds = FilterArchive::kFreshSeconds;
    static QString archiveFileName() { return QStringLiteral("filters_.plist"); }
    // The clock freshness is measured by (FilterArchive's); tests pin it (an invalid instant
    // unpins it).
    static QDateTime now() { return FilterArchive::now(); }
    static void setNowForTesting(const QDateTime& now) { FilterArchive::setNowForTesting(now); }

    Q_INVOKABLE explicit FiltersModel(QObject* parent = nullptr);
    // initNeedCache:withDelegate:
    FiltersModel(bool needCache, MVTModelDelegate* delegate, QObject* parent = nullptr);

    bool isCache() const { return m_isCache; }
    void setIsCache(bool cache) { m_isCache = cache; }
    bool success() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }
    // A refusal's own words; empty for any other failure and for a refusal without words.
    QString message() const { return m_message; }
    FilterGroups data() const { return m_data; }
    void setData(const FilterGroups& data) { m_data = data; }
    // When the catalogue was last written ("Timestamp" of the archive).
    QDateTime timestamp() const { return m_timestamp; }

    // A fresh archive answers at once; otherwise the server is asked.
    void loading();
    bool loadDataFormArchiver();
    // The stored catalogue as a dictionary, empty when there is no readable file.
    static QVariantMap archiveLocalFile();
    void loadDataFormServer();
    // Writes the catalogue with the current time as "Timestamp" (nothing when it is empty).
    void cacheFile();
    void reset();

    FilterList obtainCompanyData() const { return m_data.value(QStringLiteral("cl")); }
    FilterList obtainBankCardsData() const { return m_data.value(QStringLiteral("bc")); }
    FilterList obtainAirCardsData() const { return m_data.value(QStringLiteral("ac")); }
    FilterList obtainOtherCardsData() const { return m_data.value(QStringLiteral("oc")); }
    FilterList obtainTransMissionData() const { return m_data.value(QStringLiteral("ts")); }
    FilterList obtainSeatsData() const { return m_data.value(QStringLiteral("ss")); }
    FilterList obtainCarriageData() const { return m_data.value(QStringLiteral("ce")); }
    FilterList obtainGradeData() const { return m_data.value(QStringLiteral("ge")); }

    // Every company as its key, "|" and its chosen level ("0" when it is off).
    QStringList obtainCompanyParameters() const;
    QString obtainCompanyParametersStr() const;
    QStringList obtainAllCardsParametres() const;
    QString obtainAllCardsParametresStr() const;
    // The chosen option values of the switched-on items of an option group; an item
    // whose index names no option counts as off.
    QStringList obtainCardsParameters(const QString& group) const;
    // The keys of the switched-on items of a group without options.
    QStringList obtainNoOpiontsParameters(const QString& group) const;
    QStringList obtainAirCardsParameters() const { return obtainCardsParameters(QStringLiteral("ac")); }
    QStringList obtainBankCardsParameters() const { return obtainCardsParameters(QStringLiteral("bc")); }
    QStringList obtainOtherCardsParameters() const { return obtainCardsParameters(QStringLiteral("oc")); }
    QStringList obtainGradeParameters() const { return obtainCardsParameters(QStringLiteral("ge")); }
    QStringList obtainCarriageParameters() const { return obtainCardsParameters(QStringLiteral("ce")); }
    // The same over one list; the chauffeur filter sets read their groups alike.
    static QStringList cardsParameters(const FilterList& items);
    static QStringList noOptionsParameters(const FilterList& items);
    QStringList obtainTransMissionParameters() const { return obtainNoOpiontsParameters(QStringLiteral("ts")); }
    QStringList obtainSeatsParameters() const { return obtainNoOpiontsParameters(QStringLiteral("ss")); }
    QString obtainCarriageParametersStr() const { return obtainCarriageParameters().join(QLatin1Char(',')); }
    QString obtainGradeParametersStr() const { return obtainGradeParameters().join(QLatin1Char(',')); }
    QString obtainTransMissionParametersStr() const { return obtainTransMissionParameters().join(QLatin1Char(',')); }
    QString obtainSeatsParametersStr() const { return obtainSeatsParameters().join(QLatin1Char(',')); }

    void requestFinished(HttpRequest* request) override;
    void response(int code) override;
    // The server's catalogue read, completed, carried over and (when cached) written;
    // the result it answers: 0, or -1 for a refusal or an unreadable reply.
    int parseReply(const QByteArray& body) override;
    void parseFromObject(const ReplyEnvelope& reply);
    // type "cl" reads company entries, any other card entries.
    static FilterList parseAsFilterItems(const QVariant& entries, const QString& type);
    void addMoreFilters();
    void addTransmission();
    void addSeats();
    void addCarriage();
    void addGrade();
    // The archived choices of options taken over by the new catalogue.
    void combine();
    // Each group of both sets: the archived choices taken over by the current items.
    static void combineGroups(const FilterGroups& archived, const FilterGroups& current);
    static void combineFilters(const FilterList& archived, const FilterList& to);
    static void combineFilter(const FilterItem& archived, FilterItem& to);
    void respond();
    // Every item of every group back to its defaults.
    static void resetGroups(const FilterGroups& groups);

    // The fixed groups the chauffeur filter sets share: transmission, seats and car class.
    static FilterList transmissionItems();
    static FilterList seatItems();
    static FilterList gradeItems();
    // Items without options, from titles and keys; one item with options, from names and values.
    static FilterList itemsWithKeys(const QList<std::pair<QString, QString>>& titlesAndKeys);
    static FilterList itemWithOptions(const QString& title, const QList<std::pair<QString, QString>>& options);

private:
    bool m_isCache = false;
    bool m_success = false;
    QString m_message;
    FilterGroups m_data;
    QDateTime m_timestamp;
};
