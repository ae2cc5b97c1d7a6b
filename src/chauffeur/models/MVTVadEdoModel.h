#pragma once

#include "chauffeur/models/DaijiaCarFields.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "core/foundation/RecordArena.h"
#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <utility>

class DaijiaRequestParam;
class JsonScanner;
class ReplyEnvelope;

// The chauffeur quote search: the real-time search (request 1), which has the service refresh
// the quotes of a search and answers with a message only, and the quote list (request 4), one
// page of car models with their quotations, the search header and the tables the quotations
// name. Pages add up: the groups and the car and source entries of every page stay, the
// counters, name tables and header describe the last page. Answers 0, 1 (refused or
// unreadable, the text in message()) or -1 (no reply; failureText()).
class MVTVadEdoModel : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kRealTimeSearching = 1;
    static constexpr int kDaiJiaList = 4;
    static constexpr double kRealTimeTimeOutSeconds = 120.0;

    Q_INVOKABLE explicit MVTVadEdoModel(QObject* parent = nullptr);
    // initWithDelegate:
    explicit MVTVadEdoModel(MVTModelDelegate* delegate, QObject* parent = nullptr);

    int daijiaCount() const { return m_daijiaCount; }
    void setDaijiaCount(int count) { m_daijiaCount = count; }
    int reqCompanyCount() const { return m_reqCompanyCount; }
    void setReqCompanyCount(int count) { m_reqCompanyCount = count; }
    int totalPageCount() const { return m_totalPageCount; }
    void setTotalPageCount(int count) { m_totalPageCount = count; }
    int currentPageNo() const { return m_currentPageNo; }
    void setCurrentPageNo(int page) { m_currentPageNo = page; }
    int countPrePage() const { return m_countPrePage; }
    void setCountPrePage(int count) { m_countPrePage = count; }
    int carCount() const { return m_carCount; }
    void setCarCount(int count) { m_carCount = count; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    QList<std::shared_ptr<DaijiaSelfDriveInfo>> daijiaDriveList() const { return m_daijiaDriveList; }
    void setDaijiaDriveList(const QList<std::shared_ptr<DaijiaSelfDriveInfo>>& list) { m_daijiaDriveList = list; }
    QString session() const { return m_session; }
    void setSession(const QString& session) { m_session = session; }
    // Brand id text to brand name, of the last page.
    QMap<QString, QString> brandsDic() const { return m_brandsDic; }
    void setBrandsDic(const QMap<QString, QString>& brands)
    {
        m_brandsDic = brands;
        m_brandsById = byNumber(brands);
    }
    // Every car entry and source entry of every page, in order of arrival.
    QList<QVariantMap> allDicNary() const;
    QList<QVariantMap> allSourceNary() const { return m_allSourceNary; }
    // Supplier id text to supplier name, of the last page.
    QMap<QString, QString> pliersDic() const { return m_pliersDic; }
    void setPliersDic(const QMap<QString, QString>& suppliers)
    {
        m_pliersDic = suppliers;
        m_pliersById = byNumber(suppliers);
    }
    // Colour id to colour name, of the last page. Only ids the reply gives as texts are kept:
    // quotations look colours up by the id's decimal text, which a numeric id never matches.
    QMap<QString, QString> carColorDic() const { return m_carColorDic; }
    void setCarColorDic(const QMap<QString, QString>& colours)
    {
        m_carColorDic = colours;
        m_coloursById = byNumber(colours);
    }
    std::shared_ptr<DaijiaCarMessage> daijiaCarMessage() const { return m_daijiaCarMessage; }
    void setDaijiaCarMessage(const std::shared_ptr<DaijiaCarMessage>& header) { m_daijiaCarMessage = header; }

    // What to tell the user after an answer other than 0.
    QString failureText() const;

    // Request 4: one page of the search.
    void loadDaiJiaList(const DaijiaRequestParam& param);
    // Request 1, with the process's session cookies emptied first and 120 s to answer.
    void doRealTimeSearching(const DaijiaRequestParam& param);
    // Queues one GET of the URL with the query text and starts the queue.
    void doAsyncLoadingWithURL(const QString& urlString, const QString& param);
    // The path of the service type for the request code; empty where there is none (a
    // real-time search of wedding cars, an unknown type).
    static QString pathFor(int requestCode, const QString& serviceType);

    void response(int code) override;
    // One reply read under the current request code; the result it answers.
    int parseReply(const QByteArray& body) override;

    // An object with a "success" key.
    static bool isResponseFormatCorrect(const ReplyEnvelope& reply);
    // A number, a boolean or a text's leading number; 0 for anything else.
    static int parseInt(const QVariant& value);
    // The value's truth (true, 1, "1", "yes"); NO for anything without one.
    static bool parseBool(const QVariant& value);
    // A missing group is ignored.
    void adddaijiaDrive(const std::shared_ptr<DaijiaSelfDriveInfo>& group);

    // The reply's steps, each given its part of "data" as read.
    void daijiazuMessges(const QVariant& li);
    void daijiaOtherMessage(const QVariant& oi);
    void daijiaSourceId(const QVariant& sources);
    void daijiaPliersId(const QVariant& suppliers);
    void daijiaBrandId(const QVariant& brands);
    // The bytes of "ci", a table of car entries.
    void daijiaCarId(QByteArrayView cars);
    void daijiaCarColor(const QVariant& colours);
    // The bytes of "c": a list of groups, each a list of quotation entries.
    void daijiaInfos(QByteArrayView groups);

    // Same delegate, counters, session and message, and a new list that shares the groups.
    std::unique_ptr<MVTBaseModel> copyWithZone() const override;

private:
    // What a quotation copies from a source entry, read once per entry.
    struct SourceFields {
        bool isSourceBooking = false;
        QString sourceName;
        QString sourceMark;
        QString sourceUrse;
    };

    // The names a number's decimal text finds, by that number: the quotations look up
    // thousands of times a page.
    static QHash<int, QString> byNumber(const QMap<QString, QString>& names);
    void send(int requestCode, const DaijiaRequestParam& param);
    void parseData(QByteArrayView data);
    static void readCarEntry(JsonScanner& scanner, int& carId, DaijiaCarFields& fields);
    std::shared_ptr<DaijiaDriveQuotationInfo> parseQuotation(
        JsonScanner& scanner, RecordArena<DaijiaDriveQuotationInfo>& quotations) const;
    void parseSecondaryCars(QByteArrayView entries, DaijiaDriveQuotationInfo& quote) const;

    int m_daijiaCount = 0;
    int m_reqCompanyCount = 0;
    int m_totalPageCount = 0;
    int m_currentPageNo = 0;
    int m_countPrePage = 0;
    int m_carCount = 0;
    QString m_message;
    QList<std::shared_ptr<DaijiaSelfDriveInfo>> m_daijiaDriveList;
    QString m_session;
    QMap<QString, QString> m_brandsDic;
    // Car entries of the pages read, as their bytes, in order, until allDicNary is asked for.
    struct PendingCarTable {
        QByteArray bytes;
        QList<std::pair<qsizetype, qsizetype>> entries;
    };
    mutable QList<PendingCarTable> m_pendingCarTables;
    mutable QList<QVariantMap> m_allDicNary;
    QList<QVariantMap> m_allSourceNary;
    QMap<QString, QString> m_pliersDic;
    QMap<QString, QString> m_carColorDic;
    std::shared_ptr<DaijiaCarMessage> m_daijiaCarMessage;
    // Car and source entries of all pages by id; a later entry of the same id wins, as it
    // would when every entry were applied in order.
    QHash<int, QSharedDataPointer<DaijiaCarFields>> m_carsById;
    QHash<int, SourceFields> m_sourcesById;
    QHash<int, QString> m_brandsById;
    QHash<int, QString> m_pliersById;
    QHash<int, QString> m_coloursById;
};
