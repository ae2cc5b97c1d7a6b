/*
 * Fills one carousel picture from its title and two addresses.
 */
#include "core/promotion/models/AdvertisingPic.h"

AdvertisingPic::AdvertisingPic(const QString& title, const QString& picUrl, const QString& webUrl)
    : m_title(title)
    , m_picUrl(picUrl)
    , m_webUrl(webUrl)
{
}
