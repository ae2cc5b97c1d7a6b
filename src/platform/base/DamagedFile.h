#pragma once

#include <QString>

// What the app does with something in the place of a file it keeps or a lock it takes that it
// cannot use: moves it aside, beside that place, for a look, so that the place is free for a new
// file. Left there, a folder would fail every write, a pipe would hold its reader until some
// writer came, and a link would lead outside the app's folders.
class DamagedFile
{
public:
    // Where setAside() moves what lies at the path: beside it, ".corrupt" added.
    static QString asidePath(const QString& path);
    // Moves what lies at the path, the path itself, to asidePath(), in place of what an earlier
    // one left there; false, and said in the log, when it stays.
    static bool setAside(const QString& path);

    // Sets aside what lies at the path unless it is a regular file; true when the path then holds
    // a regular file or nothing.
    static bool setAsideUnlessRegular(const QString& path);
};
