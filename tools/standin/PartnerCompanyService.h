#pragma once

#include "StandinReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class StandinServer;
struct StandinRequest;

// The overseas partner page's list, "/android/company.php": a JSON array of the partners'
// logo addresses, and the logos themselves ("/upimg/big/partner_<slug>.png"), drawn on first
// request. The partners are made up, and so are their marks.
class PartnerCompanyService
{
public:
    static constexpr int kPartnerCount = 9; // three full rows on the partner page

    void registerRoutes(StandinServer& server);
    StandinReply list(const StandinRequest& request) const;
    StandinReply logo(const StandinRequest& request);

private:
    QHash<QString, QByteArray> m_drawn;
};
