#pragma once

#include <QString>

// One picture of the home carousel: its title, image address and link address.
class AdvertisingPic
{
public:
    AdvertisingPic() = default;
    AdvertisingPic(const QString& title, const QString& picUrl, const QString& webUrl);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString picUrl() const { return m_picUrl; }
    void setPicUrl(const QString& picUrl) { m_picUrl = picUrl; }
    QString webUrl() const { return m_webUrl; }
    void setWebUrl(const QString& webUrl) { m_webUrl = webUrl; }

private:
    QString m_title;
    QString m_picUrl;
    QString m_webUrl;
};
