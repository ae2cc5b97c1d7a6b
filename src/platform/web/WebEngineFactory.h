#pragma once

#include <QtPlugin>

class QWidget;
class WebEngineBackend;

// The interface of the web engine plugin, loaded the first time a page is opened so that
// a start without web pages never loads the engine's libraries.
class WebEngineFactory
{
public:
    virtual ~WebEngineFactory() = default;

    // A new engine view, a child of the parent widget.
    virtual WebEngineBackend* createBackend(QWidget* parent) = 0;
};

#define MovantaWebEngineFactory_iid "cn.movanta.WebEngineFactory/1.0"
Q_DECLARE_INTERFACE(WebEngineFactory, MovantaWebEngineFactory_iid)
