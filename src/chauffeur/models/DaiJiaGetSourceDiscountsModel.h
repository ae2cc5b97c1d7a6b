#pragma once

#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The discounts a supplier grants on one quote. Answers the owner's request code with 0 (the
// model), 1 (refused; failureText() is the server's "text") or -1 (no reply; failureText()
// says so).
class DaiJiaGetSourceDiscountsModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DaiJiaGetSourceDiscountsModel(QObject* parent = nullptr);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Id, name and description of each row, the no-discount row first. Only ever appended to,
    // so a second reply on one model adds its rows to the first's.
    QStringList sourceDiscountsArray() const { return m_sourceDiscountsArray; }
    QString failureText() const;

    // The quote's id, its source, the service type, the pick-up city id and the pick-up date
    // and time joined by a blank.
    void loading(
        const QString& quoteId, int sourceId, const QString& serviceType, const QString& cityId, const QString& time);

    // Keeps the result, a failed transfer's too, for failureText().
    void response(int code) override;
    int parseReply(const QByteArray& body) override;
    void parseFromArray(const QVariant& discounts);

private:
    bool m_success = false;
    QString m_message;
    QStringList m_sourceDiscountsArray;
};
