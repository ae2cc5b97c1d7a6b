/*
 * Serves a list of partner logo addresses and the logos themselves. The list is a bare JSON array
 * with an address built from each partner's slug; when a client fetches one, the slug is taken
 * back out of the path to find the partner. A logo is painted on its first request and kept in
 * m_drawn under that path for later ones.
 */
#include "PartnerCompanyService.h"

#include "StandinRequest.h"
#include "StandinServer.h"
#include "SupplierLogoPainter.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace
{
// The slug may hold only the letters a to z, because logoName matches nothing else and the listed
// address would lead nowhere.
struct Partner {
    const char* slug;
    const char* name;
    const char* color;
};

const Partner kPartners[PartnerCompanyService::kPartnerCount] = {
    {"alpina", "Alpina Drive", "#c0392b"},
    {"baltic", "Baltic Cars", "#2c6fbb"},
    {"coastway", "Coastway", "#16a085"},
    {"dunmore", "Dunmore", "#7d5ba6"},
    {"everline", "Everline", "#e67e22"},
    {"fjord", "Fjord Motors", "#34495e"},
    {"granite", "Granite Hire", "#7f8c3d"},
    {"harbor", "Harbor Auto", "#1f7a8c"},
    {"ironwood", "Ironwood Rent", "#8e4431"},
};

// Compiled once, on the first call, and shared by the route and logo().
const QRegularExpression& logoName()
{
    static const QRegularExpression name(QStringLiteral("^/upimg/big/partner_([a-z]+)\\.png$"));
    return name;
}

const Partner* partnerOf(const QString& slug)
{
    for (const Partner& partner : kPartners) {
        if (slug == QLatin1String(partner.slug))
            return &partner;
    }
    return nullptr;
}
} // namespace

void PartnerCompanyService::registerRoutes(StandinServer& server)
{
    // The list has no envelope: a refusal is a list without partners.
    server.routeRefusingWith(QStringLiteral("/android/company.php"), StandinReply::jsonText("[]"),
        [this](const StandinRequest& request) { return list(request); });
    server.routeMatching(QStringLiteral("/upimg/big/partner_"), logoName(), StandinReply::notFound(),
        [this](const StandinRequest& request) { return logo(request); });
}

StandinReply PartnerCompanyService::list(const StandinRequest& request) const
{
    QJsonArray addresses;
    for (const Partner& partner : kPartners)
        addresses.append(
            request.baseUrl + QStringLiteral("/upimg/big/partner_%1.png").arg(QLatin1String(partner.slug)));
    return StandinReply::jsonText(QJsonDocument(addresses).toJson(QJsonDocument::Compact));
}

// "/upimg/big/partner_fjord.png" captures "fjord". A well-formed path with an unknown slug is
// turned away before anything is stored, so m_drawn can't outgrow the partner table.
StandinReply PartnerCompanyService::logo(const StandinRequest& request)
{
    const Partner* partner = partnerOf(logoName().match(request.path).captured(1));
    if (!partner)
        return StandinReply::notFound();
    auto found = m_drawn.constFind(request.path);
    if (found == m_drawn.constEnd()) {
        found = m_drawn.insert(request.path,
            SupplierLogoPainter::paintPng(QString::fromLatin1(partner->name), QColor(QLatin1String(partner->color))));
    }
    return StandinReply::png(*found);
}
