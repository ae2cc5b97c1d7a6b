/*
 * Edits one saved driver in a scrolling form and sends the result as a map of short keys.
 * viewDidLoad() builds the form and fills it if a record was set beforehand; m_userId then decides
 * whether save() changes that record or adds one. Deletion takes the same path through save(), and
 * both answers arrive in respondFromRequestCode().
 */
#include "account/AddUserCarMessageController.h"

#include "account/AccountLook.h"
#include "account/PaperEntry.h"
#include "account/models/AccountModel.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

AddUserCarMessageController::AddUserCarMessageController(QObject* parent)
    : UIViewController(parent)
{
    const QString name = QString::fromLatin1(kNibName);
    if (!NibRegistry::hasNib(name))
        NibRegistry::registerNib(name, &AddUserCarMessageController::buildFile);
}

QList<QObject*> AddUserCarMessageController::buildFile(QObject* owner)
{
    QWidget* page = AccountLook::page();
    auto* scroll = new UIScrollView(page);
    ViewExt::setFrame(scroll, QRectF(0, 0, 320, 416));
    scroll->setContentSize(QSizeF(320, 0));
    if (auto* screen = qobject_cast<AddUserCarMessageController*>(owner))
        screen->setScrollView(scroll);
    return {page};
}

void AddUserCarMessageController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    ViewControllerExt::setTitle(this, QStringLiteral("新增提车人信息"));
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("保存"), [this] { save(); });
    ViewControllerExt::navBackButton(this);
    // The form has to exist before either branch below, as both write to it.
    genInputView();
    if (!m_driverInfo.isEmpty()) {
        inpushMessage(m_driverInfo);
    } else {
        // A new driver has nothing to delete, and the id 0 makes save() leave "id" out.
        m_input->deleteBtn->setHidden(true);
        m_userId = 0;
    }
}

void AddUserCarMessageController::genInputView()
{
    m_input = UserCarVelmoraOrder_Input::initNeedCreditCardOutdate();
    ViewExt::setY(m_input, 10);
    m_input->setTarget(this);
    m_input->setSelDelete([this] { onDelete(); });
    m_input->setKeyboardHelperDelegate(this);
    fillInScrollView(m_input);
}

void AddUserCarMessageController::fillInScrollView(QWidget* piece)
{
    if (!m_scrollView)
        return;
    // A piece goes 10 points under the content so far, plus the offset it came with. The form
    // comes with y = 10 and finds a height of 0, so it lands at 20, and the content then ends at
    // its bottom edge.
    ViewExt::setY(piece, ViewExt::y(piece) + m_scrollView->contentSize().height() + 10);
    ViewExt::addSubview(m_scrollView->contentView(), piece);
    m_scrollView->setContentSize(QSizeF(m_scrollView->contentSize().width(), ViewExt::maxY(piece)));
}

// Fills the form from a stored record, whose short keys are the ones save() sends back. The dates
// become button titles, and save() reads them from there.
void AddUserCarMessageController::inpushMessage(const QVariantMap& record)
{
    const auto text
        = [&record](const char* key) { return DictionaryExt::stringForKey(record, QString::fromLatin1(key)); };
    m_userId = DictionaryExt::intForKey(record, QStringLiteral("id"));
    m_input->txfName->setText(text("rn"));
    m_input->setSex(DictionaryExt::intForKey(record, QStringLiteral("ge")) == 1);
    m_input->setPointIDKind(PaperEntry::kindPosition(text("pt")));
    m_input->txfIDNumber->setText(text("pn"));
    m_input->txfDriversLicense->setText(text("dn"));
    m_input->txfPhone->setText(text("m"));
    m_input->txfEmail->setText(text("e"));
    m_input->btnIDOutdate->setTitle(PaperEntry::titleOfStoredDate(text("ptm")), UIControlStateNormal);
    m_input->btnDriversLicenseOutdate->setTitle(PaperEntry::titleOfStoredDate(text("dt")), UIControlStateNormal);
    m_input->btnCreditCardOutdate->setTitle(PaperEntry::titleOfStoredMonth(text("cct")), UIControlStateNormal);
    m_input->btnIsDefault->setSelected(DictionaryExt::intForKey(record, QStringLiteral("s")) == 1);
    ViewControllerExt::setTitle(this, QStringLiteral("提车人信息"));
    m_input->deleteBtn->setHidden(false);
}

// Sends either a deletion or the whole form, told apart by m_isDelete. A deletion carries just the
// id and "del" and skips the checks of the fields.
void AddUserCarMessageController::save()
{
    QVariantMap pairs;
    if (m_userId != 0)
        pairs.insert(QStringLiteral("id"), QString::number(m_userId));
    if (m_isDelete) {
        pairs.insert(QStringLiteral("del"), QStringLiteral("del"));
        // Cleared before the request goes out, so that after a refused deletion the next save is
        // an ordinary one.
        m_isDelete = false;
    } else {
        const std::pair<UITextField*, const char*> checks[] = {
            {m_input->txfName, "请填写用户名"}, {m_input->txfPhone, "请填写号码"}, {m_input->txfEmail, "请填写邮箱"}};
        // Checked in the order name, phone, email; the first empty one raises its alert and
        // returns before the indicator starts or a request is made.
        for (const auto& [field, text] : checks) {
            if (field->text().isEmpty()) {
                alert(QString::fromUtf8(text));
                return;
            }
        }
        // Empty values are left out of the request. "ge" and "s" are always in it, as their off
        // value is "0" and not empty.
        const auto put = [&pairs](const char* key, const QString& value) {
            if (!value.isEmpty())
                pairs.insert(QString::fromLatin1(key), value);
        };
        put("rn", m_input->txfName->text());
        put("ge", m_input->btnMale->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
        put("pt", m_input->obtainIDKind());
        put("pn", m_input->txfIDNumber->text());
        put("ptm", PaperEntry::sentOfTitle(m_input->btnIDOutdate->titleForState(UIControlStateNormal)));
        put("dn", m_input->txfDriversLicense->text());
        put("dt", PaperEntry::sentOfTitle(m_input->btnDriversLicenseOutdate->titleForState(UIControlStateNormal)));
        put("m", m_input->txfPhone->text());
        put("e", m_input->txfEmail->text());
        put("cct", PaperEntry::sentOfTitle(m_input->btnCreditCardOutdate->titleForState(UIControlStateNormal)));
        put("s", m_input->btnIsDefault->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    IndicatorView::startSharedInView(view(), QStringLiteral("正在保存，请稍候..."));
    m_userDrivModel.renew(this)->load(pairs);
}

void AddUserCarMessageController::onDelete()
{
    m_isDelete = true;
    save();
}

void AddUserCarMessageController::alert(const QString& text)
{
    ViewControllerExt::alertTitle(this, QStringLiteral("保存失败"), text);
}

// Answers both saving and deleting. A refusal keeps the editor open with its entries, so the user
// can try again.
void AddUserCarMessageController::respondFromRequestCode(int requestCode, int resultCode, MVTModel* data)
{
    Q_UNUSED(requestCode);
    IndicatorView::stopShared();
    if (resultCode != MVTResult::Success) {
        alert(AccountModel::failureTextOf(data));
        return;
    }
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void AddUserCarMessageController::keyboardToolBarDidShow(
    KeyboardToolbarHelper* helper, KeyboardToolbar* bar, double height, UITextInput* sender)
{
    Q_UNUSED(helper);
    Q_UNUSED(bar);
    Q_UNUSED(height);
    if (!m_scrollView || !sender)
        return;
    // Measured in the content view, so nesting inside the form does not matter: a field whose top
    // is at 300 scrolls to 280 and shows 20 points below the edge.
    const qreal top = sender->mapTo(m_scrollView->contentView(), QPoint(0, 0)).y();
    m_scrollView->setContentOffset(QPointF(0, top - kFieldMargin), true);
}

void AddUserCarMessageController::keyboardToolbarDidHide(KeyboardToolbarHelper*, KeyboardToolbar*, double, UITextInput*)
{
    // The offset set for a field may lie past the end of the content; this brings it back into
    // range.
    ScrollViewExt::keepOffsetWithinContent(m_scrollView, true);
}

void AddUserCarMessageController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    if (m_scrollView)
        ViewExt::setFrame(m_scrollView, ViewExt::bounds(view()));
}
