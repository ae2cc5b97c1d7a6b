/*
 * Makes a new backend on each call, owned by the parent widget passed in.
 */
#include "platform/web/engine/WebEnginePlugin.h"

#include "platform/web/engine/WebEngineBackendView.h"

WebEngineBackend* WebEnginePlugin::createBackend(QWidget* parent, const QList<QSslCertificate>& trustedCertificates)
{
    return new WebEngineBackendView(parent, trustedCertificates);
}
