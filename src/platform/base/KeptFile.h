#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// A file the app keeps and replaces through AtomicFile, declared once, as a namespace-scope
// object where its writer names it, so that every one is known before the app starts. A write
// cut short by a kill leaves the copy it wrote beside the file: the file's name, a dot and six
// letters or digits (QSaveFile's). Only such copies of declared files are ever removed; a file
// of the user's or another program that merely looks alike ("movanta.sqlite", "app.config")
// stays, and no folder is walked that holds no declared file.
class KeptFile
{
public:
    using Folder = QString (*)();
    using NameTest = bool (*)(QStringView name);

    // The one file of the name in the folder.
    KeptFile(Folder folder, QString name);
    // The files in the folder whose names pass the test (a cache's digests, a log's days).
    KeptFile(Folder folder, NameTest names);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    QString folder() const { return m_folder(); }
    // Empty for files declared by a test of their names.
    const QString& name() const { return m_name; }
    QString path() const { return pathOf(m_name); }
    // The path of a file of the folder, one of those a name test declares.
    QString pathOf(const QString& name) const;
    bool declares(QStringView name) const;

    // Removes the copies beside every declared file, listing each of their folders once (and
    // nothing below them); answers how many went. Every write runs whole on the UI thread, so
    // there, between two events, a copy is always one a killed run left.
    static int removeStaleCopies();
    // The same for one name in one folder, for files named only at run time.
    static int removeCopiesOf(const QString& folder, const QString& name);

    // 32 lower-case hexadecimal digits: the caches name each entry by the MD5 of its key.
    static bool isDigestName(QStringView name);

private:
    static int removeCopiesIn(const QString& folder, const std::function<bool(QStringView original)>& declared);

    Folder m_folder;
    QString m_name;
    NameTest m_names = nullptr;
};
