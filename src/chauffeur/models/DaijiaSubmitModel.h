#pragma once

#include "chauffeur/models/DaijiaOrderModel.h"
#include "orders/models/OrderSubmitter.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// What the two chauffeur order models share: the query built from a dictionary that leaves
// empty texts and zeros out, the sign-in record as the "cookie" header, and the reply that
// names the new order: success with sn() set. A reply that is not the service's words is
// refused with the outcome unknown (isOutcomeUnknown()); a booking without its number answers
// success with an empty sn(), which the submission's decision looks up.
class DaijiaSubmitModel : public DaijiaOrderModel, public OrderSubmitter
{
    Q_OBJECT
public:
    explicit DaijiaSubmitModel(int requestCode, QObject* parent = nullptr);

    QString sn() const { return m_sn; }

    // The stored "log_cookie", null when none is stored.
    static QString loadCookie();
    // A text only when it is set and not empty; an integer as decimal text only when not 0.
    static void setValue(const QString& value, const QString& key, QVariantMap& dictionary);
    static void setIntValue(int value, const QString& key, QVariantMap& dictionary);
    // "?k=v&..." in the dictionary's order, keys and values percent-encoded.
    static QString queryString(const QVariantMap& dictionary);
    // A user's text as one field of the bracketed, comma-separated "o" and "ui" groups: the
    // commas and brackets that would split it become their full-width forms.
    static QString groupText(const QString& text);

    int parseReply(const QByteArray& body) override;
    // Sends the order the setters describe.
    virtual void loading() = 0;

    // OrderSubmitter
    const MVTModel* submittingModel() const override { return this; }
    QString submittedOrderNo() const override { return m_sn; }
    QString refusalText() const override { return message(); }

protected:
    // Queues the GET of the path on the host with the own pairs behind the common parameters,
    // with the record, and starts it; over https only, as it carries the user's contact data.
    void send(const QString& host, const QString& path, const QVariantMap& pairs);

private:
    QString m_sn;
};
