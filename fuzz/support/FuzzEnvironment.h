#pragma once

#include <QByteArray>
#include <QString>

class AppDelegate;

// The process a fuzz target runs in: offscreen, test-mode folders under a home of its own,
// and every service host pointing nowhere, so a request the input causes fails at once
// without touching the network.
class FuzzEnvironment
{
public:
    // Makes the application and the home when the process has none (a fuzzer; a test
    // process brings its own), then points the hosts nowhere.
    static void setUp();
    // Runs what the input left queued: events, failed requests, deferred deletions.
    static void settle();
    // Replaces the file with the bytes, making its folder.
    static void writeFile(const QString& path, const QByteArray& bytes);
    // Starts an input signed out: the sign-in record's store emptied in memory, not written,
    // since writing it costs more than reading most replies and nothing reads the file back.
    static void signOut();

    // The application delegate, launched once for the process as the app launches it.
    static AppDelegate& application();
    // Brings the launched application back to its home screen: alerts answered with their
    // first button, the status-bar notice hidden, pushed screens and laid-over views gone.
    static void resetApplication();
};
