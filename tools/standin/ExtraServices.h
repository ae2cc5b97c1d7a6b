#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

struct StandinRequest;

// The extra services the stand-in's self-drive channels offer, and what a submission chose of
// them, priced: the platform's form settings and its submission ("vas[ID]"), and the quotes'
// own services that Top1 books ("vas_ID"). One table each, so that what the form offers, what
// the service charges and what the order lists cannot drift apart.
class ExtraServices
{
public:
    struct Service {
        QString id;
        QString name;
        QString intro;
        int price = 0; // yuan
        bool perDay = false;
        QString type; // the platform's row style: "check", "select" or "text"
    };
    // What a submission chose: the order's "vas" list and what it adds to the rent.
    struct Chosen {
        QJsonArray listed; // {"n", "p"} as the order's cost lists them
        int total = 0;
    };

    static const QList<Service>& platform();
    static const QList<Service>& quoteServices();
    // The platform settings' "vas" array.
    static QJsonArray platformOffer();
    // The quotes' "vas" array, as the quote detail carries it.
    static QJsonArray quoteOffer();
    // The platform services the submission ticked ("vas[ID]" not empty and not "0"; for a
    // "select" service the quantity), each once per rental or per day, over that many days.
    static Chosen platformChosen(const StandinRequest& request, int days);
    // The services of the list that the submission ticked as "vas_ID" = "1".
    static Chosen chosen(const QList<Service>& offered, const StandinRequest& request, int days);
    // The request's pairs with their keys decoded: the app sends "vas[12]" as "vas%5B12%5D".
    static QHash<QString, QString> sentPairs(const StandinRequest& request);
    // One line of an order's "vas": the status page multiplies a "GPS导航仪" by the rental days
    // itself, so that one carries its daily price; any other its whole price.
    static void list(Chosen& chosen, const Service& service, int days, int count = 1);
};
