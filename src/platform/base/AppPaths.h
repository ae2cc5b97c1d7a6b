#pragma once

#include <QString>

// Where the phone's sandbox folders live on this machine. Documents, Caches and tmp
// are made on first use and readable by the user alone.
class AppPaths
{
public:
    static QString documentsPath();
    static QString cachesPath();
    static QString tmpPath();
    // Private platform state (keychain items, push token) that no user file shares.
    static QString privatePath();
    static QString documentsFile(const QString& name);
    // Resource files compiled into the binary.
    static QString resourcePath(const QString& name);
    static bool resourceExists(const QString& name);

    // Makes a folder (and its parents) readable by the user alone; true when it exists after.
    static bool makePrivateDirectory(const QString& path);
};
