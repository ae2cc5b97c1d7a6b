/*
 * Builds and drives a chooser of three stacked button rows, where a button's tag doubles as the
 * stored selection code. Selections and row permissions are plain members that can be set before
 * the view exists; view() loads the interface, which hands its widgets back through setOutlets,
 * and then replays that state onto them. Taps reach the same setters as calls from code. Showing
 * or hiding a row goes through resizeStep, which adjusts the height, restacks the rows and reports
 * the resize.
 */
#include "selfdrive_booking/VelmoraPayMethods.h"

#include "core/foundation/Amount.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/ChooserResize.h"

namespace
{
const QString kVelmoraPayMethodsNibName = QStringLiteral("VelmoraPayMethods");
constexpr int kVelmoraPayMethodsRowHeight = 44;
constexpr int kWidth = 300;

// Two titles give (300 - 10) / 2 = 145, so the buttons start at 5 and 150 and are 140 wide. The
// titles must not be empty, as their count is the divisor.
QWidget* row(QWidget* view, int y, const QStringList& titles, QList<UIButton*>& buttons)
{
    auto* container = new QWidget(view);
    container->setGeometry(0, y, kWidth, kVelmoraPayMethodsRowHeight);
    ViewExt::setBackgroundColor(container, Qt::white);
    const int width = (kWidth - 10) / static_cast<int>(titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new UIButton(container);
        button->setGeometry(5 + i * width, 5, width - 5, kVelmoraPayMethodsRowHeight - 10);
        button->setTitle(titles[i], UIControlStateNormal);
        button->setTitleColor(QColor(80, 80, 80), UIControlStateNormal);
        button->setTitleColor(QColor(255, 128, 0), UIControlStateSelected);
        button->setTitleColor(QColor(190, 190, 190), UIControlStateDisabled);
        // Tags count from 1 in title order, so reordering the titles changes which code a button
        // selects.
        ViewExt::setTag(button, i + 1);
        buttons.append(button);
    }
    return container;
}

QList<QObject*> velmoraPayMethodsBuild(QObject* owner)
{
    auto* view = new QWidget;
    view->resize(kWidth, 3 * kVelmoraPayMethodsRowHeight);
    QList<UIButton*> methods;
    QList<UIButton*> submethods;
    QList<UIButton*> channels;
    QWidget* method = row(view, 0, {QStringLiteral("到店支付"), QStringLiteral("在线支付")}, methods);
    QWidget* submethod
        = row(view, kVelmoraPayMethodsRowHeight, {QStringLiteral("全额支付"), QStringLiteral("支付订金")}, submethods);
    QWidget* channel = row(view, 2 * kVelmoraPayMethodsRowHeight,
        {QStringLiteral("支付宝客户端"), QStringLiteral("支付宝网页"), QStringLiteral("银行卡")}, channels);
    // The chooser's m_view is still null here, since view() assigns it only after the load
    // returns; this just stores the outlets and resizes nothing.
    if (auto* chooser = qobject_cast<VelmoraPayMethods*>(owner))
        chooser->setOutlets(method, submethod, channel, methods, submethods, channels);
    return {view};
}
} // namespace

VelmoraPayMethods::VelmoraPayMethods(QObject* parent)
    : QObject(parent)
{
    if (!NibRegistry::hasNib(kVelmoraPayMethodsNibName))
        NibRegistry::registerNib(kVelmoraPayMethodsNibName, velmoraPayMethodsBuild);
}

VelmoraPayMethods::~VelmoraPayMethods()
{
    // The view is built without a parent, so destroying the chooser would not take it along.
    releaseMemory();
}

QWidget* VelmoraPayMethods::view()
{
    if (m_view)
        return m_view;
    // Assigned before the setters below run, because resizeStep does nothing while m_view is null.
    m_view = qobject_cast<QWidget*>(NibRegistry::firstObject(kVelmoraPayMethodsNibName, this));
    if (!m_view)
        return nullptr;
    // The rows start shown; the stored state decides again what stays.
    setMethodContainerVisable(m_methodContainerVisable);
    setSubmethodContainerVisable(m_submethodContainerVisable);
    setChannelContainerVisable(m_channelContainerVisable);
    // Has to follow the permissions, as showing a permitted row would undo the hiding done here.
    // With method 1 stored and all rows permitted, the height goes from 132 to 44.
    setSelectedMethod(m_selectedMethod);
    setSelectedSubmethod(m_selectedSubmethod);
    setSelectedChannel(m_selectedChannel);
    setSubscription(m_subscription);
    return m_view;
}

void VelmoraPayMethods::setOutlets(QWidget* methodContainer, QWidget* submethodContainer, QWidget* channelContainer,
    const QList<UIButton*>& methodItems, const QList<UIButton*>& submethodItems, const QList<UIButton*>& channelItems)
{
    m_methodContainer = methodContainer;
    m_submethodContainer = submethodContainer;
    m_channelContainer = channelContainer;
    // Refills one list with guarded pointers and ties each button's tap to its row's select
    // method, passing the button so that its tag can be read.
    const auto keep = [this](const QList<UIButton*>& buttons, QList<QPointer<UIButton>>& into,
                          void (VelmoraPayMethods::*action)(UIButton*)) {
        into.clear();
        for (UIButton* button : buttons) {
            into.append(button);
            button->addTarget(
                this, [this, button, action](UIControl*) { (this->*action)(button); }, UIControl::TouchUpInside);
        }
    };
    keep(methodItems, m_methodItems, &VelmoraPayMethods::selectMethod);
    keep(submethodItems, m_submethodItems, &VelmoraPayMethods::selectSubmethod);
    keep(channelItems, m_channelItems, &VelmoraPayMethods::selectChannel);
}

// A QPointer turns null once its button is deleted, so callers can use the result without
// checking.
QList<UIButton*> VelmoraPayMethods::living(const QList<QPointer<UIButton>>& buttons)
{
    QList<UIButton*> result;
    for (const auto& button : buttons) {
        if (button)
            result.append(button);
    }
    return result;
}

void VelmoraPayMethods::selectAmong(const QList<QPointer<UIButton>>& buttons, unsigned tag)
{
    for (UIButton* button : living(buttons))
        button->setSelected(ViewExt::tag(button) == static_cast<int>(tag));
}

// The code is stored even when no button carries it, but rows react only to a matching button. The
// permission flags are read and never changed here, so going from 2 to 1 and back shows the same
// rows again.
void VelmoraPayMethods::setSelectedMethod(unsigned method)
{
    m_selectedMethod = method;
    for (UIButton* button : living(m_methodItems)) {
        const bool selected = ViewExt::tag(button) == static_cast<int>(method);
        button->setSelected(selected);
        if (!selected)
            continue;
        QList<QWidget*> rows;
        if (m_submethodContainerVisable && m_submethodContainer)
            rows.append(m_submethodContainer);
        if (m_channelContainerVisable && m_channelContainer)
            rows.append(m_channelContainer);
        if (rows.isEmpty())
            continue;
        if (method == 2)
            showViews(rows);
        else
            hideViews(rows);
    }
}

// The callback needs a living button with this tag: it stays silent before the view is loaded, and
// fires for the stored choice when view() replays it.
void VelmoraPayMethods::setSelectedSubmethod(unsigned submethod)
{
    m_selectedSubmethod = submethod;
    for (UIButton* button : living(m_submethodItems)) {
        const bool selected = ViewExt::tag(button) == static_cast<int>(submethod);
        button->setSelected(selected);
        if (selected && m_didSelectSubmethod)
            m_didSelectSubmethod(submethod);
    }
}

void VelmoraPayMethods::setSelectedChannel(unsigned channel)
{
    m_selectedChannel = channel;
    selectAmong(m_channelItems, channel);
}

// Before the view is loaded the row is null, so the permission setters only record their flag for
// view() to apply.
void VelmoraPayMethods::setRowVisable(QWidget* row, bool visable)
{
    if (!row)
        return;
    if (visable)
        showViews({row});
    else
        hideViews({row});
}

void VelmoraPayMethods::setMethodContainerVisable(bool visable)
{
    m_methodContainerVisable = visable;
    setRowVisable(m_methodContainer, visable);
}

void VelmoraPayMethods::setSubmethodContainerVisable(bool visable)
{
    m_submethodContainerVisable = visable;
    setRowVisable(m_submethodContainer, visable);
}

void VelmoraPayMethods::setChannelContainerVisable(bool visable)
{
    m_channelContainerVisable = visable;
    setRowVisable(m_channelContainer, visable);
}

void VelmoraPayMethods::selectMethod(UIButton* sender)
{
    if (sender && !sender->isSelected())
        setSelectedMethod(static_cast<unsigned>(ViewExt::tag(sender)));
}

void VelmoraPayMethods::selectSubmethod(UIButton* sender)
{
    // Dropping a tap on the selected button keeps the callback from firing again for the same
    // part.
    if (sender && !sender->isSelected())
        setSelectedSubmethod(static_cast<unsigned>(ViewExt::tag(sender)));
}

void VelmoraPayMethods::selectChannel(UIButton* sender)
{
    if (sender && !sender->isSelected())
        setSelectedChannel(static_cast<unsigned>(ViewExt::tag(sender)));
}

// Works on existing buttons only, so the view has to be loaded first.
void VelmoraPayMethods::disableSubmethod(int tag)
{
    for (UIButton* button : living(m_submethodItems)) {
        if (ViewExt::tag(button) == tag)
            button->setEnabled(false);
    }
}

void VelmoraPayMethods::setSubscription(const Amount& amount)
{
    // Stored before the checks, so a deposit set without a view still reaches the button when
    // view() loads it.
    m_subscription = amount;
    const QList<UIButton*> buttons = living(m_submethodItems);
    // An unreadable deposit leaves the title; the form shows the price as unconfirmed.
    if (!amount.isPrice() || buttons.isEmpty())
        return;
    // Relies on the builder putting the deposit title last in its row.
    buttons.last()->setTitle(QStringLiteral("支付订金%1元").arg(amount.figure()), UIControlStateNormal);
}

// The part counts only for online payment: method 2 gives "0" with part 1 and "1" with any other
// part, while method 1 gives "2" whatever the part is.
QString VelmoraPayMethods::payMethodForVelmoraSubmitter() const
{
    if (m_selectedMethod == 1)
        return QStringLiteral("2");
    if (m_selectedMethod == 2)
        return m_selectedSubmethod == 1 ? QStringLiteral("0") : QStringLiteral("1");
    return QString("");
}

QString VelmoraPayMethods::payChannelForVelmoraSubmitter() const
{
    // The order's code differs from the button's tag: tag 1 becomes "4" and tag 3 becomes "1".
    switch (m_selectedChannel) {
    case 1:
        return QStringLiteral("4");
    case 2:
        return QStringLiteral("2");
    case 3:
        return QStringLiteral("1");
    default:
        return QString("");
    }
}

void VelmoraPayMethods::showViews(const QList<QWidget*>& rows)
{
    resizeStep(rows, true);
}

void VelmoraPayMethods::hideViews(const QList<QWidget*>& rows)
{
    resizeStep(rows, false);
}

void VelmoraPayMethods::resizeStep(const QList<QWidget*>& rows, bool show)
{
    if (!m_view)
        return;
    int height = m_view->height();
    for (QWidget* row : rows) {
        // Alpha 0 marks a hidden row. One already in the wanted state is skipped, so its height is
        // not added or subtracted twice.
        if (!row || (ViewExt::alpha(row) == 0) != show)
            continue;
        for (QWidget* subview : ViewExt::subviews(row))
            ViewExt::setAlpha(subview, show ? 1 : 0);
        ViewExt::setAlpha(row, show ? 1 : 0);
        height += show ? row->height() : -row->height();
    }
    m_view->resize(m_view->width(), height);
    layoutRows();
    // Comes after the view and rows have their new geometry, and runs even when no row changed.
    ChooserResize::report(m_view, m_animated, m_willResizeView, m_didResizedView);
}

// A hidden row is moved too but takes up no height: with only the middle row hidden, the tops are
// 0, 44 and 44.
void VelmoraPayMethods::layoutRows()
{
    int y = 0;
    for (QWidget* row : {m_methodContainer.data(), m_submethodContainer.data(), m_channelContainer.data()}) {
        if (!row)
            continue;
        row->move(row->x(), y);
        if (ViewExt::alpha(row) != 0)
            y += row->height();
    }
}

void VelmoraPayMethods::releaseMemory()
{
    // The rows and buttons are children of the view and go with it. Their guarded pointers and
    // m_view turn null, so the next view() loads afresh.
    delete m_view.data();
    m_methodItems.clear();
    m_submethodItems.clear();
    m_channelItems.clear();
}
