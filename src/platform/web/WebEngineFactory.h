#pragma once

#include <QList>
#include <QSslCertificate>
#include <QtPlugin>

class QWidget;
class WebEngineBackend;

// The interface of the web engine plugin, loaded the first time a page is opened so that
// a start without web pages never loads the engine's libraries.
class WebEngineFactory
{
public:
    virtual ~WebEngineFactory() = default;

    // A new engine view, a child of the parent widget. A page whose server presents one of the
    // trusted certificates is shown although no public authority signed it (the stand-in's).
    virtual WebEngineBackend* createBackend(QWidget* parent, const QList<QSslCertificate>& trustedCertificates) = 0;
};

#define MovantaWebEngineFactory_iid "cn.movanta.WebEngineFactory/1.1"
Q_DECLARE_INTERFACE(WebEngineFactory, MovantaWebEngineFactory_iid)
