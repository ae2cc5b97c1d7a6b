#pragma once

// The user's orders, which the account homes open.
struct MyOrdersEntry {
    static constexpr const char* kName = "myOrders";
};
