#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <array>

// Things that are no regular file, made where the app expects one of its files, as another
// program or a damaged disk could leave them: a folder with something inside, a link to a file
// outside (which must stay as it was), a link to nothing, a socket that listens, a named pipe;
// and what a kill leaves in the place of a file or a lock: a socket no longer listened on, an
// empty file (a regular one, as between a lock's making and its owner's writing).
class NoFileAtPath
{
public:
    enum class Kind { Folder, Link, DanglingLink, Socket, StaleSocket, Pipe, Empty };
    // What a damaged disk, a kill or another program can leave where a kept file or a lock lies.
    static constexpr std::array<Kind, 5> kLeftBehind{
        Kind::Pipe, Kind::Folder, Kind::StaleSocket, Kind::DanglingLink, Kind::Empty};

    NoFileAtPath();
    ~NoFileAtPath();
    NoFileAtPath(const NoFileAtPath&) = delete;
    NoFileAtPath& operator=(const NoFileAtPath&) = delete;

    static const char* nameOf(Kind kind);
    // Makes one at path, where nothing lies yet.
    bool make(Kind kind, const QString& path);
    // Whether what the link led to holds what it held.
    bool outsideKept() const;
    // Whether the folder made at path, wherever it was moved, still holds what it held.
    static bool folderKept(const QString& path);
    // Removes what was made, wherever it lies now: files, links and sockets, folders whole.
    static void remove(const QString& path);

private:
    QTemporaryDir m_outside;
    QList<int> m_listeners;
};
