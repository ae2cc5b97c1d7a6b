#include "platform/ui/KeyboardService.h"

#include "platform/base/NotificationCenter.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITextInput.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

const char* const KeyboardService::kWillShowNotification = "UIKeyboardWillShowNotification";
const char* const KeyboardService::kDidShowNotification = "UIKeyboardDidShowNotification";
const char* const KeyboardService::kWillHideNotification = "UIKeyboardWillHideNotification";
const char* const KeyboardService::kDidHideNotification = "UIKeyboardDidHideNotification";
const char* const KeyboardService::kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
const char* const KeyboardService::kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

namespace
{
constexpr double kDuration = 0.25;
}

KeyboardService& KeyboardService::sharedService()
{
    static KeyboardService* service = new KeyboardService;
    return *service;
}

QRectF KeyboardService::keyboardFrame() const
{
    QSizeF window = DeviceInfo::screenSize();
    if (m_firstResponder) {
        if (QWidget* top = m_firstResponder->window(); top && top != m_firstResponder)
            window = top->size();
    }
    return QRectF(0, window.height() - m_height, window.width(), m_height);
}

void KeyboardService::post(const char* name)
{
    QVariantMap info;
    info.insert(QString::fromLatin1(kFrameEndUserInfoKey), keyboardFrame());
    info.insert(QString::fromLatin1(kAnimationDurationUserInfoKey), kDuration);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(name), QVariant(), info);
}

void KeyboardService::inputDidBecomeFirstResponder(UITextInput* input)
{
    m_firstResponder = input;
    // A hand-over between inputs reports the keyboard again, as the phone does.
    show();
}

void KeyboardService::inputDidResignFirstResponder(UITextInput* input)
{
    if (m_firstResponder && m_firstResponder != input)
        return;
    m_firstResponder = nullptr;
    if (m_visible)
        hide();
}

void KeyboardService::show()
{
    m_visible = true;
    placeViews();
    post(kWillShowNotification);
    const int delay = UIAnimationSettings::durationMs(kDuration);
    if (delay == 0) {
        post(kDidShowNotification);
        return;
    }
    QPointer<UITextInput> input = m_firstResponder;
    QTimer::singleShot(delay, this, [this, input] {
        if (m_visible && input && input == m_firstResponder)
            post(kDidShowNotification);
    });
}

void KeyboardService::hide()
{
    m_visible = false;
    post(kWillHideNotification);
    placeViews();
    const int delay = UIAnimationSettings::durationMs(kDuration);
    if (delay == 0) {
        post(kDidHideNotification);
        return;
    }
    QTimer::singleShot(delay, this, [this] {
        if (!m_visible)
            post(kDidHideNotification);
    });
}

// The stand-in keyboard and the input's accessory view sit at the bottom of the input's window.
void KeyboardService::placeViews()
{
    if (m_accessoryView && m_accessoryView->parentWidget() == m_accessoryParent)
        m_accessoryView->hide();
    m_accessoryView = nullptr;
    QWidget* window = m_visible && m_firstResponder ? m_firstResponder->window() : nullptr;
    if (!window || window == m_firstResponder) {
        if (m_keyboardView)
            m_keyboardView->hide();
        return;
    }
    if (!m_keyboardView || m_keyboardView->window() != window) {
        delete m_keyboardView;
        m_keyboardView = new QWidget(window);
        m_keyboardView->setObjectName(QStringLiteral("keyboard"));
        m_keyboardView->installEventFilter(this);
    }
    const QRect frame = keyboardFrame().toAlignedRect();
    m_keyboardView->setGeometry(frame);
    m_keyboardView->show();
    m_keyboardView->raise();
    if (QWidget* accessory = m_firstResponder->inputAccessoryView()) {
        if (accessory->parentWidget() != window)
            accessory->setParent(window);
        accessory->setGeometry(0, frame.top() - accessory->height(), frame.width(), accessory->height());
        accessory->show();
        accessory->raise();
        m_accessoryView = accessory;
        m_accessoryParent = window;
    }
}

bool KeyboardService::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keyboardView && event->type() == QEvent::Paint) {
        // Rows of keys, enough to read a picture of a form with its keyboard up.
        QPainter painter(m_keyboardView);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(m_keyboardView->rect(), QColor(209, 213, 219));
        const int rows[4] = {10, 9, 7, 3};
        const double keyHeight = (m_keyboardView->height() - 50) / 4.0;
        const double keyWidth = m_keyboardView->width() / 10.0;
        painter.setPen(Qt::NoPen);
        for (int row = 0; row < 4; ++row) {
            const int keys = rows[row];
            const double width = row == 3 ? keyWidth * 2.5 : keyWidth;
            const double left = (m_keyboardView->width() - keys * width) / 2;
            for (int key = 0; key < keys; ++key) {
                const QRectF box(left + key * width + 3, 10 + row * (keyHeight + 10), width - 6, keyHeight);
                painter.setBrush(Qt::white);
                painter.drawRoundedRect(box, 5, 5);
            }
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
