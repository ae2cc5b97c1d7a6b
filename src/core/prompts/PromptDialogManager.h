#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class SharedPreference;

// Remembers, per optional prompt (named by its title), whether it may still be shown.
// The switches live in the main store under "ProDlgMgDict"; every change is committed.
class PromptDialogManager
{
public:
    static PromptDialogManager* sharedPromptDialogManager();
    // Tests only: reads the switches from the main store again, as after a restart.
    static void resetSharedForTesting();

    // The prompts the application knows, all on until the user turns them off.
    static QStringList knownPrompts();

    PromptDialogManager(const PromptDialogManager&) = delete;
    PromptDialogManager& operator=(const PromptDialogManager&) = delete;

    SharedPreference* preference() const { return m_preference; }
    QVariantMap dictionary() const;

    void enableForKey(const QString& title);
    void disableForKey(const QString& title);
    void setState(bool state, const QString& title);
    void enableAll();
    void disableAll();
    // Sets every stored switch and every known prompt, so none is left behind.
    void setAllState(bool state);

    // The switch, or the default when the title has none.
    bool isEnableForKey(const QString& title, bool defaultValue = false) const;
    bool isAllEnable() const;
    bool isAllDisable() const;
    // True when every switch has that value, also when there are none.
    bool queryAllStateSame(bool state) const;

private:
    PromptDialogManager();
    ~PromptDialogManager() = default;

    void load();
    void store();

    SharedPreference* m_preference = nullptr;
    QVariantMap m_dictionary;
    mutable QMutex m_mutex;
};
