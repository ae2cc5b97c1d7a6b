#pragma once

#include "core/model/MVTModel.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The Google directions between two points (texts "lat,lng", GCJ-02 as the service takes
// them): the overview line, the first leg's summary and its steps. It fetches by itself,
// asynchronously with the queue's time-out, and tells its target through two actions.
class GoogleMapModel : public MVTModel
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // The entries of one step record.
    enum StepEntry {
        StepDistance = 0,
        StepDuration,
        StepEndLatitude,
        StepEndLongitude,
        StepInstruction,
        StepStartLatitude,
        StepStartLongitude
    };

    Q_INVOKABLE explicit GoogleMapModel(QObject* parent = nullptr);
    ~GoogleMapModel() override;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setDidMapRsuccess(Action action) { m_didMapRsuccess = std::move(action); }
    void setDidMapRfail(Action action) { m_didMapRfail = std::move(action); }

    QString encodedPoints() const { return m_encodedPoints; }
    // One list of seven entries per step of the first leg (StepEntry).
    QList<QVariantList> alldataArray() const { return m_alldataArray; }
    // Distance text, duration text, end address, start address of the first leg.
    QStringList legsdataArray() const { return m_legsdataArray; }

    static QString obtainUrlString(const QString& origin, const QString& destination);
    // latitude:longitude: - asks for the directions from the origin to the destination.
    void latitude(const QString& origin, const QString& destination);
    void cancel() override;
    // The reply body (nothing when no reply came): fills the fields, then tells the target.
    void success(const QByteArray& body);
    // 0 for a usable reply (status "OK" with a route and a leg), -1 otherwise.
    int parseReply(const QByteArray& body) override;
    // Every tag removed, then white space trimmed from both ends.
    static QString flattenHTML(const QString& html);

private:
    void perform(const Action& action);

    QString m_encodedPoints;
    QList<QVariantList> m_alldataArray;
    QStringList m_legsdataArray;
    QPointer<QObject> m_target;
    Action m_didMapRsuccess;
    Action m_didMapRfail;
    QPointer<HttpRequest> m_request;
};
