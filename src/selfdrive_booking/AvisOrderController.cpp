/*
 * Runs a rental order form as a chain of requests: price check, then list of extra services, then
 * submission. Each answer comes back through respondToCheck, apart from the submission's, which
 * the base class handles. The chosen services live in m_selectedVAS and their cost is part of the
 * current price, so whatever changes the choice or the list must keep the two in step. The service
 * rows are thrown away and built again from each new list that is not empty.
 */
#include "selfdrive_booking/AvisOrderController.h"

#include "core/foundation/Amount.h"
#include "core/model/MVTResult.h"
#include "core/ui/CaptionView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/AvisVASList.h"

AvisOrderController::AvisOrderController(const std::shared_ptr<OrderDetails>& details, QObject* parent)
    : ChannelOrderController(details, parent)
{
}

AvisOrderController::~AvisOrderController()
{
    // Done in this destructor because the base class holds no pointers to these models and could
    // not release them itself.
    ViewControllerExt::hideIndicator(this);
    // Nothing may answer the form while it goes.
    releaseModels({m_checkPrice, m_vases, m_submitter});
}

void AvisOrderController::viewDidLoad()
{
    ChannelOrderController::viewDidLoad();
    m_vasesview.clear();
    // Models not made yet are null and skipped; ensureModel is called for each before its first
    // use.
    adoptModels({m_checkPrice, m_vases, m_submitter});
    generateViews();
    doCheckPrice();
}

void AvisOrderController::viewDidUnload()
{
    // Released before the base class takes the view down, so no answer reaches a half-removed
    // form. m_selectedVAS is left alone, so the choices can be matched again after the next load.
    releaseModels({m_checkPrice, m_vases, m_submitter});
    m_vasesview.clear();
    ChannelOrderController::viewDidUnload();
}

QList<QWidget*> AvisOrderController::vasesview() const
{
    QList<QWidget*> views;
    // The list holds QPointers, which turn null when a row is deleted elsewhere; such rows are
    // left out.
    for (const auto& view : m_vasesview) {
        if (view)
            views.append(view);
    }
    return views;
}

void AvisOrderController::generateViews()
{
    generateStoreSection();
    generateCustomerSection();
    QSizeF content = scrollView()->contentSize();
    content.setHeight(content.height() + 20);
    scrollView()->setContentSize(content);
}

void AvisOrderController::doCheckPrice()
{
    ensureModel(m_checkPrice, kCheckPriceCode);
    // The model is used again for each check, and setCheckParams sets the stores only when both
    // exist, so old store parameters would otherwise stay in the request.
    m_checkPrice->removeAllParams();
    setCheckParams(*m_checkPrice);
    m_checkPrice->setParam(QStringLiteral("0"), QStringLiteral("did"));
    const auto quote = orderDetails()->quotationInfo();
    m_checkPrice->setParam(quote ? quote->selfDriveID() : QString(), QStringLiteral("sddi"));
    m_checkPrice->setParam(currentPrice().requestText(), QStringLiteral("p"));
    ViewControllerExt::showIndicator(this);
    m_checkPrice->load();
}

void AvisOrderController::doAvisVASList()
{
    ensureModel(m_vases, kVASListCode);
    // respondFromRequestCode took the indicator down when the check's answer came, so it goes up
    // again for this second request.
    ViewControllerExt::showIndicator(this);
    const auto quote = orderDetails()->quotationInfo();
    m_vases->loading(quote ? quote->selfDriveID() : QString(), rentStore() ? rentStore()->shopID() : QString(),
        returnStore() ? returnStore()->shopID() : QString());
}

// Matches by vasID but stores the new list's records, because generateVASView ticks a row by
// comparing pointers. With A and B chosen and a new list of A and C, the new A is kept and B is
// dropped.
void AvisOrderController::keepChoicesListed()
{
    QList<std::shared_ptr<AvisVAS>> kept;
    for (const auto& chosen : m_selectedVAS) {
        for (const auto& vas : m_vases->vasList()) {
            // An included service is never a choice of the customer's.
            if (vas->vasID() == chosen->vasID() && !vas->isChoice() && !kept.contains(vas)) {
                kept.append(vas);
                break;
            }
        }
    }
    m_selectedVAS = kept;
}

// A daily service is multiplied by the rental days through amountOf: over 3 days, a daily one at
// 30 and a single one at 50 give 90 + 50 = 140.
Amount AvisOrderController::selectedAmount() const
{
    Amount amount = Amount::fromFen(0);
    for (const auto& vas : m_selectedVAS)
        amount = amount + amountOf(vas->price(), vas->isEveryday());
    return amount;
}

void AvisOrderController::generateVASView()
{
    if (!m_vases)
        return;
    if (CaptionView* caption = addCaptionView(QStringLiteral("增值服务")))
        m_vasesview.append(caption);
    for (const auto& vas : m_vases->vasList()) {
        PayItem* item = PayItem::loadFromNib();
        if (!item)
            continue;
        const QString type = vas->type();
        // A type that is neither check nor select, unknown ones included, gets the input style.
        item->setStyle(type == QLatin1String("check") ? PayItem::StyleCheck
                : type == QLatin1String("select")     ? PayItem::StyleFields
                                                      : PayItem::StyleInput);
        item->setTitle(vas->title());
        item->setPrice(vas->price());
        item->setCurrency(QStringLiteral("￥"));
        item->setUnits(vas->isEveryday() ? QStringLiteral("天") : QStringLiteral("次"));
        item->setDetail(1);
        item->setDetailMes(vas->detail());
        // An included service is shown ticked and locked. Both button states get the same image,
        // so its look does not depend on the selected state.
        if (vas->isChoice()) {
            item->setCheck(true);
            if (UIButton* check = item->btnCheck()) {
                check->setImage(ImageLibrary::imageNamed(QStringLiteral("check_defalut.png")), UIControlStateNormal);
                check->setImage(ImageLibrary::imageNamed(QStringLiteral("check_defalut.png")), UIControlStateSelected);
                check->setEnabled(false);
            }
            if (UIControl* tap = item->ControlClick())
                tap->setEnabled(false);
        }
        item->setOwner(this);
        item->setSelector([this](PayItem* row) { didChooseVAS(row); });
        item->setModel(vas.get());
        ViewExt::setX(item, 10);
        // Rows are new each time, so the tick is restored from m_selectedVAS, which must already
        // hold this list's records.
        if (!vas->isChoice())
            item->setCheck(m_selectedVAS.contains(vas));
        fillInScrollView(item);
        m_vasesview.append(item);
    }
}

void AvisOrderController::didChooseVAS(PayItem* item)
{
    const auto vas = m_vases ? serviceOfItem(m_vases->vasList(), item) : nullptr;
    if (!vas || vas->isChoice())
        return;
    // A row that needs text cannot be chosen while it is blank, so its tick is taken back before
    // chooseService gets the row.
    if ((item->style() == PayItem::StyleInput || item->style() == PayItem::StyleFields)
        && item->text().trimmed().isEmpty())
        item->setCheck(false);
    chooseService(item, vas, m_selectedVAS);
}

bool AvisOrderController::validateForm()
{
    return inputView() && inputView()->verify();
}

void AvisOrderController::submitForm()
{
    if (!isPriceReadable())
        return;
    ensureModel(m_submitter, kSubmitCode);
    if (isBusy())
        return;
    // Stays below the busy check so that the parameters of a submission under way are not changed.
    // Each chosen service adds its own key: vasID 12 is sent as vas_12 with value 1.
    m_submitter->removeAllParams();
    setOrderParams(*m_submitter);
    m_submitter->setParam(QStringLiteral("0"), QStringLiteral("did"));
    for (const auto& vas : m_selectedVAS)
        m_submitter->setParam(QStringLiteral("1"), QStringLiteral("vas_") + vas->vasID());
    m_submitter->setParam(currentPrice().requestText(), QStringLiteral("p"));
    loadSubmission(m_submitter);
}

void AvisOrderController::respondToCheck(int requestCode, int resultCode)
{
    switch (requestCode) {
    case kCheckPriceCode:
        if (resultCode == MVTResult::Success) {
            doAvisVASList();
            // The check knows no services: the chosen ones come on top of its price.
            if (m_checkPrice->hasPrice())
                setCurrentPrice(m_checkPrice->price() + selectedAmount());
            if (!isPriceReadable()) {
                alertUnreadablePrice(kCheckRetryTag);
                return;
            }
            // In fen: 299.9 is not another price than 299.9.
            if (m_checkPrice->price() != m_checkPrice->correct() && !m_checkPrice->message().isEmpty())
                alertShowMessage(m_checkPrice->message());
        } else if (resultCode == MVTResult::Refused) {
            alertShowMessage(m_checkPrice->message());
        } else {
            alertShowRetry(m_checkPrice, kCheckRetryTag);
        }
        return;
    case kVASListCode:
        if (resultCode == MVTResult::Success) {
            if (m_vases->count() < 1)
                return;
            // Must be read before keepChoicesListed replaces the records and their prices. With a
            // price of 500 that holds 140 of services, of which 90 remain, the new price is 500 -
            // 140 + 90 = 450.
            const Amount before = selectedAmount();
            keepChoicesListed();
            setCurrentPrice(currentPrice() - before + selectedAmount());
            // Copied to plain pointers first, since the loop below still needs them after
            // m_vasesview is cleared.
            const QList<QWidget*> old = vasesview();
            willRemoveScrollSubview(old);
            m_vasesview.clear();
            // Out of the form nothing holds the old section; later, as a row may be answering.
            for (QWidget* view : old)
                view->deleteLater();
            generateVASView();
        } else if (resultCode == MVTResult::Refused) {
            alertShowMessage(m_vases->message());
        } else {
            // Carries the check's tag, so a retry starts again from the price check, whose success
            // asks for the list anew.
            alertShowRetry(m_vases, kCheckRetryTag);
        }
        return;
    default:
        return;
    }
}

void AvisOrderController::retryForTag(int tag)
{
    if (tag == kCheckRetryTag)
        retryCheck(m_checkPrice);
}

// Null until submitForm has run for the first time.
ChannelSubmitter* AvisOrderController::channelSubmitter() const
{
    return m_submitter;
}
