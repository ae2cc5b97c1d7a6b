#pragma once

#include "selfdrive_booking/models/AvisVAS.h"
#include "selfdrive_booking/models/ChannelList.h"

// The extra services Avis offers at a pair of stores. A reply that lists services replaces the
// list with new records; an empty one keeps the list of the reply before.
class AvisVASList : public ChannelList<AvisVAS>
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AvisVASList(QObject* parent = nullptr);

    const QList<std::shared_ptr<AvisVAS>>& vasList() const { return records(); }
    std::shared_ptr<AvisVAS> obtainVASAtIndex(int index) const { return recordAtIndex(index); }

    // Asks at once for the quote's services at the two stores.
    void loading(const QString& rentId, const QString& rentSi, const QString& retunSi);
};
