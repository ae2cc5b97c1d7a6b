#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The main-car colours of the wedding form, from the chauffeur service. A successful reply is
// kept in the temporary cache and then answers before loading returns. Every answer carries
// request code 2, whatever the owner set: 0, 1 (refused, the server's text in message()) or
// -1 (no reply); the lists are set before the delegate hears of them.
class WeddingModel : public MVTModel
{
    Q_OBJECT
public:
    static constexpr int kRequestCode = 2;

    Q_INVOKABLE explicit WeddingModel(QObject* parent = nullptr);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Colour id, colour name, ...; always starting with "0", "不限颜色" (any colour).
    QStringList weddArray() const { return m_weddArray; }
    // Red, green, blue (0 to 255) of each colour of weddArray, in its order; 0, 0, 0 for any
    // colour. One row of weddArray per triple, always.
    QList<int> colorArray() const { return m_colorArray; }
    QString failureText() const;

    void loading();

    void requestFinished(HttpRequest* request) override;
    void response(int code) override;
    // One reply read into the lists, without an answer; the result it would answer.
    int parseReply(const QByteArray& body) override;
    // A parsed reply read, then answered.
    void parse(const QVariantMap& reply);
    void parseFromArray(const QVariant& colours);

private:
    int read(const QVariantMap& reply);

    bool m_success = false;
    QString m_message;
    QStringList m_weddArray;
    QList<int> m_colorArray;
};
