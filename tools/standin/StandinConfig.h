#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

// The behaviour switches, set from the command line at start and changed later
// through the control endpoint.
class StandinConfig
{
public:
    enum class Update { None, Optional, Forced };

    Update update() const { return m_update; }
    void setUpdate(Update update) { m_update = update; }
    int delayMs() const { return m_delayMs; }
    void setDelayMs(int delayMs) { m_delayMs = qMax(0, delayMs); }

    // The stand-in's own today (Beijing), for the lists that depend on the date; a test that
    // pins the app's clock pins this one too. Invalid: the machine's date in Beijing.
    QDate today() const;
    void setToday(const QDate& today) { m_today = today; }

    // How long the real-time quote search takes, and how long a quote list's server
    // session lives after its last use.
    int searchDelayMs() const { return m_searchDelayMs; }
    void setSearchDelayMs(int delayMs) { m_searchDelayMs = qMax(0, delayMs); }
    int sessionLifetimeMs() const { return m_sessionLifetimeMs; }
    void setSessionLifetimeMs(int lifetimeMs) { m_sessionLifetimeMs = qMax(0, lifetimeMs); }
    // The clock those sessions age by, in milliseconds: the machine's monotonic one, unless a
    // test pins it and moves it on by hand, so that an expiry needs no waiting.
    qint64 sessionClockMs() const;
    void pinSessionClock(qint64 nowMs) { m_pinnedSessionClockMs = nowMs; }

    // How long a mobile number waits between two SMS codes of the account service.
    int codeIntervalMs() const { return m_codeIntervalMs; }
    void setCodeIntervalMs(int intervalMs) { m_codeIntervalMs = qMax(0, intervalMs); }

    // How long the feedback service takes to answer a piece of feedback; the answer comes
    // with the first conversation list after that.
    int feedbackReplyMs() const { return m_feedbackReplyMs; }
    void setFeedbackReplyMs(int delayMs) { m_feedbackReplyMs = qMax(0, delayMs); }

    // The pay service's signing keys, the merchant's and the payment provider's: settings of
    // the stand-in, random for each run unless given, never shown or logged.
    QByteArray merchantKey() const { return m_merchantKey; }
    void setMerchantKey(const QByteArray& key);
    QByteArray providerKey() const { return m_providerKey; }
    void setProviderKey(const QByteArray& key);

    // How long after the gateway has paid a trade the payment provider tells the merchant, as
    // real providers notify it apart from the app's return: the order is then paid whatever
    // became of the return's verification.
    int payNotifyMs() const { return m_payNotifyMs; }
    void setPayNotifyMs(int delayMs) { m_payNotifyMs = qMax(0, delayMs); }

    // Yuan added to every booking channel's price, as if the firms had raised it since the quote.
    int priceRise() const { return m_priceRise; }
    void setPriceRise(int yuan) { m_priceRise = qMax(0, yuan); }

    // How many characters the filter catalogue's firm codes run to (each firm's own code,
    // padded), as a service with long codes writes them; 0: the firms' own codes.
    int firmCodeLength() const { return m_firmCodeLength; }
    void setFirmCodeLength(int length) { m_firmCodeLength = qMax(0, length); }
    // The search lists one quote whose total is 0, a car its firm has not priced yet, at a
    // store of the firm's that quotes nothing else besides.
    bool zeroTotalQuote() const { return m_zeroTotalQuote; }
    void setZeroTotalQuote(bool on) { m_zeroTotalQuote = on; }

    // The service does the work of these paths (books, cancels), then loses the answer: drops
    // the connection, answers an HTML 502 page, or answers only after stallMs.
    bool dropsAfter(const QString& path) const { return m_dropAfterPaths.contains(path); }
    bool garblesAfter(const QString& path) const { return m_garbleAfterPaths.contains(path); }
    bool stallsAfter(const QString& path) const { return m_stallAfterPaths.contains(path); }
    // The same, answering the reply cut off halfway (JSON that ends mid-way), or a success
    // without its data ({"success":true,"data":null}).
    bool cutsAfter(const QString& path) const { return m_cutAfterPaths.contains(path); }
    bool nullsDataAfter(const QString& path) const { return m_nullDataAfterPaths.contains(path); }
    // The same, answering the whole reply with blanks after it, past what the app reads of one
    // (kPaddedReplyBytes in all), as a broken or hostile server may.
    bool padsAfter(const QString& path) const { return m_padAfterPaths.contains(path); }
    static constexpr qsizetype kPaddedReplyBytes = 33 * 1024 * 1024;
    void addCutAfter(const QString& path) { m_cutAfterPaths.insert(path); }
    void addPadAfter(const QString& path) { m_padAfterPaths.insert(path); }
    void addNullDataAfter(const QString& path) { m_nullDataAfterPaths.insert(path); }
    // A JSON value ("NaN", -546, {}, null, ...) that the orders service answers in place of every
    // amount of its order list and order details, and one in place of the details' status;
    // empty: the real ones.
    QString spoiledAmount() const { return m_spoiledAmount; }
    void setSpoiledAmount(const QString& json) { m_spoiledAmount = json; }
    QString spoiledStatus() const { return m_spoiledStatus; }
    void setSpoiledStatus(const QString& json) { m_spoiledStatus = json; }
    // A JSON value the daily chauffeur list answers as its number of days ("pds"); empty: the
    // days searched.
    QString spoiledDays() const { return m_spoiledDays; }
    void setSpoiledDays(const QString& json) { m_spoiledDays = json; }
    // A text that the account service answers as every saved driver's ID kind ("pt"), such as
    // "9" or "0", which no form knows; null: the drivers' own.
    QString driverKind() const { return m_driverKind; }
    void setDriverKind(const QString& kind) { m_driverKind = kind; }
    int stallMs() const { return m_stallMs; }
    void setStallMs(int stallMs) { m_stallMs = qMax(0, stallMs); }
    void addDropAfter(const QString& path) { m_dropAfterPaths.insert(path); }
    void addGarbleAfter(const QString& path) { m_garbleAfterPaths.insert(path); }
    void addStallAfter(const QString& path) { m_stallAfterPaths.insert(path); }

    // The service answers these paths with their prices spoiled as spoilWith ("NaN", "-546",
    // "1e308", "abc", "null", any number, or a text in double quotes such as "" or "12345.67";
    // "NaN" unless set).
    bool spoilsPrice(const QString& path) const { return m_spoilPricePaths.contains(path); }
    QString spoilWith() const { return m_spoilWith; }
    void addSpoilPrice(const QString& path) { m_spoilPricePaths.insert(path); }
    void setSpoilWith(const QString& value) { m_spoilWith = value.isEmpty() ? QStringLiteral("NaN") : value; }
    // Only these of a spoiled reply's price keys are spoiled ("base_price_rmb" alone leaves a
    // deposit car's deposit as it is); every one while none is named.
    QStringList spoilKeys() const { return m_spoilKeys; }
    void setSpoilKeys(const QString& commaSeparated)
    {
        m_spoilKeys = commaSeparated.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // The service answers these paths with a success whose "data" is spoilDataWith: a JSON value
    // ("\"abc\"", "[]", 7, ...) in its place, "half" for only the first half of its keys, or
    // "rlo" for a right-to-left override before each of its texts ("half" unless set).
    bool spoilsData(const QString& path) const { return m_spoilDataPaths.contains(path); }
    void addSpoilData(const QString& path) { m_spoilDataPaths.insert(path); }
    QString spoilDataWith() const { return m_spoilDataWith; }
    void setSpoilDataWith(const QString& value) { m_spoilDataWith = value.isEmpty() ? QStringLiteral("half") : value; }
    // The service of these paths writes amounts nobody can read: the overseas car list gives
    // its first car the price "NaN" and its second -850.
    bool writesUnreadablePrices(const QString& path) const { return m_unreadablePricePaths.contains(path); }
    void addUnreadablePrices(const QString& path) { m_unreadablePricePaths.insert(path); }
    // Requests to these paths are not handled but answered with a 302 to the same path and
    // query on redirectHost (a base address such as "https://127.0.0.1:9"; the stand-in's own
    // side the request came to while none is set), as a service moved elsewhere would answer.
    bool redirects(const QString& path) const { return m_redirectPaths.contains(path); }
    void addRedirect(const QString& path) { m_redirectPaths.insert(path); }
    QString redirectHost() const { return m_redirectHost; }
    void setRedirectHost(const QString& host) { m_redirectHost = host; }

    bool fails(const QString& path) const { return m_failPaths.contains(path); }
    bool refuses(const QString& path) const { return m_refusePaths.contains(path); }
    void addFail(const QString& path) { m_failPaths.insert(path); }
    void addRefuse(const QString& path) { m_refusePaths.insert(path); }
    // A refusal without a word: "success" false and no text.
    bool refusesBlank(const QString& path) const { return m_refuseBlankPaths.contains(path); }
    void addRefuseBlank(const QString& path) { m_refuseBlankPaths.insert(path); }
    // The service of these paths writes its "success" as a text ("true", "false"), as some of
    // its endpoints do.
    bool writesSuccessAsText(const QString& path) const { return m_successAsTextPaths.contains(path); }
    void addSuccessAsText(const QString& path) { m_successAsTextPaths.insert(path); }

    static std::optional<Update> parseUpdate(const QString& text);
    static QString updateName(Update update);
    // A "yyyy-MM-dd" text; invalid for anything else.
    static QDate parseToday(const QString& text);

    // Applies "update", "fail", "refuse", "delayMs", "searchDelayMs", "sessionLifetimeMs",
    // "codeIntervalMs", "feedbackReplyMs", "payNotifyMs", "priceRise" (yuan), "firmCodeLength",
    // "zeroTotalQuote" (1 or 0), "today" ("yyyy-MM-dd", empty for
    // the machine's date), "dropAfter", "garbleAfter", "stallAfter", "cutAfter", "nullDataAfter", "padAfter",
    // "stallMs", "spoiledAmount", "spoiledStatus", "spoiledDays" (JSON values, empty for none),
    // "driverKind" (empty for the drivers' own), "unreadablePrices", "refuseBlank", "successAsText", "spoilPrice",
    // "spoilWith", "spoilKeys" (comma-separated), "spoilData", "spoilDataWith", "redirectTo", "redirectHost" and
    // "reset" from a query; an empty path clears its list. Answers an error text, or nothing.
    QString apply(const QUrlQuery& query);
    QJsonObject toJson() const;

private:
    static QByteArray randomKey();

    Update m_update = Update::None;
    int m_delayMs = 0;
    QDate m_today;
    int m_searchDelayMs = 3000;
    int m_sessionLifetimeMs = 20 * 60 * 1000;
    std::optional<qint64> m_pinnedSessionClockMs;
    int m_codeIntervalMs = 60 * 1000;
    int m_feedbackReplyMs = 3000;
    int m_priceRise = 0;
    int m_firmCodeLength = 0;
    bool m_zeroTotalQuote = false;
    int m_payNotifyMs = 0;
    QByteArray m_merchantKey = randomKey();
    QByteArray m_providerKey = randomKey();
    int m_stallMs = 60 * 1000;
    QSet<QString> m_dropAfterPaths;
    QSet<QString> m_garbleAfterPaths;
    QSet<QString> m_stallAfterPaths;
    QSet<QString> m_cutAfterPaths;
    QSet<QString> m_nullDataAfterPaths;
    QSet<QString> m_padAfterPaths;
    QString m_spoiledAmount;
    QString m_spoiledStatus;
    QString m_spoiledDays;
    QString m_driverKind;
    QSet<QString> m_failPaths;
    QSet<QString> m_redirectPaths;
    QString m_redirectHost;
    QSet<QString> m_refusePaths;
    QSet<QString> m_spoilPricePaths;
    QString m_spoilWith = QStringLiteral("NaN");
    QStringList m_spoilKeys;
    QSet<QString> m_unreadablePricePaths;
    QSet<QString> m_spoilDataPaths;
    QString m_spoilDataWith = QStringLiteral("half");
    QSet<QString> m_refuseBlankPaths;
    QSet<QString> m_successAsTextPaths;
};
