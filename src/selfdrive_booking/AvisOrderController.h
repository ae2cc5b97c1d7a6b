#pragma once

#include "selfdrive_booking/ChannelOrderController.h"
#include "selfdrive_booking/models/AvisVAS.h"

#include <QList>
#include <QPointer>

#include <memory>

class AvisCheckPrice;
class AvisSubmitter;
class AvisVASList;

// The order form of Avis (company 16): stores and the renter. It re-checks the price at every
// load and after another store, then asks which services Avis offers at those stores and
// rebuilds its service section from them.
class AvisOrderController : public ChannelOrderController
{
    Q_OBJECT
public:
    static constexpr int kVASListCode = 4;

    explicit AvisOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    ~AvisOrderController() override;

    AvisVASList* vases() const { return m_vases; }
    QList<std::shared_ptr<AvisVAS>> selectedVAS() const { return m_selectedVAS; }
    AvisCheckPrice* checkPrice() const { return m_checkPrice; }
    AvisSubmitter* submitter() const { return m_submitter; }
    // The caption and the rows of the service section.
    QList<QWidget*> vasesview() const;

    void generateViews();
    void doCheckPrice() override;
    void doAvisVASList();
    void generateVASView();
    void didChooseVAS(PayItem* item);
    bool validateForm() override;
    void submitForm() override;

protected:
    ChannelSubmitter* channelSubmitter() const override;
    void respondToCheck(int requestCode, int resultCode) override;
    void retryForTag(int tag) override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    // The chosen services the new list names again, as its records; the others go.
    void keepChoicesListed();
    Amount selectedAmount() const;

    AvisVASList* m_vases = nullptr;
    QList<std::shared_ptr<AvisVAS>> m_selectedVAS;
    AvisCheckPrice* m_checkPrice = nullptr;
    AvisSubmitter* m_submitter = nullptr;
    QList<QPointer<QWidget>> m_vasesview;
};
