#pragma once

#include "core/foundation/Amount.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

// One extra service of a Top1 quote.
class Top1VAS : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString vasID MEMBER m_vasID)
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QString detail MEMBER m_detail)
    Q_PROPERTY(bool isEveryday MEMBER m_isEveryday)
    // The text form lists the price as the figure alone, where the float once stood.
    Q_PROPERTY(QString price READ priceFigure)
public:
    explicit Top1VAS(QObject* parent = nullptr);
    // One entry of the channel's list ("id", "n", "i", "p", "d").
    explicit Top1VAS(const QVariantMap& record, QObject* parent = nullptr);

    QString vasID() const { return m_vasID; }
    void setVasID(const QString& value) { m_vasID = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString detail() const { return m_detail; }
    void setDetail(const QString& value) { m_detail = value; }
    // Charged per rental day; otherwise once per rental.
    bool isEveryday() const { return m_isEveryday; }
    void setIsEveryday(bool value) { m_isEveryday = value; }
    Amount price() const { return m_price; }
    QString priceFigure() const { return m_price.figure(); }
    void setPrice(const Amount& value) { m_price = value; }

    QString description() const;

private:
    QString m_vasID;
    QString m_title;
    QString m_detail;
    bool m_isEveryday = false;
    Amount m_price = Amount::fromFen(0);
};
