#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry point of the application that takes outside bytes (a reply body, a file, a
// payload), driven by libFuzzer in the fuzz build and by the replay test over the inputs kept
// under tests/fixtures/fuzz in every build. Each target is one file of fuzz/targets/ and
// takes that file's name; the file registers it with a FuzzTarget at namespace scope:
//
//     const FuzzTarget target(__FILE__, [](const QByteArray& input) { ... });
//
// Comment lines in the same file tell tools/fuzz_seeds.py what to collect for it:
//     // fuzz-keys: success data text     JSON keys the code reads (the dictionary)
//     // fuzz-tokens: <dict> <key>        other words of its format (the dictionary)
//     // fuzz-seed: standin GET /path?q   a reply of the stand-in service (also refused)
//     // fuzz-seed: file resources/x.txt  a file of the repository
//     // fuzz-seed: tests                 the tests' JSON literals that hold one of its keys
//     // fuzz-seed: text \x00bytes\n      one input written out, with C escapes
class FuzzTarget
{
public:
    using Run = void (*)(const QByteArray& input);

    FuzzTarget(const char* sourceFile, Run run);
    FuzzTarget(const FuzzTarget&) = delete;
    FuzzTarget& operator=(const FuzzTarget&) = delete;

    QString name() const { return m_name; }
    void run(const QByteArray& input) const;

    // Every target linked into this process, by name.
    static QList<const FuzzTarget*> all();
    static const FuzzTarget* find(const QString& name);
    // Ends the process when a property that must hold for every input does not: the
    // fuzzer keeps the input, the replay test fails.
    static void require(bool holds, const char* what);
    // Holds that a list of count entries finds one (found(index) is true) at each index from
    // 0 to count - 1 and none just outside them.
    template <typename Found> static void requireIndexed(int count, Found found, const char* what)
    {
        for (int index = -1; index <= count; ++index)
            require(found(index) == (index >= 0 && index < count), what);
    }

private:
    QString m_name;
    Run m_run;
};
