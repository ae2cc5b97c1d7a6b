#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Named counts behind the application's icon badge, kept in the main store under
// "MVTBadgeManager" as decimal texts.
class MVTBadgeManager
{
public:
    static MVTBadgeManager* sharedManager();
    // Tests only: reads the counts from the main store again, as after a restart.
    static void resetSharedForTesting();

    MVTBadgeManager(const MVTBadgeManager&) = delete;
    MVTBadgeManager& operator=(const MVTBadgeManager&) = delete;

    // Read from the main store on first use.
    QVariantMap dictionary();

    void setBadge(int badge, const QString& key);
    // The count, 0 when absent or not a number.
    int badgeForKey(const QString& key);
    // Clears the icon badge when no count is left above 0; otherwise leaves it alone.
    void updateApplicationBadge();
    void clear();
    // One less on the icon badge, never below 0.
    void sub();

private:
    MVTBadgeManager() = default;
    ~MVTBadgeManager() = default;

    QVariantMap& counts();
    void storeAndCommit();

    std::optional<QVariantMap> m_dictionary;
};
