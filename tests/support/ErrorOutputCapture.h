#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// While it lives, this process's error output, and that of every program it starts (detached
// ones included, which inherit it), goes to a file of its own: what a program writes there is
// what lands in the app's log under tools/run.sh.
class ErrorOutputCapture
{
public:
    ErrorOutputCapture();
    ~ErrorOutputCapture();
    ErrorOutputCapture(const ErrorOutputCapture&) = delete;
    ErrorOutputCapture& operator=(const ErrorOutputCapture&) = delete;

    bool isCapturing() const { return m_saved >= 0; }
    // What was written so far.
    QByteArray text();

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};
