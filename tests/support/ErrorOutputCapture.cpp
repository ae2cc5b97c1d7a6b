/*
 * Points the standard error descriptor at a temporary file, keeping a duplicate to restore on
 * destruction.
 */
#include "ErrorOutputCapture.h"

#include <cstdio>

#include <unistd.h>

ErrorOutputCapture::ErrorOutputCapture()
{
    if (!m_file.open())
        return;
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    if (m_saved >= 0 && dup2(m_file.handle(), STDERR_FILENO) < 0) {
        close(m_saved);
        m_saved = -1;
    }
}

ErrorOutputCapture::~ErrorOutputCapture()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
}

QByteArray ErrorOutputCapture::text()
{
    std::fflush(stderr);
    // Read through a second handle: m_file shares its position with stderr, so reading there would
    // move where writes land.
    QFile written(m_file.fileName());
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}
