#pragma once

#include "selfdrive_booking/models/ChannelList.h"
#include "selfdrive_booking/models/Top1VAS.h"

// Top1's extra services. The form fills it from the quote; the channel's own list request is
// never sent by the app. Each list reply appends its services.
class Top1VASList : public ChannelList<Top1VAS>
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Top1VASList(QObject* parent = nullptr);

    const QList<std::shared_ptr<Top1VAS>>& vasList() const { return records(); }
    void addVAS(const std::shared_ptr<Top1VAS>& vas) { addRecord(vas); }
    std::shared_ptr<Top1VAS> obtainVASAtIndex(int index) const { return recordAtIndex(index); }
};
