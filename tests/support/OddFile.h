#pragma once

#include <QString>

#include <array>

// What a damaged disk, a kill or another program can leave in the place of a file the app keeps
// or a lock it takes, made at a path of a test's.
class OddFile
{
public:
    enum class Kind {
        Pipe,
        Folder,
        // Bound and no longer listened on, as a program that ended leaves it.
        Socket,
        // Leading nowhere.
        Link,
        // A regular file, as a kill between a lock's making and its owner's writing leaves it.
        Empty,
    };
    static constexpr std::array<Kind, 5> kKinds{Kind::Pipe, Kind::Folder, Kind::Socket, Kind::Link, Kind::Empty};

    static const char* name(Kind kind);
    // False when it could not be made (something lies there already, or the path is too long for
    // a socket).
    static bool make(Kind kind, const QString& path);
};
