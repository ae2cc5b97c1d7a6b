/*
 * Keeps a process-wide list of declared files and deletes the temporary copies that interrupted
 * writes left beside them. Constructing an object enters it in the list and destroying it takes it
 * out, so a sweep covers the objects alive at that moment. The sweep groups them by folder, strips
 * the copy suffix from each file name found there and asks the declarations whether they own what
 * remains. Copies of a file named at run time go through the same listing without touching the
 * list.
 */
#include "platform/base/KeptFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>

#include <algorithm>

namespace
{
// Made by the first declaration and never freed: declarations of other files are destroyed
// after it at the end of the process.
QList<const KeptFile*>& declaredFiles()
{
    static auto* files = new QList<const KeptFile*>;
    return *files;
}

// ASCII only: QChar's own letter test would also accept letters of other scripts.
bool isCopySuffixCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The name of the file a copy was to replace, or an empty view for a name no copy has.
QStringView originalOfCopy(QStringView name)
{
    // The dot and six characters: "cache.Ab12Cd" has 12, the dot sits at index 5 and "cache" is
    // left. A name of seven or fewer is refused, as nothing would remain for the original.
    constexpr qsizetype suffix = 7;
    if (name.size() <= suffix || name.at(name.size() - suffix) != QLatin1Char('.'))
        return QStringView();
    const QStringView letters = name.right(suffix - 1);
    if (!std::all_of(letters.begin(), letters.end(), isCopySuffixCharacter))
        return QStringView();
    return name.left(name.size() - suffix);
}
} // namespace

KeptFile::KeptFile(Folder folder, QString name)
    : m_folder(folder)
    , m_name(std::move(name))
{
    declaredFiles().append(this);
}

KeptFile::KeptFile(Folder folder, NameTest names)
    : m_folder(folder)
    , m_names(names)
{
    declaredFiles().append(this);
}

KeptFile::~KeptFile()
{
    declaredFiles().removeOne(this);
}

QString KeptFile::pathOf(const QString& name) const
{
    return folder() + QLatin1Char('/') + name;
}

bool KeptFile::declares(QStringView name) const
{
    // A null test marks an object declared by its one name, compared case-sensitively.
    return m_names ? m_names(name) : name == m_name;
}

int KeptFile::removeStaleCopies()
{
    QHash<QString, QList<const KeptFile*>> byFolder;
    // Cleaned paths make "/a/b/" and "/a/b" one key, so that folder is listed once.
    for (const KeptFile* file : std::as_const(declaredFiles()))
        byFolder[QDir::cleanPath(file->folder())].append(file);
    int removed = 0;
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it) {
        const QList<const KeptFile*>& files = it.value();
        removed += removeCopiesIn(it.key(), [&files](QStringView original) {
            return std::any_of(
                files.begin(), files.end(), [original](const KeptFile* file) { return file->declares(original); });
        });
    }
    return removed;
}

int KeptFile::removeCopiesOf(const QString& folder, const QString& name)
{
    return removeCopiesIn(folder, [&name](QStringView original) { return original == name; });
}

int KeptFile::removeCopiesIn(const QString& folder, const std::function<bool(QStringView original)>& declared)
{
    int removed = 0;
    // Hidden is needed for copies of files whose own names start with a dot; symbolic links are
    // passed over.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const QStringView original = originalOfCopy(name);
        // The count rises only when the removal succeeded.
        if (!original.isEmpty() && declared(original) && QFile::remove(it.filePath()))
            ++removed;
    }
    return removed;
}

bool KeptFile::isDigestName(QStringView name)
{
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}
