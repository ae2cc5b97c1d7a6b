/*
 * Builds the look-up form and shows the matches of an answer in the table below it. A query leaves
 * through the delegate, from the button or the keyboard's return key alike, and its answer comes
 * back through one of the two list setters, which both turn it into OrderRow items for showRows.
 * m_isSelect holds the chosen kind, and the boxes and the instruction follow it through Select.
 * The widgets exist only after generateSubViews, so most methods check their pointers and can be
 * called earlier.
 */
#include "orders/OrderQueryView.h"

#include "core/model/MVTResult.h"
#include "core/ui/InterfaceParts.h"
#include "orders/OrderRowOpener.h"
#include "orders/models/DaijiaOrderList.h"
#include "orders/models/OrderWList.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kDomesticInstruction = QStringLiteral("请输入订单号或预定时填写的手机号查询");
const QString kInternationalInstruction = QStringLiteral("请输入订单号或预定时填写的手机号,邮箱查询");
constexpr double kButtonCap = 18;

UIButton* tickBox(QWidget* parent, const QRectF& frame, QObject* owner, std::function<void(UIButton*)> action)
{
    auto* box = new UIButton(parent);
    ViewExt::setFrame(box, frame);
    // The empty box is the background and the tick is the image of the selected state, so
    // setSelected alone changes how the box looks.
    box->setBackgroundImage(
        ImageLibrary::imageNamed(QStringLiteral("checkbox_term_unactived.png")), UIControlStateNormal);
    box->setImage(ImageLibrary::imageNamed(QStringLiteral("checkbox_term_actived.png")), UIControlStateSelected);
    // The box does not select itself on a tap: the action does, since ticking one box must also
    // clear the other.
    box->addTarget(
        owner, [box, action](UIControl*) { action(box); }, UIControl::TouchUpInside);
    return box;
}
} // namespace

OrderQueryView::OrderQueryView(UINavigationController* navigationController, QWidget* parent)
    : QWidget(parent)
    , m_navigationController(navigationController)
{
    ViewExt::setFrame(this, QRectF(0, 0, 320, 436));
    // Set here, before there is a table view, hence the check inside. Deselecting keeps the tapped
    // row from staying highlighted when the user returns from the details.
    m_table.setTapped([this](const OrderRow& row, const IndexPath& indexPath) {
        OrderRowOpener::open(m_navigationController, row);
        if (m_tableView)
            m_tableView->deselectRowAtIndexPath(indexPath, true);
    });
}

void OrderQueryView::generateSubViews()
{
    // First, so that everything else lies over it: a tap beside the form hides the keyboard.
    m_backgroundBtn = InterfaceParts::button(this, QRectF(0, 0, 320, 436), this, [this] { backBtnPressed(); });

    m_tableView = new UITableView(UITableView::StylePlain, this);
    ViewExt::setFrame(m_tableView, QRectF(0, 150, 320, DeviceInfo::isTallScreen() ? 370 : 290));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableView::SeparatorStyleNone);
    // The member m_table answers both for the rows and for the taps, so showRows has only to
    // change its contents and reload.
    m_tableView->setDataSource(&m_table);
    m_tableView->setDelegate(&m_table);

    m_orderLabel = InterfaceParts::label(this, QRectF(10, 20, 300, 20), UIFont::boldSystemFontOfSize(14), Qt::red,
        UITextAlignmentLeft, kDomesticInstruction);

    // This white box only draws the frame; the text field is a borderless sibling laid over it,
    // inset by 5 at the left and the top.
    auto* box = new QWidget(this);
    ViewExt::setFrame(box, QRectF(10, 45, 300, 40));
    ViewExt::setBackgroundColor(box, Qt::white);
    ViewExt::stroke(box);

    m_orderTextField = new UITextField(this);
    ViewExt::setFrame(m_orderTextField, QRectF(15, 50, 295, 30));
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPixelSize(15);
    m_orderTextField->setFont(font);
    m_orderTextField->setBorderStyle(UITextField::BorderStyleNone);
    m_orderTextField->setTextColor(Qt::black);
    m_orderTextField->setDelegate(this);
    // The return key searches: it ends in textFieldShouldReturn, which runs the same query as the
    // button.
    m_orderTextField->setReturnKeyType(UIReturnKeySearch);
    m_orderTextField->setClearButtonWhileEditing(true);

    m_selfSelBtn
        = tickBox(this, QRectF(10, 106, 27, 27), this, [this](UIButton* sender) { selfSelBtnPressed(sender); });
    InterfaceParts::label(this, QRectF(35, 110, 100, 20), UIFont::boldSystemFontOfSize(15), Qt::darkGray,
        UITextAlignmentLeft, QStringLiteral("国内租车"));
    m_selWbtn = tickBox(this, QRectF(110, 106, 27, 27), this, [this](UIButton* sender) { selWbtnPressed(sender); });
    InterfaceParts::label(this, QRectF(135, 110, 100, 20), UIFont::boldSystemFontOfSize(15), Qt::darkGray,
        UITextAlignmentLeft, QStringLiteral("国际租车"));

    const QString normal = QStringLiteral("Home_SearchBtn.png");
    const UIEdgeInsets caps = UIEdgeInsets::stretchableCaps(
        ImageLibrary::imageNamed(normal).deviceIndependentSize(), kButtonCap, kButtonCap);
    m_queryBtn = InterfaceParts::button(
        this, QRectF(230, 100, 80, 35), this, [this] { queryBtnPressed(); }, normal,
        QStringLiteral("Home_SearchBtnClick.png"), caps);
    m_queryBtn->setTitle(QStringLiteral("查 询"), UIControlStateNormal);
    m_queryBtn->setTitleColor(Qt::white, UIControlStateNormal);
    m_queryBtn->setFont(UIFont::boldSystemFontOfSize(16));

    // Comes last because it needs both boxes and the label. It makes a kind set earlier with
    // setIsSelect visible, as that setter only stores the number.
    Select(m_isSelect);
}

void OrderQueryView::Select(int kind)
{
    if (kind == kInternational)
        tick(m_selWbtn, m_selfSelBtn, kInternational, kInternationalInstruction);
    else if (kind == kDomestic)
        tick(m_selfSelBtn, m_selWbtn, kDomestic, kDomesticInstruction);
}

void OrderQueryView::tick(UIButton* pressed, UIButton* other, int kind, const QString& instruction)
{
    // One box is always ticked: pressing the ticked one leaves it so.
    if (pressed)
        pressed->setSelected(true);
    if (other)
        other->setSelected(false);
    // Stored even while the widgets do not exist yet; generateSubViews then applies it.
    m_isSelect = kind;
    if (m_orderLabel)
        m_orderLabel->setText(instruction);
}

void OrderQueryView::selfSelBtnPressed(QObject* sender)
{
    Q_UNUSED(sender);
    Select(kDomestic);
}

void OrderQueryView::selWbtnPressed(QObject* sender)
{
    Q_UNUSED(sender);
    Select(kInternational);
}

void OrderQueryView::queryBtnPressed()
{
    // The keyboard goes away first, whether a query or the alert about the missing text follows.
    backBtnPressed();
    const QString text = m_orderTextField ? m_orderTextField->text() : QString();
    // Only a wholly empty text is refused. The text is not trimmed, so a single space is passed on
    // as typed.
    if (text.isEmpty()) {
        showMsg(QStringLiteral("请填写信息"));
        return;
    }
    // The delegate is held weakly: with none set, or once it is gone, the query ends here without
    // a message.
    if (MyOrderViewDelegate* delegate = m_myOrderDelegate.get())
        delegate->querySucess(text);
}

void OrderQueryView::backBtnPressed()
{
    if (m_orderTextField)
        m_orderTextField->resignFirstResponder();
}

bool OrderQueryView::textFieldShouldReturn(UITextField* textField)
{
    Q_UNUSED(textField);
    queryBtnPressed();
    return true;
}

void OrderQueryView::setCurrentOrderList(const DaijiaOrderList& list)
{
    showRows(OrderRow::rowsOf(list), list.resultCode());
}

void OrderQueryView::setCurrentWOrderList(const OrderWList& list)
{
    showRows(OrderRow::rowsOf(list), list.resultCode());
}

void OrderQueryView::showRows(QList<OrderRow> rows, int resultCode)
{
    m_table.clear();
    // Counted before the rows are moved into the table, since the moved-from list can no longer be
    // relied on. For the same reason the single match below is read from m_table.
    const int count = static_cast<int>(rows.size());
    m_table.setRows(std::move(rows));
    if (m_tableView) {
        // Lines are drawn only when there are rows; a plain table would otherwise rule its empty
        // area as well.
        m_tableView->setSeparatorStyle(
            count > 0 ? UITableView::SeparatorStyleSingleLine : UITableView::SeparatorStyleNone);
        m_tableView->reloadData();
    }
    if (count == 0) {
        // Only an answer can say there is none; the screen tells a refusal or a failure.
        if (resultCode == MVTResult::Success)
            showMsg(QStringLiteral("没有找到该订单"));
        return;
    }
    // One match opens here, once per answer: a redraw of its cell or a return from its
    // details never opens it again.
    if (count == 1)
        OrderRowOpener::open(m_navigationController, m_table.rows().constFirst());
}

// The alert has no delegate because its one button only closes it.
void OrderQueryView::showMsg(const QString& text)
{
    (new UIAlertView(QString(), text, nullptr, QStringLiteral("好")))->show();
}
