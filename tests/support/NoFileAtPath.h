#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

// Things that are no regular file, made where the app expects one of its files, as another
// program or a damaged disk could leave them: a folder with something inside, a link to a file
// outside (which must stay as it was), a link to nothing, a socket that listens, a named pipe.
class NoFileAtPath
{
public:
    enum class Kind { Folder, Link, DanglingLink, Socket, Pipe };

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
