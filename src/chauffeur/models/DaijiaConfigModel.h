#pragma once

#include "chauffeur/models/DaiVelmoraSpare.h"
#include "core/model/MVTModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The order form's configuration for one quote: tips, a notice, the invoice tax rate and the
// choices for a car model that cannot be supplied. Answers the owner's request code with 0 or
// 1 (refused, message() holds "text"), the model as data either way, or -1 (no reply).
class DaijiaConfigModel : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DaijiaConfigModel(QObject* parent = nullptr);

    bool success() const { return m_success; }
    QString message() const { return m_message; }
    // Absent when the reply gives none.
    QStringList tipAry() const { return m_tipAry; }
    QStringList noteAry() const { return m_noteAry; }
    // "warn" as received; invalid when the reply has none.
    QVariant warnAry() const { return m_warnAry; }
    int inv() const { return m_inv; }
    QList<std::shared_ptr<DaiVelmoraSpare>> froAry() const { return m_froAry; }
    QString text() const { return m_text; }
    // "注意事项:" and every warning, once a reply's data was read; absent before.
    QString zhuYiStr() const { return m_zhuYiStr; }
    QString failureText() const;

    // The quote's supplier id, the service type, the quote's source and the pick-up date and
    // time joined by a blank.
    void loading(const QString& supplierId, const QString& serviceType, int sourceId, const QString& time);

    // Keeps the result, a failed transfer's too, for failureText().
    void response(int code) override;
    int parseReply(const QByteArray& body) override;
    void parseFromDic(const QVariant& data);
    // Nothing for an absent or empty list, else its elements' texts with "[LEK]" as line breaks.
    static QStringList parseStringArray(const QVariant& list);
    void warnParse(const QVariant& warnings);

    // Of the first selected choice: its key, and its entry ("" when it has none); absent when
    // none is selected.
    QString keyForSpare() const;
    QString textForSpare() const;

private:
    const DaiVelmoraSpare* firstSelected() const;

    bool m_success = false;
    QString m_message;
    QStringList m_tipAry;
    QStringList m_noteAry;
    QVariant m_warnAry;
    int m_inv = 0;
    QList<std::shared_ptr<DaiVelmoraSpare>> m_froAry;
    QString m_text;
    QString m_zhuYiStr;
};
