#include "StandinState.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/BoundedFile.h"
#include "platform/base/DamagedFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

namespace
{
// Its own first key: a file of another shape is no state of this stand-in's.
const QString kStandinStateVersionKey = QStringLiteral("movantaStandinState");
constexpr int kStandinStateVersion = 1;
} // namespace

StandinState::StandinState(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(kCommitIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { commit(); });
}

void StandinState::add(const QString& name, Save save, Restore restore)
{
    m_parts.append({name, std::move(save), std::move(restore)});
}

bool StandinState::open(const QString& path, QString* problem)
{
    m_path = path;
    bool read = true;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        const std::optional<QByteArray> bytes = BoundedFile::read(path, kMaxBytes);
        QJsonParseError parsed{};
        const QJsonObject state = bytes ? QJsonDocument::fromJson(*bytes, &parsed).object() : QJsonObject();
        if (!bytes) {
            *problem = QStringLiteral("it cannot be read or is larger than %1 bytes").arg(kMaxBytes);
            read = false;
        } else if (parsed.error != QJsonParseError::NoError) {
            *problem = QStringLiteral("it is no JSON (%1)").arg(parsed.errorString());
            read = false;
        } else if (state.value(kStandinStateVersionKey).toInt() != kStandinStateVersion) {
            *problem = QStringLiteral("it is no state of this stand-in's");
            read = false;
        } else {
            for (const Part& part : m_parts)
                part.restore(state.value(part.name).toObject());
        }
    }
    // What the earlier runs were told is in the file that was not read: kept aside for a look,
    // never written over. Where it cannot be moved, nothing is kept rather than it lost.
    if (!read && DamagedFile::setAside(path)) {
        *problem += QStringLiteral("; set aside as %1").arg(DamagedFile::asidePath(path));
    } else if (!read) {
        *problem += QStringLiteral("; it cannot be set aside, so nothing is kept in this run");
        m_path.clear();
        return false;
    }
    // What the parts hold now is what the file holds, or stands for it: the first change
    // writes the file.
    m_written = snapshot();
    m_timer.start();
    return read;
}

QByteArray StandinState::snapshot() const
{
    QJsonObject state{{kStandinStateVersionKey, kStandinStateVersion}};
    for (const Part& part : m_parts)
        state.insert(part.name, part.save());
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

bool StandinState::commit()
{
    if (!isOpen())
        return true;
    const QByteArray now = snapshot();
    if (now == m_written)
        return true;
    // The next start would not read it: the file keeps the last state it can read back.
    if (now.size() > kMaxBytes) {
        if (!m_tooLarge)
            std::fprintf(stderr,
                "stand-in: its state has grown to %lld bytes, more than the %lld it reads back: %s keeps what it "
                "held before, and nothing more is kept\n",
                static_cast<long long>(now.size()), static_cast<long long>(kMaxBytes), qPrintable(m_path));
        m_tooLarge = true;
        return false;
    }
    m_tooLarge = false;
    if (!AtomicFile::write(m_path, now)) {
        std::fprintf(stderr, "stand-in: cannot write its state to %s\n", qPrintable(m_path));
        return false;
    }
    m_written = now;
    return true;
}
