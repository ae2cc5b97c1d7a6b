// The stand-in's page of 1,000 domestic orders read into rows through the list's reply step
// must take at most twice as long as QJsonDocument::fromJson alone.
#include "OrderBook.h"
#include "OrderListService.h"
#include "ReaderRatio.h"

#include "orders/models/DaijiaOrderList.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

struct ReadList {
    DaijiaOrderList list;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const OrderBook book;
    const QByteArray body = OrderListService(book, {}).ordersOf(OrderBook::kBulkMobile).body;

    DaijiaOrderList check;
    if (check.parseReply(body) != 0 || check.count() != OrderBook::kBulkOrders) {
        std::fprintf(stderr, "the generated page does not read as %d orders\n", OrderBook::kBulkOrders);
        return 1;
    }
    std::printf("order list: %d orders, %.2f MB\n", check.count(), body.size() / 1e6);

    ReaderRatio::registerReader<ReadList>(
        "BM_ListReadsOrders", body, [body](ReadList& made) { benchmark::DoNotOptimize(made.list.parseReply(body)); });
    return ReaderRatio::run(argc, argv, "list of 1000 orders");
}
