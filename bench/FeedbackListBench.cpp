// A feedback conversation of 1,000 messages read into the list's data through its reply step
// must take at most twice as long as QJsonDocument::fromJson alone.
#include "BenchHome.h"
#include "ReaderRatio.h"

#include "account/models/MessageList.h"
#include "core/storage/SharedPreference.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace
{

// The conversation a new phone keeps (its greeting).
QVariant g_seed;

// Each list stores its conversation when it goes; the next run starts from the greeting again,
// so that every run reads the same reply onto the same conversation rather than onto all that
// the runs before it stored (and writes).
struct Seeded {
    Seeded()
    {
        SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName)
            ->putObject(g_seed, MessageList::kMessageKey);
    }
};

struct ReadList {
    Seeded seeded;
    MessageList list;
};

QByteArray conversation(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        const QString text = i % 2 == 0
            ? QStringLiteral("第%1条意见：还车时门店排队很久，希望能增加人手。[LEK]另外发票能否电子版？").arg(i)
            : QStringLiteral("您好，感谢您的反馈！我们已转给门店，会尽快改进。[LEK]电子发票已支持，请在订单中申请。");
        data.append(QJsonObject{{QStringLiteral("m"), text}, {QStringLiteral("u"), i % 2}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv)
{
    // Each list made writes the conversation when it goes: into a home of the bench's own.
    const BenchHome home;
    QCoreApplication app(argc, argv);
    const QByteArray body = conversation(1000);
    g_seed = SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName)
                 ->obtainObject(MessageList::kMessageKey);
    ReadList check;
    const qsizetype before = check.list.data().size();
    if (check.list.parseReply(body) != 0 || check.list.data().size() - before != 1000) {
        std::fprintf(stderr, "the generated conversation does not read\n");
        return 1;
    }
    std::printf("conversation: 1000 messages, %.2f MB\n", body.size() / 1e6);
    ReaderRatio::registerReader<ReadList>("BM_ListReadsConversation", body,
        [body](ReadList& made) { benchmark::DoNotOptimize(made.list.parseReply(body)); });
    return ReaderRatio::run(argc, argv, "feedback conversation of 1000 messages");
}
