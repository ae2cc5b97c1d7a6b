/*
 * A discount as plain texts, read once from a reply's record and then offered through getters.
 * ChannelList makes these with the record alone, so they have no QObject parent and live as long
 * as a shared pointer holds them.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// One discount of Top1's list.
class Top1Discount : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString discountID MEMBER m_discountID)
    Q_PROPERTY(QString startTime MEMBER m_startTime)
    Q_PROPERTY(QString endTime MEMBER m_endTime)
    Q_PROPERTY(QString title MEMBER m_title)
    Q_PROPERTY(QString detail MEMBER m_detail)
    Q_PROPERTY(QString overview MEMBER m_overview)
    Q_PROPERTY(QString link MEMBER m_link)
public:
    // One entry of the channel's list ("id", "st", "et", "t", "o", "d", "u").
    explicit Top1Discount(const QVariantMap& record, QObject* parent = nullptr);

    QString discountID() const { return m_discountID; }
    // Start and end stay the service's own text; nothing here parses them or checks their order.
    QString startTime() const { return m_startTime; }
    QString endTime() const { return m_endTime; }
    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    QString overview() const { return m_overview; }
    QString link() const { return m_link; }

    QString description() const;

private:
    // The properties name these fields by MEMBER, so setProperty() can still write them although
    // the class has no setters.
    QString m_discountID;
    QString m_startTime;
    QString m_endTime;
    QString m_title;
    QString m_detail;
    QString m_overview;
    QString m_link;
};
