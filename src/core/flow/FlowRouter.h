#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>

class UINavigationController;
class UIViewController;

// Opens screens of subsystems that the opener may not know: the home entries, the side
// menu, the push codes, the advertising bridge's business numbers and the hand-overs between
// flows. Each subsystem registers its factories once at start (the app calls every
// registration); tests register fakes. Entries are flow numbers or names.
class FlowRouter
{
public:
    // Makes the screen from the opener's arguments. It may answer nothing when it opens its
    // screen later by itself (an order is loaded before its screen is pushed).
    using Factory = std::function<UIViewController*(const QVariantMap& arguments)>;

    // The business numbers of the home entries and the advertising bridge.
    static constexpr int kSelfDriveInquiry = 20;
    static constexpr int kDailyChauffeur = 30;
    static constexpr int kAirportPickUp = 31;
    static constexpr int kAirportDropOff = 32;
    static constexpr int kWeddingCar = 33;
    static constexpr int kOverseasInquiry = 40;

    // Named entries and the arguments their openers pass.
    static const char* const kAccountHome; // "webUrl": the version check's notice address
    static const char* const kFeedback;
    static const char* const kOverseasPartners;
    static const char* const kOrderByNumber; // "sn"; loads the order, then pushes its screen
    // "selfDriveInfo" (std::shared_ptr<SelfDriveInfo>), "requestParam" (std::shared_ptr<SelfDriveRequestParam>)
    static const char* const kSelfDriveQuotes;
    // The result map of a self-drive result list; the list hands it its state after making it.
    static const char* const kResultMap;
    // "orderDetails" (std::shared_ptr<OrderDetails>): the detail record of the quote to book,
    // which the form shares with the detail screen
    static const char* const kVelmoraOrder;
    static const char* const kTop1Order;
    static const char* const kAvisOrder;
    // "address", "name", "x", "y", "city": one store on the map kit's map
    static const char* const kStoreMap;
    // "address", "name": one store on the system map with directions
    static const char* const kStoreSystemMap;
    // "seriesId": the photos of one car series
    static const char* const kCarPictures;

    static FlowRouter& shared();

    // A later registration under the same number or name replaces the earlier one.
    void registerFlow(int flow, Factory factory);
    void registerEntry(const QString& name, Factory factory);
    bool hasFlow(int flow) const;
    bool hasEntry(const QString& name) const;
    // Forgets every entry (tests start from nothing).
    void clear();

    // The screen made for the entry; nothing, and a line in the log, for an unknown one.
    UIViewController* makeFlow(int flow, const QVariantMap& arguments = QVariantMap()) const;
    UIViewController* makeEntry(const QString& name, const QVariantMap& arguments = QVariantMap()) const;

    // Makes the screen and pushes it on the stack; answers the pushed screen. Without a stack
    // the screen made is released and nothing is answered.
    UIViewController* openFlow(int flow, UINavigationController* navigation,
        const QVariantMap& arguments = QVariantMap(), bool animated = true) const;
    UIViewController* openEntry(const QString& name, UINavigationController* navigation,
        const QVariantMap& arguments = QVariantMap(), bool animated = true) const;

private:
    static UIViewController* push(UIViewController* screen, UINavigationController* navigation, bool animated);

    QHash<int, Factory> m_flows;
    QHash<QString, Factory> m_entries;
};
