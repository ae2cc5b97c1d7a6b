#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class VelmoraVas;

// The platform form's rules on what the customer entered, in the order the form checks them.
// The first entry that fails names its field and the alerts the form shows for it.
class VelmoraFormValidator
{
public:
    enum class Field {
        PapersType,
        PapersNo,
        DriverLicenseNo,
        DriverName,
        DriverPhone,
        DriverEmail,
        PapersOutdate,
        DriverLicenseOutdate,
        CreditCardOutdate,
        Household,
        Vas,
        InvoiceHeader,
    };

    struct Alert {
        QString title;
        QString message;
        bool operator==(const Alert&) const = default;
    };

    struct Failure {
        Field field;
        // Shown in this order, so the last one lies on top.
        QList<Alert> alerts;
    };

    // What the form sends, as it stands when book is tapped.
    struct Entries {
        QString papersType;
        QString papersNo;
        QString driverLicenseNo;
        QString driverName;
        QString driverPhone;
        QString driverEmail;
        // The customer view's answers on the two expiry questions; null where none is given.
        QString papersOutdate;
        QString driverLicenseOutdate;
        bool shouldUseCreditCard = false;
        QString creditCardOutYear;
        QString creditCardOutMonth;
        // The quote's return, "yyyy-MM-dd HH:mm" in Beijing.
        QString returnDate;
        bool isHouseholdAsked = false;
        QString householdQuestion;
        QString household;
        QList<std::shared_ptr<VelmoraVas>> vases;
        bool isInvoiceSelected = false;
        QString invoiceHeader;
    };

    enum class Outdate { Enough, TooSoon, Unreadable };

    static std::optional<Failure> validateForm(const Entries& entries);

    static bool validateString(const QString& text);
    // At least `days` whole days of 86400 s from sinceDate to date.
    static Outdate validateOutdate(const QDateTime& date, const QDateTime& sinceDate, int days);
    static bool validatePapersOutdate(const QString& value);
    static bool validateDriverLicenseOutdate(const QString& value);
    static Outdate validateCreditCardOutdate(const QString& year, const QString& month, const QString& returnDate);
    // The first chosen text service left without its text, titled with its name.
    static std::optional<Alert> validateVasTextField(const QList<std::shared_ptr<VelmoraVas>>& vases);

    // A date the form cannot read.
    static Alert unreadableDateAlert();
};
