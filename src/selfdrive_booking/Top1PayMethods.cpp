/*
 * Builds the pay chooser's five buttons and keeps the chosen method and channel as numbers. view()
 * has the registry build the widget, and the builder hands its buttons back through setButtons,
 * which routes their taps to didChoosePayMethods. The button tags tie it together: 1 and 2 are
 * methods, 3 to 5 channels, and the stored numbers use the same values. A change of method also
 * shows or hides the channels and resizes the view. The last two methods translate the stored
 * numbers into the strings for the submitter.
 */
#include "selfdrive_booking/Top1PayMethods.h"

#include "platform/ui/NibRegistry.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kTop1PayMethodsNibName = QStringLiteral("Top1PayMethods");
constexpr int kTop1PayMethodsRowHeight = 40;

QList<QObject*> top1PayMethodsBuild(QObject* owner)
{
    auto* view = new QWidget;
    const QStringList titles = {QStringLiteral("到店支付"), QStringLiteral("在线支付"), QStringLiteral("支付宝客户端"),
        QStringLiteral("支付宝网页"), QStringLiteral("银行卡")};
    QList<UIButton*> buttons;
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new UIButton(view);
        // The channels are indented under the methods, yet all rows end at x 290: 10 + 280 for a
        // method, 30 + 260 for a channel.
        const int indent = i < 2 ? 10 : 30;
        button->setGeometry(indent, i * kTop1PayMethodsRowHeight, 300 - indent - 10, kTop1PayMethodsRowHeight);
        button->setTitle(titles[i], UIControlStateNormal);
        button->setTitleColor(QColor(80, 80, 80), UIControlStateNormal);
        button->setTitleColor(QColor(255, 128, 0), UIControlStateSelected);
        ViewExt::setTag(button, i + 1);
        buttons.append(button);
    }
    view->resize(300, static_cast<int>(titles.size()) * kTop1PayMethodsRowHeight);
    // Runs while view() is still waiting for the widget, so m_view is not set yet and no selection
    // can be applied here.
    if (auto* chooser = qobject_cast<Top1PayMethods*>(owner))
        chooser->setButtons(buttons);
    return {view};
}
} // namespace

Top1PayMethods::Top1PayMethods(QObject* parent)
    : Top1PayMethods(1, 3, parent)
{
}

Top1PayMethods::Top1PayMethods(unsigned method, unsigned subMethod, QObject* parent)
    : QObject(parent)
    , m_method(method)
    , m_subMethod(subMethod)
{
    if (!NibRegistry::hasNib(kTop1PayMethodsNibName))
        NibRegistry::registerNib(kTop1PayMethodsNibName, top1PayMethodsBuild);
}

// The view may have gone with its parent widget already; the QPointer is then null and the delete
// does nothing.
Top1PayMethods::~Top1PayMethods()
{
    delete m_view.data();
}

QWidget* Top1PayMethods::view()
{
    if (m_view)
        return m_view;
    m_view = qobject_cast<QWidget*>(NibRegistry::firstObject(kTop1PayMethodsNibName, this));
    // Has to come after m_view is set, because updateSubMethodsVisable returns early without a
    // view and the channels would stay visible for method 1.
    selectMethod(m_method);
    selectSubMethod(m_subMethod);
    return m_view;
}

QList<UIButton*> Top1PayMethods::buttons() const
{
    QList<UIButton*> result;
    for (const auto& button : m_buttons) {
        if (button)
            result.append(button);
    }
    return result;
}

void Top1PayMethods::setButtons(const QList<UIButton*>& buttons)
{
    m_buttons.clear();
    for (UIButton* button : buttons) {
        m_buttons.append(button);
        button->addTarget(
            this, [this, button](UIControl*) { didChoosePayMethods(button); }, UIControl::TouchUpInside);
    }
}

UIButton* Top1PayMethods::button(int tag) const
{
    for (UIButton* candidate : buttons()) {
        if (ViewExt::tag(candidate) == tag)
            return candidate;
    }
    return nullptr;
}

void Top1PayMethods::didChoosePayMethods(UIButton* sender)
{
    // A tap on the chosen button changes nothing, so it causes no new resize report.
    if (!sender || sender->isSelected())
        return;
    const int tag = ViewExt::tag(sender);
    if (tag >= 3 && tag <= 5)
        selectSubMethod(static_cast<unsigned>(tag));
    else if (tag == 1 || tag == 2)
        selectMethod(static_cast<unsigned>(tag));
}

// Leaves m_subMethod alone, so going from method 2 to 1 and back finds the same channel still
// ticked.
void Top1PayMethods::selectMethod(unsigned method)
{
    m_method = method;
    for (int tag : {1, 2}) {
        if (UIButton* candidate = button(tag))
            candidate->setSelected(static_cast<unsigned>(tag) == method);
    }
    updateSubMethodsVisable(method == 1);
}

void Top1PayMethods::selectSubMethod(unsigned subMethod)
{
    m_subMethod = subMethod;
    for (int tag : {3, 4, 5}) {
        if (UIButton* candidate = button(tag))
            candidate->setSelected(static_cast<unsigned>(tag) == subMethod);
    }
}

void Top1PayMethods::updateSubMethodsVisable(bool hide)
{
    UIButton* second = button(2);
    if (!m_view || !second)
        return;
    // Relies on the channels being created after the second method: everything behind it in child
    // order is treated as a channel. With rows of 40, hiding ends the view at 80 and showing ends
    // it at 200.
    const QList<QWidget*> subviews = ViewExt::subviews(m_view);
    int bottom = static_cast<int>(ViewExt::maxY(second));
    for (int i = static_cast<int>(subviews.indexOf(second)) + 1; i < subviews.size(); ++i) {
        ViewExt::setAlpha(subviews[i], hide ? 0 : 1);
        if (!hide)
            bottom = static_cast<int>(ViewExt::maxY(subviews[i]));
    }
    m_view->resize(m_view->width(), bottom);
    ChooserResize::report(m_view, m_animated, m_willSizeChanged, m_didSizeChanged);
}

// The submitter's numbers run the other way round: method 1 gives "2" and method 2 gives "1".
QString Top1PayMethods::methodForTop1Submitter() const
{
    if (m_method == 1)
        return QStringLiteral("2");
    return m_method == 2 ? QStringLiteral("1") : QString("");
}

QString Top1PayMethods::channelForTop1Submitter() const
{
    if (m_method == 1)
        return QStringLiteral("0");
    // The codes are not consecutive (3, 4 and 5 give "1", "2" and "4"), so they cannot be worked
    // out from the tag.
    switch (m_subMethod) {
    case 3:
        return QStringLiteral("1");
    case 4:
        return QStringLiteral("2");
    case 5:
        return QStringLiteral("4");
    default:
        return QString("");
    }
}
