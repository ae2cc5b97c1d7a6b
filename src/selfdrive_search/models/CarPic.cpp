/*
 * Stores a photo's caption and address as given, checking neither.
 */
#include "selfdrive_search/models/CarPic.h"

CarPic::CarPic(const QString& title, const QString& url)
    : m_title(title)
    , m_url(url)
{
}
