#pragma once

#include "platform/map/models/MapPointAnnotation.h"

#include <QString>

// A pin of the result map or of the store picker: a shop with its firm and cheapest price
// in a bubble (title1 and title2), a store with its name and address, or one of the two
// position pins. The tag names the shop or store by its index in the screen's list; the
// position pins carry their own tags, which name none.
class PinCell : public MapPointAnnotation
{
    Q_OBJECT
public:
    static constexpr qint32 kChosenPositionTag = 10000;
    static constexpr qint32 kUserPositionTag = 1000000;

    explicit PinCell(QObject* parent = nullptr);

    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }
    QString title1() const { return m_title1; }
    void setTitle1(const QString& title) { m_title1 = title; }
    QString title2() const { return m_title2; }
    void setTitle2(const QString& title) { m_title2 = title; }

    // Neither the user's nor the chosen position: a shop or a store of the list.
    bool isListPin() const { return m_tag != kChosenPositionTag && m_tag != kUserPositionTag; }

private:
    qint32 m_tag = 0;
    QString m_title1;
    QString m_title2;
};
