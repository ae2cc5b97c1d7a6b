#pragma once

#include "selfdrive_booking/ChannelOrderController.h"
#include "selfdrive_booking/models/Top1VAS.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class Top1CheckFirstRent;
class Top1CheckPrice;
class Top1Submitter;
class Top1VASList;

// The order form of Top1 (company 12): stores, the quote's discount, the renter, the quote's
// extra services and an invoice. It re-checks the price after another store or discount choice
// (and once at load when the quote returns elsewhere), asks whether the renter may use a
// first-rental discount, then books.
class Top1OrderController : public ChannelOrderController
{
    Q_OBJECT
public:
    static constexpr int kFirstRentCode = 4;
    static constexpr int kFirstRentRetryTag = 5;
    static constexpr int kDiscountPickerTag = 3;

    explicit Top1OrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    ~Top1OrderController() override;

    UIButton* btnDiscChoose() const { return m_btnDiscChoose; }
    ActionSheetPicker* discountPicker() const { return m_discountPicker; }
    bool shouldUseDiscount() const { return m_shouldUseDiscount; }
    Top1VASList* vases() const { return m_vases; }
    QList<std::shared_ptr<Top1VAS>> selectedVAS() const { return m_selectedVAS; }
    Top1CheckPrice* checkPrice() const { return m_checkPrice; }
    Top1CheckFirstRent* checkFirstRent() const { return m_checkFirstRent; }
    Top1Submitter* submitter() const { return m_submitter; }
    bool shouldCheckOnceAndPrompt() const { return m_shouldCheckOnceAndPrompt; }
    bool isInvoiceSelected() const { return m_isInvoiceSelected; }
    QString invoiceHeader() const { return m_invoiceHeader; }
    // The rows of the last build.
    QList<PayItem*> vasItems() const;
    PayItem* invoiceItem() const { return m_invoiceItem; }

    void generateViews();
    void generateStoreSelector();
    void generateDiscountPicker();
    void generateDiscountChooseButton();
    void chooseDiscount();
    void didChooseDiscount(ActionSheetPicker* sheet);
    // "不使用优惠" below 1, else the quote's discount.
    QString obtainDiscountTitle(int row) const;
    void genTop1VASListFromOrderDetails();
    void didChooseVAS(PayItem* item);
    void didSelectInvoice(PayItem* item);
    void doCheckPrice() override;
    // "vas_<id>" "1" for each chosen service.
    QVariantMap obtainVASParamDictionary() const;
    void checkFirstRentDiscount();
    bool validateForm() override;
    void submitForm() override;

    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

protected:
    ChannelSubmitter* channelSubmitter() const override;
    void respondToCheck(int requestCode, int resultCode) override;
    void retryForTag(int tag) override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    void setServiceParams(ChannelParamModel& model) const;

    QPointer<UIButton> m_btnDiscChoose;
    QPointer<ActionSheetPicker> m_discountPicker;
    bool m_shouldUseDiscount = false;
    Top1VASList* m_vases = nullptr;
    QList<std::shared_ptr<Top1VAS>> m_selectedVAS;
    QList<QPointer<PayItem>> m_vasItems;
    QPointer<PayItem> m_invoiceItem;
    Top1CheckPrice* m_checkPrice = nullptr;
    Top1CheckFirstRent* m_checkFirstRent = nullptr;
    Top1Submitter* m_submitter = nullptr;
    bool m_shouldCheckOnceAndPrompt = false;
    bool m_isInvoiceSelected = false;
    QString m_invoiceHeader;
};
