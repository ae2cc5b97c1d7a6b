#pragma once

#include "core/model/MVTModel.h"

#include <QVariantList>

class SharedPreference;

// The conversation with the service as this phone keeps it ("messages.plist"), brought up to
// date from the interface service. It belongs to the device, not to a sign-in: requests name
// the device identifier and the older app type. The first successful load fetches the whole
// history, later ones only what is new, and each successful load is acknowledged with a mark
// request whose outcome nobody hears.
class MessageList : public MVTModel
{
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("messages.plist");
    static inline const QString kMessageKey = QStringLiteral("Message");
    static inline const QString kGetAllSuccessKey = QStringLiteral("GetAllSuccess");
    // Message object keys: the text (line feeds as "[LEK]") and the author.
    static inline const QString kTextKey = QStringLiteral("m");
    static inline const QString kAuthorKey = QStringLiteral("u");
    static constexpr int kAuthorUser = 0;
    static constexpr int kAuthorService = 1;

    Q_INVOKABLE explicit MessageList(QObject* parent = nullptr);
    // Writes the conversation to its store.
    ~MessageList() override;

    // The store; it lives as long as the process.
    SharedPreference* preference() const { return m_preference; }
    // The conversation, oldest first; elements are message objects as they came.
    const QVariantList& data() const { return m_data; }
    bool success() const { return m_success; }

    void loading();
    // Appends a message and writes the store, so a sent message survives a crash.
    void saveMessage(const QString& text, int type);
    void markMessage();

    // The list reply read: -1 when the body is no JSON, else 0. Only a reply whose "success"
    // is true appends its messages, ends the first full fetch and is acknowledged: a service
    // error must neither end that fetch nor mark unseen answers as received.
    int parseReply(const QByteArray& body) override;
    // Whether the last reply read was one to keep (its "success" true).
    bool accepted() const { return m_accepted; }
    void requestFinished(HttpRequest* request) override;
    void requestFailed(HttpRequest* request) override;

protected:
    // A kept reply is written to the store, then acknowledged, before the delegate hears.
    void keepReply(HttpRequest* request, int result) override;

private:
    void appendMessages(const QByteArray& body);
    void store();

    SharedPreference* m_preference = nullptr;
    QVariantList m_data;
    bool m_success = false;
    bool m_accepted = false;
};
