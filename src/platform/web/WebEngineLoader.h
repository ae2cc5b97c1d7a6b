#pragma once

#include <QString>

class WebEngineFactory;

// Loads the web engine plugin the first time a web view is made, so that the engine's
// libraries stay out of a start that shows no page. The plugin lies in the folder named by
// the setting "web.enginePluginDir", else where the build put it.
class WebEngineLoader
{
public:
    // The engine, or null when its plugin cannot be loaded; the log says why. A failed
    // load is tried again on the next call.
    static WebEngineFactory* engine();
    // Why the last load failed; empty after a success.
    static QString errorString();
    // The plugin file looked for.
    static QString pluginPath();
};
