#pragma once

#include "platform/ui/UIViewController.h"

#include <QSize>
#include <QStringList>

#include <string>

// A screen that writes every lifecycle call into one shared journal, for tests of the order
// in which containers tell their children about appearing and disappearing.
class JournalScreen : public UIViewController
{
public:
    JournalScreen(const QString& name, QStringList* journal)
        : m_name(name)
        , m_journal(journal)
    {
    }
    ~JournalScreen() override { m_journal->append(m_name + QStringLiteral(" deleted")); }

    // One line per entry, so a failed comparison prints the whole order.
    static std::string lines(const QStringList& journal) { return journal.join(QStringLiteral(" | ")).toStdString(); }

    // The view's size when the screen was last told it will appear.
    QSize sizeAtWillAppear;
    // Under a memory warning the screen drops its view when it is not in a window.
    bool dropsViewUnderPressure = false;

    void didReceiveMemoryWarning() override
    {
        note(isViewInWindow() ? QStringLiteral("warning shown") : QStringLiteral("warning hidden"));
        if (dropsViewUnderPressure && !isViewInWindow())
            unloadView();
    }

    // Rotations are noted with the view's size at the time.
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override
    {
        noteSized(QStringLiteral("willRotate %1").arg(orientation));
        UIViewController::willRotateToInterfaceOrientation(orientation, duration);
    }
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation fromOrientation) override
    {
        noteSized(QStringLiteral("didRotate %1").arg(fromOrientation));
        UIViewController::didRotateFromInterfaceOrientation(fromOrientation);
    }

protected:
    void viewDidLoad() override { note(QStringLiteral("load")); }
    void viewWillAppear(bool) override
    {
        sizeAtWillAppear = view()->size();
        note(QStringLiteral("willAppear"));
    }
    void viewDidAppear(bool) override { note(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { note(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { note(QStringLiteral("didDisappear")); }
    void viewWillUnload() override { note(QStringLiteral("willUnload")); }
    void viewDidUnload() override { note(QStringLiteral("didUnload")); }

private:
    void note(const QString& what) { m_journal->append(m_name + QLatin1Char(' ') + what); }
    void noteSized(const QString& what)
    {
        note(QStringLiteral("%1 %2x%3").arg(what).arg(view()->width()).arg(view()->height()));
    }
    QString m_name;
    QStringList* m_journal;
};
