/*
 * Keeps named counts in memory, writes changes through to the main store and resets the icon badge
 * once the counts are used up. Reading and changing both go through counts(), which loads the
 * store on first use; a change is committed before the icon is looked at. The icon number is not a
 * sum of the counts.
 */
#include "core/prompts/MVTBadgeManager.h"

#include "core/foundation/ValueReading.h"
#include "core/storage/SharedPreference.h"
#include "platform/ui/UIApplication.h"

#include <algorithm>

namespace
{

const QString kMVTBadgeManagerStoreKey = QStringLiteral("MVTBadgeManager");

} // namespace

MVTBadgeManager* MVTBadgeManager::sharedManager()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static MVTBadgeManager* const manager = new MVTBadgeManager;
    return manager;
}

void MVTBadgeManager::resetSharedForTesting()
{
    sharedManager()->m_dictionary.reset();
}

QVariantMap& MVTBadgeManager::counts()
{
    // An unset optional means not read yet, which an empty map could not express.
    if (!m_dictionary) {
        SharedPreference* preference = SharedPreference::mainSharedPreference();
        const QVariant stored = preference->obtainObject(kMVTBadgeManagerStoreKey);
        // A stored value of another type is treated as no counts, and the put below overwrites it.
        m_dictionary = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
        preference->putObject(*m_dictionary, kMVTBadgeManagerStoreKey);
    }
    return *m_dictionary;
}

QVariantMap MVTBadgeManager::dictionary()
{
    return counts();
}

void MVTBadgeManager::storeAndCommit()
{
    SharedPreference* preference = SharedPreference::mainSharedPreference();
    preference->putObject(counts(), kMVTBadgeManagerStoreKey);
    preference->commit();
}

void MVTBadgeManager::setBadge(int badge, const QString& key)
{
    counts().insert(key, QString::number(badge));
    storeAndCommit();
    updateApplicationBadge();
}

int MVTBadgeManager::badgeForKey(const QString& key)
{
    return ValueReading::intValue(counts().value(key)).value_or(0);
}

void MVTBadgeManager::updateApplicationBadge()
{
    const QVariantMap& all = counts();
    // An empty map passes this test, so clear() resets the icon too; counts of 0 and 2 leave it as
    // it is.
    const bool noneLeft = std::all_of(
        all.cbegin(), all.cend(), [](const QVariant& count) { return ValueReading::intValue(count).value_or(0) == 0; });
    if (noneLeft)
        UIApplication::sharedApplication()->setApplicationIconBadgeNumber(0);
}

void MVTBadgeManager::clear()
{
    counts().clear();
    storeAndCommit();
    updateApplicationBadge();
}

void MVTBadgeManager::sub()
{
    UIApplication* application = UIApplication::sharedApplication();
    // Only the icon changes here; the named counts stay as they are.
    if (application->applicationIconBadgeNumber() >= 1)
        application->setApplicationIconBadgeNumber(application->applicationIconBadgeNumber() - 1);
}
