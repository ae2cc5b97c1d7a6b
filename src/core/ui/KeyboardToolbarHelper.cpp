/*
 * Ties the keyboard's notifications to the bar and the form. When the keyboard has come up, the
 * helper stores its height, puts the bar on a window and reports to the form through
 * setCurrentField; when it is about to go, the bar leaves the window and the form is told again.
 * The bar's parent therefore also serves as the sign that it is up. Previous and next count from
 * m_currentField through the fields in the order they were added, so the form has to call
 * setCurrentField as the focus moves.
 */
#include "core/ui/KeyboardToolbarHelper.h"

#include "core/ui/KeyboardToolbar.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/UITextInput.h"
#include "platform/ui/UIWindow.h"

#include <QRectF>
#include <QVersionNumber>

KeyboardToolbarHelper::KeyboardToolbarHelper(QObject* parent)
    : QObject(parent)
{
    m_fields.reserve(5);
    // This picks the constructor that takes a delegate, so the bar has no parent widget and
    // belongs to the helper until showBar puts it on a window.
    m_toolbar = new KeyboardToolbar(this);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, QString::fromLatin1(KeyboardService::kDidShowNotification),
        [this](const QVariant&, const QVariantMap& info) { keyboardDidShow(info); });
    center.addObserver(this, QString::fromLatin1(KeyboardService::kWillHideNotification),
        [this](const QVariant&, const QVariantMap&) { keyboardWillHide(); });
}

KeyboardToolbarHelper::~KeyboardToolbarHelper()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The bar may already be gone with the window that held it; the QPointer is null then.
    if (m_toolbar) {
        m_toolbar->setDelegate(nullptr);
        delete m_toolbar.data();
    }
}

void KeyboardToolbarHelper::initToolbar()
{
    for (QObject* object : NibRegistry::loadNibNamed(QStringLiteral("KeyboardToolbar"), this)) {
        auto* bar = qobject_cast<KeyboardToolbar*>(object);
        if (bar && bar != m_toolbar) {
            bar->awakeFromNib();
            setToolbar(bar);
        } else if (!bar) {
            // Objects of the interface file that are not bars have no use here and are deleted.
            delete object;
        }
    }
    // setToolbar sets no delegate, so it is done here, also for the bar already in place when the
    // file yields none.
    if (m_toolbar)
        m_toolbar->setDelegate(this);
}

void KeyboardToolbarHelper::setToolbar(KeyboardToolbar* toolbar)
{
    // Setting the same bar again must stop here, or the code below would delete it and then store
    // the dead pointer.
    if (m_toolbar == toolbar)
        return;
    if (m_toolbar) {
        m_toolbar->setDelegate(nullptr);
        delete m_toolbar.data();
    }
    m_toolbar = toolbar;
}

KeyboardToolBarHelperDelegate* KeyboardToolbarHelper::delegete() const
{
    // The raw pointer is not cleared when the form goes, so the token has to be asked before it is
    // handed out.
    return m_delegeteToken.expired() ? nullptr : m_delegete;
}

void KeyboardToolbarHelper::setDelegete(KeyboardToolBarHelperDelegate* delegate)
{
    m_delegete = delegate;
    m_delegeteToken = delegate ? delegate->barToken() : std::weak_ptr<char>();
}

void KeyboardToolbarHelper::addBeListenField(UITextInput* field)
{
    if (field)
        m_fields.append(field);
}

void KeyboardToolbarHelper::addBeListenFieldAry(const QList<UITextInput*>& fields)
{
    for (UITextInput* field : fields)
        addBeListenField(field);
}

void KeyboardToolbarHelper::clearAllBeListenFields()
{
    m_fields.clear();
}

QList<UITextInput*> KeyboardToolbarHelper::fields() const
{
    QList<UITextInput*> list;
    // Destroyed fields are skipped, so indexes count living ones only: with A, a destroyed field
    // and C, C has index 1.
    for (const QPointer<UITextInput>& field : m_fields) {
        if (field)
            list.append(field);
    }
    return list;
}

int KeyboardToolbarHelper::indexOf(const UITextInput* field) const
{
    if (!field)
        return kNotFound;
    const QList<UITextInput*> list = fields();
    const auto index = list.indexOf(const_cast<UITextInput*>(field));
    return index < 0 ? kNotFound : static_cast<int>(index);
}

void KeyboardToolbarHelper::setCurrentField(UITextInput* field)
{
    m_currentField = field;
    renewSegments(field);
    // Without a parent the bar is not up yet, and only the field and the segments are renewed.
    // keyboardDidShow calls this method again once the bar stands, and the form hears of it then.
    if (m_toolbar && m_toolbar->parentWidget()) {
        // Where no keyboard is drawn a field taking the focus stays where the pointer found it:
        // a form that moved would put the next tap into another field. Only one out of sight
        // (reached by "后一项", or under the bar) is brought up.
        if (!KeyboardService::sharedService().drawsKeyboard() && standsClearOfTheBar(field))
            return;
        if (KeyboardToolBarHelperDelegate* delegate = delegete())
            delegate->keyboardToolBarDidShow(this, m_toolbar, m_keybordHeight + kBarHeight, field);
    }
}

// Wholly inside every view that holds it and above the bar on its window.
bool KeyboardToolbarHelper::standsClearOfTheBar(UITextInput* field) const
{
    QWidget* window = field ? field->window() : nullptr;
    if (!window || window == field)
        return false;
    const QRect frame(field->mapTo(window, QPoint(0, 0)), field->size());
    // The area above keyboard and bar: in a window 600 high with a keyboard of 216 and the bar's
    // 44 it ends at 340. A field from 320 to 350 is cut to 20 of its 30 and so no longer equals
    // its frame.
    QRect shown = frame & QRect(0, 0, window->width(), window->height() - m_keybordHeight - kBarHeight);
    // Each holder clips the rest further, so a field partly scrolled out of a scroll area also
    // counts as not clear.
    for (QWidget* holder = field->parentWidget(); holder && holder != window; holder = holder->parentWidget())
        shown &= QRect(holder->mapTo(window, QPoint(0, 0)), holder->size());
    return field->isVisible() && shown == frame;
}

void KeyboardToolbarHelper::renewSegments(UITextInput* field)
{
    const int index = indexOf(field);
    if (!m_toolbar || index == kNotFound)
        return;
    // Both are enabled first, since the previous field may have left one disabled. Of three
    // fields, the first then disables previous, the last disables next and the middle one neither.
    m_toolbar->enablePrevious();
    m_toolbar->enableNext();
    if (index == 0)
        m_toolbar->disablePrevious();
    else if (index == static_cast<int>(fields().size()) - 1)
        m_toolbar->disableNext();
}

int KeyboardToolbarHelper::obtainCurrentFieldIndex() const
{
    const QList<UITextInput*> list = fields();
    // Asks the fields themselves for the focus, so the answer can differ from m_currentField.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->isFirstResponder())
            return i;
    }
    return kNotFound;
}

UITextInput* KeyboardToolbarHelper::obtainCurrentField() const
{
    const int index = obtainCurrentFieldIndex();
    return index == kNotFound ? nullptr : fields().at(index);
}

void KeyboardToolbarHelper::didPrevious(KeyboardToolbar*)
{
    const int index = indexOf(m_currentField);
    if (index == kNotFound || index == 0)
        return;
    // Only the focus moves here. m_currentField stays until setCurrentField is called, and a
    // further tap before that would count from the old field.
    fields().at(index - 1)->becomeFirstResponder();
}

void KeyboardToolbarHelper::didNext(KeyboardToolbar*)
{
    const int index = indexOf(m_currentField);
    const QList<UITextInput*> list = fields();
    // kNotFound is the largest int, so it has to be tested before 1 is added, which would
    // overflow.
    if (index == kNotFound || index + 1 >= list.size())
        return;
    list.at(index + 1)->becomeFirstResponder();
}

void KeyboardToolbarHelper::didDone(KeyboardToolbar*)
{
    if (m_currentField)
        m_currentField->resignFirstResponder();
}

double KeyboardToolbarHelper::obtainKeyboardHeight(const QVariantMap& userInfo)
{
    // Versions are compared part by part as numbers, so "10.0" ranks after 5.0. Earlier systems
    // get a fixed 216; later ones get the height of the end frame, or 0 when the info has none.
    if (QVersionNumber::fromString(DeviceInfo::systemVersion()) < QVersionNumber(5, 0))
        return 216;
    const QVariant frame = userInfo.value(QString::fromLatin1(KeyboardService::kFrameEndUserInfoKey));
    return frame.isValid() ? frame.toRectF().height() : 0;
}

void KeyboardToolbarHelper::keyboardDidShow(const QVariantMap& userInfo)
{
    // The notification also arrives for keyboards of other forms, so the helper acts only if its
    // own current field has the focus.
    if (!m_sholdShowbarAfterKeyboardShowed || !m_currentField || !m_currentField->isFirstResponder())
        return;
    // The order matters: showBar places the bar by this height, and setCurrentField reports to the
    // form only once the bar has a parent.
    m_keybordHeight = static_cast<int>(obtainKeyboardHeight(userInfo));
    showBar();
    setCurrentField(m_currentField);
}

void KeyboardToolbarHelper::showBar()
{
    if (!m_toolbar)
        return;
    if (!m_toolbar->parentWidget()) {
        QWidget* window = UIWindow::keyWindow();
        if (!window && m_currentField)
            window = m_currentField->window();
        if (!window)
            return;
        m_toolbar->setParent(window);
    }
    QWidget* parent = m_toolbar->parentWidget();
    // With a window 600 high and a keyboard of 216, the bar's top lies at 600 - 216 - 44 = 340.
    m_toolbar->move(m_toolbar->x(), parent->height() - m_keybordHeight - kBarHeight);
    // setParent hides a widget, so the bar has to be shown again, and raised above its new
    // siblings.
    m_toolbar->show();
    m_toolbar->raise();
}

void KeyboardToolbarHelper::keyboardWillHide()
{
    if (m_toolbar) {
        m_toolbar->hide();
        // Off the window, the bar is not destroyed along with it, and setCurrentField stops
        // reporting.
        m_toolbar->setParent(nullptr);
    }
    // Sent even if this helper never showed its bar, so a form must cope with a hide without a
    // show, and with a null field.
    if (KeyboardToolBarHelperDelegate* delegate = delegete())
        delegate->keyboardToolbarDidHide(this, m_toolbar, m_keybordHeight + kBarHeight, m_currentField);
}
