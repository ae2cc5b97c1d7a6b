/*
 * Stacks the card form and the CVC explanation in a scrolling page and checks the card data. The
 * content height is a running sum: it starts at 0, each added part contributes its height, and
 * later folding of the explanation corrects it by the difference. The card form has to be added
 * first, because the explanation is placed by its height.
 */
#include "overseas/OrderWStepView3.h"

#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"

OrderWStepView3::OrderWStepView3(const QString& site, QWidget* parent)
    : OrderWStepView(parent)
    , m_aSite(site)
{
    setContentSize(QSizeF(ViewExt::width(this), 0));
    addCreditCardInfoView();
    addCVCIntroView();
}

void OrderWStepView3::growContent(qreal by)
{
    setContentSize(QSizeF(contentSize().width(), contentSize().height() + by));
}

void OrderWStepView3::addCreditCardInfoView()
{
    OrderWStepView3_CreditCardInfo* form = OrderWStepView3_CreditCardInfo::creditCardInfoView();
    if (!form)
        return;
    m_creditCardInfoView = form;
    if (m_aSite == QLatin1String("ha")) {
        for (QWidget* view : {form->form1View.data(), form->line0.data()}) {
            if (view)
                view->hide();
        }
        // Each view moves up by its own amount, less the further down it is, so the freed room is
        // spread over the rows. The name moves by 30 and the number by 19, which widens the space
        // between them by 11.
        const struct {
            QWidget* view;
            qreal by;
        } moves[] = {{form->cardName, 30}, {form->cardholderTF, 30}, {form->line1, 23}, {form->cardNo, 19},
            {form->cardNoTF, 19}, {form->line2, 9}, {form->expiry, 8}, {form->form2View, 7}, {form->line3, 6},
            {form->lbCvc, 4}, {form->cvcTF, 4}};
        for (const auto& move : moves) {
            if (move.view)
                ViewExt::setY(move.view, ViewExt::y(move.view) - move.by);
        }
    } else {
        for (QWidget* view : {static_cast<QWidget*>(form->cardImg), static_cast<QWidget*>(form->cardImg1)}) {
            if (view)
                view->hide();
        }
    }
    ViewExt::addSubview(contentView(), form);
    growContent(form->obtainViewHeight());
}

void OrderWStepView3::addCVCIntroView()
{
    auto* intro = new OrderWStepView3_CVCIntro;
    m_cvcIntroView = intro;
    // Flag and delegate are set before the block can be folded, so didViewResizeWithFlag
    // recognises its first report.
    intro->setFlag(kCVCIntroFlag);
    intro->setViewResizeDelegate(this);
    ViewExt::addSubview(contentView(), intro);
    growContent(intro->obtainViewHeight());
    // Without a card form the explanation stays at the top.
    if (m_creditCardInfoView)
        ViewExt::setY(intro, ViewExt::y(intro) + ViewExt::height(m_creditCardInfoView));
}

void OrderWStepView3::handKeyboardToolbarHelper(KeyboardToolbarHelper* helper)
{
    if (m_creditCardInfoView)
        m_creditCardInfoView->setKeyboardToolbarHelper(helper);
}

bool OrderWStepView3::validateInfosAndWarning()
{
    endEditing();
    // Without a form the check fails with no alert; this also ensures that creditCardInfo() is not
    // null below.
    if (!m_creditCardInfoView)
        return false;
    if (m_creditCardInfoView->validateInfos())
        return true;
    (new UIAlertView(QString(), creditCardInfo()->message(), nullptr, QStringLiteral("好")))->show();
    return false;
}

CreditCardInfo* OrderWStepView3::creditCardInfo() const
{
    return m_creditCardInfoView ? m_creditCardInfoView->creditCardInfo() : nullptr;
}

// Folding from 155 to 35 gives -120, so the page shrinks by that much. Other flags are ignored.
void OrderWStepView3::didViewResizeWithFlag(int flag, const QSizeF& fromSize, const QSizeF& toSize)
{
    if (flag == kCVCIntroFlag)
        growContent(toSize.height() - fromSize.height());
}

void OrderWStepView3::keyboardToolBarDidShow(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput* sender)
{
    const QWidget* holder = sender ? sender->parentWidget() : nullptr;
    // Adds the positions of the field and its direct parent and stops 35 above: a field at 20 in a
    // parent at 100 gives 85.
    const qreal y = (sender ? ViewExt::y(sender) : 0) + (holder ? ViewExt::y(holder) : 0) - 35;
    setContentOffset(QPointF(0, y));
}

// Returns to the top, not to the place scrolled to before typing.
void OrderWStepView3::keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*)
{
    setContentOffset(QPointF(0, 0));
}
