#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

// Stand-in for a keychain generic-password item, found by its generic attribute, kept in a private plist file.
// The store is "keychain.plist" in AppPaths::privatePath() (folder 0700, file 0600),
// a dictionary of items keyed by their generic attribute, each a dictionary with
// "class" "genp", "gena" (the generic attribute) and "acct" (the account attribute).
// It is rewritten atomically under a lock file; item values are never logged.
class KeychainItem
{
public:
    explicit KeychainItem(const QString& genericAttribute);

    QString genericAttribute() const { return m_generic; }
    // The account attribute; null when the item is missing or the store cannot be read
    // (ok tells the two apart: false only for a store that exists but is unreadable).
    QString account(bool* ok = nullptr) const;
    // Stores the account attribute, creating the item; false when the store cannot be written.
    bool setAccount(const QString& account);
    // Deletes the item; true when it is gone afterwards.
    bool reset();

    static QString storePath();

private:
    bool update(const std::function<void(QVariantMap&)>& change);

    QString m_generic;
};
