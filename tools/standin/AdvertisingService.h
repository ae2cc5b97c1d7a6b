#pragma once

#include "StandinReply.h"

#include <QList>
#include <QString>

class StandinServer;
struct StandinRequest;

// The home carousel: the picture list, the banners it names (drawn once at start) and
// a small landing page per banner whose button starts a flow through the app's bridge.
class AdvertisingService
{
public:
    AdvertisingService();

    void registerRoutes(StandinServer& server);

private:
    struct Banner {
        QString title;
        QString headline;
        QString subline;
        int flag = 0; // the business the landing page opens
        QByteArray png;
    };

    StandinReply pictureList(const StandinRequest& request) const;
    StandinReply picture(const StandinRequest& request) const;
    StandinReply landingPage(const StandinRequest& request) const;
    // The banner that a picture or page path names by its number, or nothing.
    const Banner* bannerOf(const QString& path) const;

    QList<Banner> m_banners;
};
