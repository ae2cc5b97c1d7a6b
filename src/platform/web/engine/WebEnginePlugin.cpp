#include "platform/web/engine/WebEnginePlugin.h"

#include "platform/web/engine/WebEngineBackendView.h"

WebEngineBackend* WebEnginePlugin::createBackend(QWidget* parent)
{
    return new WebEngineBackendView(parent);
}
