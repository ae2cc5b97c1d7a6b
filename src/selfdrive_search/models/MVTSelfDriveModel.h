#pragma once

#include "core/model/MVTModel.h"
#include "selfdrive_search/models/CompanyInfo.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class ReplyEnvelope;
class SelfDriveRequestParam;

// The domestic self-drive search: the real-time search (request 1), the first page of the
// list (request 2, which opens or continues a server session) and further pages
// (request 3), read into companies with their shops and cars with one quote per company.
// The model numbers its requests itself; its answers are 0, 1 (refused or unreadable,
// the text in message()) or -1 (no reply).
class MVTSelfDriveModel : public MVTModel
{
    Q_OBJECT
public:
    using Headers = ReplyHeaders;
    using CompanyDict = QMap<QString, std::shared_ptr<CompanyInfo>>;

    static constexpr int kRealTimeSearching = 1;
    static constexpr int kSelfDriveList = 2;
    static constexpr int kSelfDriveListPage = 3;
    static constexpr double kRealTimeTimeOutSeconds = 120.0;
    // What message() holds after a reply that could not be read.
    static QString malformedReplyText();
    // The refusal's own text when it holds one to read, else the fallback above: an alert is
    // never left without words.
    static QString refusalText(const QVariant& text);

    Q_INVOKABLE explicit MVTSelfDriveModel(QObject* parent = nullptr);
    // initWithDelegate:
    explicit MVTSelfDriveModel(MVTModelDelegate* delegate, QObject* parent = nullptr);

    qint32 reqCompanyCount() const { return m_reqCompanyCount; }
    void setReqCompanyCount(qint32 count) { m_reqCompanyCount = count; }
    qint32 totalPageCount() const { return m_totalPageCount; }
    void setTotalPageCount(qint32 count) { m_totalPageCount = count; }
    qint32 currentPageNo() const { return m_currentPageNo; }
    void setCurrentPageNo(qint32 page) { m_currentPageNo = page; }
    qint32 countPrePage() const { return m_countPrePage; }
    void setCountPrePage(qint32 count) { m_countPrePage = count; }
    qint32 carCount() const { return m_carCount; }
    void setCarCount(qint32 count) { m_carCount = count; }
    qint32 selfDriveCount() const { return m_selfDriveCount; }
    void setSelfDriveCount(qint32 count) { m_selfDriveCount = count; }
    CompanyDict companyDict() const { return m_companyDict; }
    void setCompanyDict(const CompanyDict& dict) { m_companyDict = dict; }
    QList<std::shared_ptr<SelfDriveInfo>> selfDriveList() const { return m_selfDriveList; }
    void setSelfDriveList(const QList<std::shared_ptr<SelfDriveInfo>>& list) { m_selfDriveList = list; }
    QString session() const { return m_session; }
    void setSession(const QString& session) { m_session = session; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    // The last list or page reply came but could not be read (not the service's envelope, or a
    // success whose data is unusable), as opposed to one that never came.
    bool replyUnreadable() const { return m_replyUnreadable; }

    // Request 1, with the process's session cookies emptied first and 120 s to answer.
    void doRealTimeSearching(const SelfDriveRequestParam& param);
    // Request 2; the list held so far is emptied first.
    void loadSelfDriveList(const SelfDriveRequestParam& param, bool withSession);
    // Request 3; its cars go behind those held.
    void loadSelfDriveListPage(const SelfDriveRequestParam& param);
    // Queues one GET of the URL with the query text and starts the queue.
    void doAsyncLoadingWithURL(const QString& urlString, const QString& param);

    // The six counters to 0, no companies and no cars; session and message stay.
    void clearAllSelfDrive();
    // Quotes of all cars held.
    int selfDriveLoadedCount() const;
    std::shared_ptr<SelfDriveInfo> selfDriveAtIndex(int index) const;
    // Every shop with both coordinates, company by company.
    QList<std::shared_ptr<ShopInfo>> obtainAllShopInof() const;
    // The quotes that name the shop for pick-up, cheapest first; empty when none does.
    QList<std::shared_ptr<SelfDriveQuotationInfo>> obtainSDQuotationsOfShop(const QString& shopID) const;
    // The same for one firm's shop: shop ids are unique only within a firm, so the map's
    // pins match the company code too.
    QList<std::shared_ptr<SelfDriveQuotationInfo>> obtainSDQuotationsOfShop(const ShopInfo& shop) const;
    std::shared_ptr<CompanyInfo> obtainCompanyOfShop(const QString& shopID) const;
    std::shared_ptr<CompanyInfo> obtainCompanyOfShop(const ShopInfo& shop) const;
    std::shared_ptr<CompanyInfo> obtainCompanyByName(const QString& chinese) const;

    void addCompany(const std::shared_ptr<CompanyInfo>& company);
    // Adds the shop to the known company of that code (in place of a shop of the same id
    // that an earlier page left there); does nothing otherwise.
    void addShop(const std::shared_ptr<ShopInfo>& shop, const QString& companyCode);
    void addSelfDrive(const std::shared_ptr<SelfDriveInfo>& selfDrive);

    // Each reads and answers as the request it ends: the request code is the request's own.
    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;
    void response(int code) override;
    // The reply of the current request code read into the model; the result it answers.
    // The headers matter to request 2 only (its session cookie).
    int parseReplyHeaders(const QByteArray& body, const Headers& headers) override;
    int parseReply(const QByteArray& body) override;

    // Each reads the bytes of one reply value ("c", "st", "s"). parseCompanyInfos answers
    // the codes of the companies read; parseSelfDriveInfos the number of cars listed, -1 when
    // "s" is no list.
    QStringList parseCompanyInfos(QByteArrayView companies);
    void parseShopInfos(QByteArrayView shops);
    int parseSelfDriveInfos(QByteArrayView selfDrives);
    void parseHeader(const Headers& headers);
    static bool isResponseFormatCorrect(const ReplyEnvelope& reply);
    // The readers of reply values: a number, a boolean or a text of digits gives its
    // value; anything else 0. Coordinates keep single-precision accuracy.
    static qint32 parseInt(const QVariant& value);
    static float parseFloat(const QVariant& value);
    static double parseDouble(const QVariant& value);

    // Same delegate, the five counters, session and message, and new lists that share the
    // records; countPrePage and the request code start at 0.
    std::unique_ptr<MVTBaseModel> copyWithZone() const override;
    QString description() const;

private:
    void send(int requestCode, const QString& path, const QString& query);
    // False when the data cannot be a page: not an object, its page counters or cars missing,
    // a counter below 0, or cars none of which could be read.
    bool parseData(QByteArrayView data);

    qint32 m_reqCompanyCount = 0;
    qint32 m_totalPageCount = 0;
    qint32 m_currentPageNo = 0;
    qint32 m_countPrePage = 0;
    qint32 m_carCount = 0;
    qint32 m_selfDriveCount = 0;
    CompanyDict m_companyDict;
    QList<std::shared_ptr<SelfDriveInfo>> m_selfDriveList;
    QString m_session;
    QString m_message;
    bool m_replyUnreadable = false;
};
