#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one way the app replaces a file it keeps (stores, the keychain item, tokens, cached
// images, logs): through a temporary file that takes the old one's place only once all of it
// is on disk, so a crash or a full disk leaves the old file whole. A kill in between leaves that
// copy beside the file; the file's KeptFile declaration lets the next start remove it.
class AtomicFile
{
public:
    // Writes the file, readable by the user alone (it may hold the sign-in cookie); false, and
    // the old file kept, when the folder is missing or the disk takes less than all of it. A link
    // at the path is replaced itself, never what it leads to.
    static bool write(const QString& path, const QByteArray& data);

    // Tests only: runs between writing the temporary file and replacing the old one.
    static void setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook);
};
