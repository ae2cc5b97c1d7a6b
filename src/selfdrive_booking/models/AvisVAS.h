#pragma once

#include "core/foundation/Amount.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

// One extra service Avis offers at a pair of stores.
class AvisVAS : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString vasID MEMBER m_vasID)
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QString detail MEMBER m_detail)
    Q_PROPERTY(bool isEveryday MEMBER m_isEveryday)
    // The text form lists the price as the figure alone, where the float once stood.
    Q_PROPERTY(QString price READ priceFigure)
    Q_PROPERTY(bool isChoice MEMBER m_isChoice)
    Q_PROPERTY(QString type MEMBER m_type)
public:
    // One entry of the channel's list ("i", "n", "intr", "p", "pd", "ir", "t").
    explicit AvisVAS(const QVariantMap& record, QObject* parent = nullptr);

    QString vasID() const { return m_vasID; }
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    bool isEveryday() const { return m_isEveryday; }
    Amount price() const { return m_price; }
    QString priceFigure() const { return m_price.figure(); }
    // Included in the booking; it cannot be left out.
    bool isChoice() const { return m_isChoice; }
    // "check", "select", or a choice with a line of text for anything else.
    QString type() const { return m_type; }

    QString description() const;

private:
    QString m_vasID;
    QString m_title;
    QString m_detail;
    bool m_isEveryday = false;
    Amount m_price = Amount::fromFen(0);
    bool m_isChoice = false;
    QString m_type;
};
