/*
 * Tracks the first responder and turns its changes into keyboard notifications, while placing a
 * drawn keyboard and the input's accessory view at the bottom of the input's window. Inputs report
 * their changes; show and hide then flip the visible flag, place the views and post the "will"
 * notification at once, and the "did" one after the animation time if the state still holds. One
 * key layout serves painting, hit testing and keyFrame. A mouse release on a drawn key goes to the
 * first responder's typeKey.
 */
#include "platform/ui/KeyboardService.h"

#include "platform/base/AppConfig.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UITextInput.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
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

struct KeyboardKey {
    QRectF box;
    int key;
    QString text;
    QString label;
};

// Digits, the letters, a delete key and a bottom row of space and "完成", spread over the
// keyboard's frame as the phone's are.
QList<KeyboardKey> keyboardServiceKeys(const QSizeF& size)
{
    const QStringList rows{QStringLiteral("1234567890"), QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
        QStringLiteral("zxcvbnm")};
    constexpr double gap = 6;
    // Five rows with a gap above, between and below them take six gaps: at a height of 216 a key
    // is (216 - 36) / 5 = 36 high.
    const double keyHeight = (size.height() - gap * 6) / 5;
    const double keyWidth = size.width() / 10;
    QList<KeyboardKey> keys;
    for (int row = 0; row < rows.size(); ++row) {
        const QString& letters = rows.at(row);
        const double top = gap + row * (keyHeight + gap);
        // Centres the shorter rows: at a width of 320 a key column is 32, so the nine letters of
        // the third row start at (320 - 288) / 2 = 16.
        const double left = (size.width() - letters.size() * keyWidth) / 2;
        for (int i = 0; i < letters.size(); ++i) {
            const QString letter = letters.mid(i, 1);
            keys.append({QRectF(left + i * keyWidth + 2, top, keyWidth - 4, keyHeight),
                Qt::Key_A + letter.at(0).toUpper().unicode() - 'A', letter, letter});
            // The letter formula does not fit digits, so their code is counted from Key_0: "7"
            // gives Key_0 + 7.
            if (letter.at(0).isDigit())
                keys.last().key = Qt::Key_0 + letter.at(0).unicode() - '0';
        }
    }
    const double lastRow = gap + 3 * (keyHeight + gap);
    // The seven-letter row ends at 8.5 key widths, which is where this key's column of 1.5 begins.
    keys.append({QRectF(size.width() - keyWidth * 1.5 + 2, lastRow, keyWidth * 1.5 - 6, keyHeight), Qt::Key_Backspace,
        QString(), QStringLiteral("⌫")});
    const double bottom = gap + 4 * (keyHeight + gap);
    keys.append({QRectF(keyWidth * 2 + 2, bottom, keyWidth * 5 - 4, keyHeight), Qt::Key_Space, QStringLiteral(" "),
        QStringLiteral("空格")});
    keys.append({QRectF(keyWidth * 7 + 2, bottom, keyWidth * 3 - 6, keyHeight), Qt::Key_Return, QString(),
        QStringLiteral("完成")});
    return keys;
}
} // namespace

KeyboardService& KeyboardService::sharedService()
{
    // Created on first use and never deleted, so it outlives the destruction of static objects at
    // exit.
    static KeyboardService* service = new KeyboardService;
    return *service;
}

QRectF KeyboardService::keyFrame(int key) const
{
    for (const KeyboardKey& drawn : keyboardServiceKeys(keyboardFrame().size())) {
        if (drawn.key == key)
            return drawn.box;
    }
    return QRectF();
}

bool KeyboardService::drawsKeyboard() const
{
    const QString setting = AppConfig::value(QStringLiteral("keyboard.drawn"));
    if (!setting.isEmpty())
        return setting != QLatin1String("0");
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))
        && platform != QLatin1String("vnc");
}

QRectF KeyboardService::keyboardFrame() const
{
    QSizeF window = DeviceInfo::screenSize();
    if (m_firstResponder) {
        // An input that is itself a window has no surrounding window to measure, so the screen
        // size stands.
        if (QWidget* top = m_firstResponder->window(); top && top != m_firstResponder)
            window = top->size();
    }
    const double height = drawsKeyboard() ? m_height : 0;
    return QRectF(0, window.height() - height, window.width(), height);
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
    // A late resignation from an input that has already been replaced must not take the keyboard
    // away from the new one.
    if (m_firstResponder && m_firstResponder != input)
        return;
    m_firstResponder = nullptr;
    if (m_visible)
        hide();
}

void KeyboardService::inputWillGoAway(UITextInput* input)
{
    if (m_firstResponder && m_firstResponder != input)
        return;
    m_firstResponder = nullptr;
    if (!m_visible)
        return;
    // The input may be going with its whole window, its form's views half torn down around
    // it: the forms hear of the keyboard going once that is over, unless another input took it.
    QTimer::singleShot(0, this, [this] {
        if (m_visible && !m_firstResponder)
            hide();
    });
}

void KeyboardService::show()
{
    m_visible = true;
    // Placed before the post, so observers find the keyboard view already in position; hide posts
    // first and takes the view away afterwards.
    placeViews();
    post(kWillShowNotification);
    const int delay = UIAnimationSettings::durationMs(kDuration);
    if (delay == 0) {
        post(kDidShowNotification);
        return;
    }
    // Remembers which input this show was for: if another one is the first responder when the
    // timer fires, it stays silent and leaves the report to the newer show.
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
        // Stays silent when an input brought the keyboard back within the delay.
        if (!m_visible)
            post(kDidHideNotification);
    });
}

// The stand-in keyboard and the input's accessory view sit at the bottom of the input's window.
void KeyboardService::placeViews()
{
    // Hidden only while it is still a child of the window it was placed in; an accessory view that
    // has since moved elsewhere is left alone.
    if (m_accessoryView && m_accessoryView->parentWidget() == m_accessoryParent)
        m_accessoryView->hide();
    m_accessoryView = nullptr;
    QWidget* window = m_visible && m_firstResponder ? m_firstResponder->window() : nullptr;
    if (!window || window == m_firstResponder) {
        if (m_keyboardView)
            m_keyboardView->hide();
        return;
    }
    const QRect frame = keyboardFrame().toAlignedRect();
    if (!drawsKeyboard()) {
        if (m_keyboardView)
            m_keyboardView->hide();
    } else {
        if (!m_keyboardView || m_keyboardView->window() != window) {
            // The view is a child of one window, so another window needs a fresh one. If the old
            // window already took the view down with it, the QPointer is null and the delete does
            // nothing.
            delete m_keyboardView;
            m_keyboardView = new QWidget(window);
            m_keyboardView->setObjectName(QStringLiteral("keyboard"));
            m_keyboardView->installEventFilter(this);
        }
        m_keyboardView->setGeometry(frame);
        m_keyboardView->show();
        m_keyboardView->raise();
    }
    if (QWidget* accessory = m_firstResponder->inputAccessoryView()) {
        if (accessory->parentWidget() != window)
            accessory->setParent(window);
        // Stands directly on top of the keyboard; with none drawn the frame has no height, so it
        // stands on the window's bottom edge.
        accessory->setGeometry(0, frame.top() - accessory->height(), frame.width(), accessory->height());
        accessory->show();
        accessory->raise();
        m_accessoryView = accessory;
        m_accessoryParent = window;
    }
}

bool KeyboardService::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_keyboardView)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(m_keyboardView);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(m_keyboardView->rect(), QColor(209, 213, 219));
        QFont font = painter.font();
        font.setPixelSize(16);
        painter.setFont(font);
        for (const KeyboardKey& key : keyboardServiceKeys(m_keyboardView->size())) {
            painter.setPen(Qt::NoPen);
            // The keys without text of their own, delete and "完成", are grey.
            painter.setBrush(key.text.isEmpty() ? QColor(172, 179, 188) : QColor(Qt::white));
            painter.drawRoundedRect(key.box, 5, 5);
            painter.setPen(Qt::black);
            painter.drawText(key.box, Qt::AlignCenter, key.label);
        }
        return true;
    }
    // The press is consumed here, so it does not pass on to the window behind; the key types on
    // release.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease && m_firstResponder) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        for (const KeyboardKey& key : keyboardServiceKeys(m_keyboardView->size())) {
            if (key.box.contains(at)) {
                m_firstResponder->typeKey(key.key, key.text);
                break;
            }
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
