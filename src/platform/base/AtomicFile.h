#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one way the app replaces a file it keeps (stores, the keychain item, tokens, cached
// images, logs): through a temporary file that takes the old one's place only once all of it
// is on disk, so a crash or a full disk leaves the old file whole.
class AtomicFile
{
public:
    // Writes the file, readable by the user alone (it may hold the sign-in cookie); false, and
    // the old file kept, when the folder is missing or the disk takes less than all of it.
    static bool write(const QString& path, const QByteArray& data);

    // Removes what writes cut short by a kill left in the folder and the folders under it: the
    // temporary copies, each named as the file it was to replace with a dot and six letters or
    // digits after, which may hold what the file holds (a telephone, the sign-in cookie) and
    // which nothing else would ever remove. Only for a start, before anything writes there.
    // Answers how many were removed.
    static int removeStaleCopies(const QString& folder);

    // Tests only: runs between writing the temporary file and replacing the old one.
    static void setBeforeReplaceHookForTesting(std::function<void(const QString& path)> hook);
};
