#pragma once

#include <QString>

// One photo of a car series: its caption and its address.
class CarPic
{
public:
    CarPic() = default;
    // initWithTitle:withUrl:
    CarPic(const QString& title, const QString& url);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }

private:
    QString m_title;
    QString m_url;
};
