/*
 * Delivers named notifications by calling the registered handlers directly, before the post
 * returns. Each registration is an entry, while an observer has a single watch however many
 * entries it holds. The watch reacts to the observer's destruction by purging the entries and
 * watches whose guarded pointers have become null.
 */
#include "platform/base/NotificationCenter.h"

#include <algorithm>

const char* const NotificationCenter::kMemoryWarning = "UIApplicationDidReceiveMemoryWarningNotification";

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler)
{
    if (!observer || !handler)
        return;
    // Screens come and go without saying so; their entries (and what the handlers hold) go
    // with them, or the list grows by every screen ever made until the next notification.
    if (std::none_of(m_watches.begin(), m_watches.end(),
            [observer](const Watch& watch) { return watch.observer == observer; })) {
        // Qt clears guarded pointers before it emits destroyed, so the purge already sees this
        // observer as null.
        m_watches.push_back(
            Watch{observer, QObject::connect(observer, &QObject::destroyed, [this] { dropGoneObservers(); })});
    }
    m_entries.push_back(Entry{observer, name, std::move(handler)});
}

NotificationCenter::~NotificationCenter()
{
    // The lambda holds a bare pointer to this centre and has no context object, so Qt would not
    // cut the connection itself.
    for (const Watch& watch : m_watches)
        QObject::disconnect(watch.connection);
}

void NotificationCenter::dropGoneObservers()
{
    std::erase_if(m_entries, [](const Entry& entry) { return entry.observer.isNull(); });
    std::erase_if(m_watches, [](const Watch& watch) { return watch.observer.isNull(); });
}

void NotificationCenter::removeObserver(QObject* observer, const QString& name)
{
    // An empty name matches all of the observer's entries. Its watch stays, so adding the observer
    // again makes no second connection.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return entry.observer.isNull() || (entry.observer == observer && (name.isEmpty() || entry.name == name));
    });
}

void NotificationCenter::postNotificationName(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    dropGoneObservers();
    // Handlers may add or remove observers; deliver to a snapshot.
    std::vector<Entry> targets;
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            targets.push_back(entry);
    }
    for (const Entry& entry : targets) {
        // Checked again because an earlier handler may have deleted this observer. One merely
        // removed during the post is still called, and one added waits for the next.
        if (entry.observer)
            entry.handler(object, userInfo);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    // Counts registrations: an observer added twice under a name counts as 2.
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
        [&](const Entry& entry) { return !entry.observer.isNull() && entry.name == name; }));
}
