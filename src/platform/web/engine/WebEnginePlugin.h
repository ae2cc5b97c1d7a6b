#pragma once

#include "platform/web/WebEngineFactory.h"

#include <QObject>

// The entry of the engine plugin: makes engine views for the web views of the app.
class WebEnginePlugin : public QObject, public WebEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MovantaWebEngineFactory_iid)
    Q_INTERFACES(WebEngineFactory)
public:
    WebEngineBackend* createBackend(QWidget* parent, const QList<QSslCertificate>& trustedCertificates) override;
};
