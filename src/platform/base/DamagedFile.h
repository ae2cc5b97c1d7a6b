#pragma once

#include <QString>

// A kept file that cannot be read is moved out of the way rather than written over, so that
// whoever looks later still finds what it held: beside it, its name with ".corrupt" added.
class DamagedFile
{
public:
    // The path the file was moved to; the one set aside before goes, a folder there too (a link
    // set aside earlier goes itself: emptying what it leads to would reach outside).
    static QString asidePath(const QString& path);
    // Moves what lies at the path, whatever it is, to asidePath(); false when it could not.
    static bool setAside(const QString& path);
};
