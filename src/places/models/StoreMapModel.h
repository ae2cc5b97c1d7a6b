#pragma once

#include "core/model/MVTModel.h"
#include "platform/map/models/MapAnnotation.h"

#include <QString>
#include <QVariantMap>

// One rental store as both store maps show it (name, address, city, coordinate), which can
// also find its coordinate from its address through the Google geocoding service. The
// coordinate is what the Google service and the stores give: GCJ-02 inside the mainland.
class StoreMapModel : public MVTModel, public MapAnnotation
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit StoreMapModel(QObject* parent = nullptr);

    bool success() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subtitle() const override { return m_subtitle; }
    void setSubtitle(const QString& subtitle) { m_subtitle = subtitle; }
    QString query() const { return m_query; }
    void setQuery(const QString& query) { m_query = query; }
    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    MapCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const MapCoordinate& coordinate) { m_coordinate = coordinate; }

    // The geocoding request for the query, as it is sent.
    QString obtainUrlString() const;
    void load() override;
    // Reads the reply and answers what the delegate is told: 0 once the coordinate is known.
    int parseReply(const QByteArray& body) override;
    // A good reply ("status" "OK" with a point) gives the address and the coordinate; any
    // other leaves every field as it was.
    void parseFromObject(const QVariantMap& object);

private:
    bool m_success = false;
    QString m_title;
    QString m_subtitle;
    QString m_query;
    QString m_city;
    MapCoordinate m_coordinate;
};
