#pragma once

#include <QProcessEnvironment>
#include <QString>

// Points the environment of a child process at a home folder of its own, as a new user's:
// the data, cache and configuration folders under it, its runtime and temporary folders in it
// (the single-instance socket lies beside its lock in the data folder, and goes with the home),
// on the offscreen platform.
class FreshHome
{
public:
    static void point(QProcessEnvironment& environment, const QString& home);
};
