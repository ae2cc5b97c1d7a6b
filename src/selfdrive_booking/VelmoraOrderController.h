#pragma once

#include "core/ui/KeyboardToolBarHelperDelegate.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraFormSectionsHost.h"
#include "selfdrive_booking/models/VelmoraFormPrice.h"
#include "selfdrive_booking/models/VelmoraFormValidator.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class Login;
class OrderLoginGate;
class OrderLoginView;
class PayItem;
class SubmissionOutcome;
class VelmoraCheckPrice;
class VelmoraFormSections;
class VelmoraOrder_Input;
class VelmoraPayMethods;
class VelmoraPaySetting;
class VelmoraSubmitter;

// The order form of the booking platform (company 15). A user without a sign-in record is
// offered the sign-in panel first; then the supplier's settings load and the sections are
// built from them. Another store re-checks the price; book checks the entries and submits,
// asks about a changed price and opens the new order's details. A submission whose answer is
// lost is looked up in the order list before anything else, and a second one asks first.
class VelmoraOrderController : public OrderFormController,
                               public KeyboardToolBarHelperDelegate,
                               private VelmoraFormSectionsHost
{
    Q_OBJECT
public:
    // Request codes of the form's models; the sign-in model numbers its own.
    static constexpr int kSettingCode = 1;
    static constexpr int kCheckCode = 2;
    static constexpr int kSubmitCode = 3;
    static constexpr int kRefreshCode = 5;
    static constexpr int kLoginCode = 100;
    // Alert tags: what the alert's other button does.
    static constexpr int kMessageTag = 0;
    static constexpr int kSettingRetryTag = 1;
    static constexpr int kCheckRetryTag = 2;
    static constexpr int kNewPriceTag = 4;

    explicit VelmoraOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent = nullptr);
    // Takes the customer view out of the shared cache, so the next form starts empty.
    ~VelmoraOrderController() override;

    VelmoraPaySetting* setter() const { return m_setter; }
    VelmoraCheckPrice* checker() const { return m_checker; }
    VelmoraSubmitter* submitter() const { return m_submitter; }
    // The full price the form books: the settings' figure, or one the customer took; none
    // before the settings name one.
    std::optional<Amount> bookedPrice() const { return m_price.booked(); }
    const VelmoraFormPrice& formPrice() const { return m_price; }
    SubmissionOutcome* outcome() const { return m_outcome; }
    Login* logginModel() const;
    // Made on first use.
    OrderLoginView* orderLoginView();
    OrderLoginGate* loginGate() const { return m_gate; }
    VelmoraOrder_Input* input() const;
    bool isInvoiceSelected() const;
    QString invoiceHeader() const;
    QList<PayItem*> vasItems() const;
    // Made empty on first use.
    QList<PayItem*> spareItems() const;
    PayItem* invoiceItem() const;
    // Made on first use.
    VelmoraPayMethods* payMethods();
    bool hasPayMethods() const;
    bool isLoggine() const;
    bool shouldShowLoginView() const;
    bool didSubviewsLoaded() const;
    // The button that fills the entries from a saved driver, when built.
    UIButton* applyUserInfoButton() const;

    QString obtainCarPictureURL() const override;

    void loadViewData();
    void loadSetting();
    void refreshSetting();
    void doCheckPrice();
    bool validateForm() override;
    void submitForm() override;
    // After a refused reload of the store's settings, book checks the price again.
    bool bookChecksPrice() const override { return m_price.checksFirst(); }
    void updateSubmitterFields();
    QVariantMap obtainVasesParam() const;
    static bool validateString(const QString& text);
    bool validateOutdate(const QDateTime& date, const QDateTime& sinceDate, int days);
    bool validatePapersOutdate() const;
    bool validateDriverLicenseOutdate() const;
    bool validateCreditCardOutdate();
    bool validateVasTextField();
    void alertForSubmitNewPrice();

    // The sign-in panel, over the form's gate.
    void showLogginView();
    void onClickLog();
    void onClickForgetPassword();
    void onClickRegiste();
    void onClickScheduled();
    void didRegisterAndForgetFinished();

    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void alertViewClickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    // The sections, built once from the loaded settings (VelmoraFormSections).
    void genSubViews();
    void genCaptionView(const QString& title);
    void genImportPrompt(const QStringList& notes);
    void genImportantPromptLabel(const QString& text);
    void genSetterPrompt(const QStringList& tips);
    void genLabelWithPrompt(const QString& text);
    void genLabelWithTip(const QString& text);
    void genStoreSelector();
    void didChooseRentStore(const std::shared_ptr<ShopInfo>& store) override;
    void didChooseReturnStore(const std::shared_ptr<ShopInfo>& store) override;
    void genInputView();
    void genApplyUserInfoButton();
    // The saved-drivers list hands its driver back here.
    Q_INVOKABLE void updateUser(const QVariantMap& driver);
    void genSetterVases();
    void didSelectVas(PayItem* item);
    static int convertPayItemStyleFromVelmoraVas(const QString& type);
    void genInvoice();
    void didSelectInvoice(PayItem* item);
    void genVelmoraSpares();
    void didSelectSpare(PayItem* item);
    void genPayMethods();

    // Editing a field puts it near the top of the scroll view, under the hidden header.
    void keyboardToolBarDidShow(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;
    void keyboardToolbarDidHide(
        KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender) override;

    // Only a form that is not shown lets go of its view, keeping what the user chose.
    void didReceiveMemoryWarning() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillUnload() override;
    void viewDidUnload() override;

private:
    // What the sections ask of the form.
    UIViewController* sectionsScreen() override;
    KeyboardToolBarHelperDelegate* sectionsKeyboardDelegate() override;
    void stackSection(QWidget* view) override;
    void stackSectionWithInsets(QWidget* view, const UIEdgeInsets& insets) override;
    bool stackStoreRows() override;
    UIButton* stackSavedDriversRow(const UIEdgeInsets& insets) override;
    QString rentCityName() const override;
    void foldCarHeader() override;
    bool isFormPriceReadable() const override;

    void initChecker();
    void initSetter();
    void initSubmitter();
    void putStoreIDs();
    // What the checks read: the submission as updated, and the customer view's answers.
    VelmoraFormValidator::Entries formEntries() const;
    // Alerts a date that cannot be read.
    bool showOutdate(VelmoraFormValidator::Outdate outdate);
    void showValidatorAlert(const VelmoraFormValidator::Alert& alert);
    // The figure of the price's state, the deposit in place of the booked one where the
    // customer pays that first; book live only where the state books.
    void showFormPrice() override;
    // Shows the price after a move and tells or asks what the move calls for.
    void followPrice(VelmoraFormPrice::Next next);
    bool sendOrder();
    // The booked order's details, as after a success.
    void handOff(const QString& orderNo);

    VelmoraPaySetting* m_setter = nullptr;
    VelmoraCheckPrice* m_checker = nullptr;
    VelmoraSubmitter* m_submitter = nullptr;
    SubmissionOutcome* m_outcome = nullptr;
    OrderLoginGate* m_gate = nullptr;
    VelmoraFormPrice m_price;
    std::unique_ptr<VelmoraFormSections> m_sections;
};
