/*
 * Rewrites the variables in the caller's environment object; no folder is created here.
 */
#include "FreshHome.h"

#include <QDir>

void FreshHome::point(QProcessEnvironment& environment, const QString& home)
{
    const QDir folder(home);
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", folder.filePath(".local/share"));
    environment.insert("XDG_CACHE_HOME", folder.filePath(".cache"));
    environment.insert("XDG_CONFIG_HOME", folder.filePath(".config"));
    environment.insert("XDG_RUNTIME_DIR", home);
    environment.insert("TMPDIR", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Removed because the child's environment may have been copied from a test process that sets
    // it.
    environment.remove("MOVANTA_TEST_HOME");
}
