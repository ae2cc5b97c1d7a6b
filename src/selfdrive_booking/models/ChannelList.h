#pragma once

#include "core/model/MVTModel.h"
#include "core/model/MVTResult.h"
#include "selfdrive_booking/models/ChannelListReply.h"
#include "selfdrive_booking/models/ChannelParamModel.h"

#include <QList>
#include <QString>

#include <memory>

// A channel's list of records, each read from one object of the reply's "data". Top1's lists
// add each reply's records to the ones they hold; Avis's replaces them with a reply's records,
// but an empty reply leaves the list as it was.
template <class Record> class ChannelList : public MVTModel
{
public:
    enum class Merge { Append, Replace };

    ChannelList(const QString& path, Merge merge, QObject* parent)
        : MVTModel(parent)
        , m_path(path)
        , m_merge(merge)
    {
        // A channel's services or discounts: nothing of the user's goes or comes back.
        declarePublic();
    }

    const QList<std::shared_ptr<Record>>& records() const { return m_records; }
    void addRecord(const std::shared_ptr<Record>& record) { m_records.append(record); }
    int count() const { return static_cast<int>(m_records.size()); }
    // Null outside the list.
    std::shared_ptr<Record> recordAtIndex(int index) const
    {
        return index >= 0 && index < m_records.size() ? m_records.at(index) : nullptr;
    }
    bool success() const { return m_success; }
    void setSuccess(bool success) { m_success = success; }
    QString message() const { return m_message; }

    // The list without pairs of its own.
    void load() override
    {
        addUrlStringWithParam(ChannelParamModel::url(m_path), ChannelParamModel::param({}));
        MVTModel::load();
    }

    int parseReply(const QByteArray& body) override
    {
        const ChannelListReply reply = ChannelListReply::read(body);
        m_success = reply.success;
        if (!m_success) {
            m_message = reply.message;
            return MVTResult::Refused;
        }
        if (reply.records.isEmpty())
            return MVTResult::Success;
        if (m_merge == Merge::Replace)
            m_records.clear();
        for (const QVariantMap& record : reply.records)
            m_records.append(std::make_shared<Record>(record));
        return MVTResult::Success;
    }

protected:
    const QString& path() const { return m_path; }

private:
    QString m_path;
    Merge m_merge;
    QList<std::shared_ptr<Record>> m_records;
    bool m_success = false;
    QString m_message;
};
