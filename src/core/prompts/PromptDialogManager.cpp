/*
 * Keeps a map from prompt title to on/off switch in memory and mirrors it to the main store.
 * Construction loads the map, and each setter changes it, stores it and commits. Reads and changes
 * of the map run under one mutex, which the private store() expects its caller to hold.
 */
#include "core/prompts/PromptDialogManager.h"

#include "core/foundation/ValueReading.h"
#include "core/storage/SharedPreference.h"

#include <QMutexLocker>

#include <algorithm>

namespace
{

const QString kPromptDialogManagerStoreKey = QStringLiteral("ProDlgMgDict");

} // namespace

PromptDialogManager* PromptDialogManager::sharedPromptDialogManager()
{
    static PromptDialogManager* const manager = new PromptDialogManager;
    return manager;
}

void PromptDialogManager::resetSharedForTesting()
{
    // Reloads the existing object rather than replacing it, so pointers callers already hold stay
    // valid.
    sharedPromptDialogManager()->load();
}

QStringList PromptDialogManager::knownPrompts()
{
    return {QStringLiteral("异地还车费"), QStringLiteral("实时搜索")};
}

PromptDialogManager::PromptDialogManager()
{
    load();
}

void PromptDialogManager::load()
{
    QMutexLocker locker(&m_mutex);
    m_preference = SharedPreference::mainSharedPreference();
    m_dictionary.clear();
    const QVariant stored = m_preference->obtainObject(kPromptDialogManagerStoreKey);
    // Anything but a map, including nothing stored yet, gives the known prompts switched on. A
    // stored map is taken as it is, so a known prompt it lacks gets no entry here.
    if (stored.typeId() == QMetaType::QVariantMap) {
        m_dictionary = stored.toMap();
    } else {
        for (const QString& title : knownPrompts())
            m_dictionary.insert(title, true);
    }
    store();
}

QVariantMap PromptDialogManager::dictionary() const
{
    QMutexLocker locker(&m_mutex);
    return m_dictionary;
}

void PromptDialogManager::store()
{
    // The mutex is not recursive, so locking it here would deadlock. Committing is left to the
    // caller.
    m_preference->putObject(m_dictionary, kPromptDialogManagerStoreKey);
}

void PromptDialogManager::enableForKey(const QString& title)
{
    setState(true, title);
}

void PromptDialogManager::disableForKey(const QString& title)
{
    setState(false, title);
}

void PromptDialogManager::setState(bool state, const QString& title)
{
    QMutexLocker locker(&m_mutex);
    m_dictionary.insert(title, state);
    store();
    m_preference->commit();
}

void PromptDialogManager::enableAll()
{
    setAllState(true);
}

void PromptDialogManager::disableAll()
{
    setAllState(false);
}

void PromptDialogManager::setAllState(bool state)
{
    QMutexLocker locker(&m_mutex);
    QStringList titles = knownPrompts();
    // Read directly, because dictionary() would lock the mutex again. Duplicates collapse in the
    // map: with 实时搜索 and X stored, the result holds 异地还车费, 实时搜索 and X.
    titles.append(m_dictionary.keys());
    QVariantMap switches;
    for (const QString& title : std::as_const(titles))
        switches.insert(title, state);
    m_dictionary = switches;
    store();
    m_preference->commit();
}

bool PromptDialogManager::isEnableForKey(const QString& title, bool defaultValue) const
{
    QMutexLocker locker(&m_mutex);
    return ValueReading::boolValue(m_dictionary.value(title)).value_or(defaultValue);
}

bool PromptDialogManager::isAllEnable() const
{
    return queryAllStateSame(true);
}

bool PromptDialogManager::isAllDisable() const
{
    return queryAllStateSame(false);
}

bool PromptDialogManager::queryAllStateSame(bool state) const
{
    QMutexLocker locker(&m_mutex);
    // An unreadable value counts as off here, while isEnableForKey falls back to its caller's
    // default. One switch on and one off make both isAllEnable and isAllDisable false.
    return std::all_of(m_dictionary.cbegin(), m_dictionary.cend(),
        [state](const QVariant& value) { return ValueReading::boolValue(value).value_or(false) == state; });
}
