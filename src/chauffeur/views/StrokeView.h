#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class UIButton;
class UILabel;
class UITextField;

// One day of a daily chauffeur itinerary: closed, the times and the note in a line each;
// opened by its toggle, the start and end times to pick, the note to type and whether the
// driver stays away overnight. The form picks the times and keeps the rows.
class StrokeView : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    // The overnight caption of a closed row with the answer yes (the platform's green).
    static QColor yesColour() { return QColor(0, 255, 0); }

    explicit StrokeView(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static StrokeView* instanceFromNib();

    QPointer<UILabel> isDayLabel;
    QPointer<UILabel> isDateTimeLabel;
    QPointer<UIButton> isXiuGaiButton;
    QPointer<UILabel> isZhuyiShixianLabel;
    QPointer<UILabel> isShangcheShijianLabel;
    QPointer<UILabel> isShangcheTimeLabel;
    QPointer<UIButton> isShangcheButton;
    QPointer<UILabel> isXiacheShijianLabel;
    QPointer<UILabel> isXiacheTimeLabel;
    QPointer<UIButton> isXiacheButton;
    QPointer<UILabel> isBeiZhuLabel;
    QPointer<UITextField> isBeiZhuField;
    QPointer<UILabel> isBeiZhuNeiRouLabel;
    QPointer<UILabel> isZaiwaiGuoyeLabel;
    QPointer<UIButton> isYesButton;
    QPointer<UILabel> isYesLabel;
    QPointer<UIButton> isNoButton;
    QPointer<UILabel> isNoLabel;

    // 1 after yes was chosen, 0 after no.
    int isYes() const { return m_isYes; }
    void setIsYes(int value) { m_isYes = value; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    // Each performed with the row while the target lives: the toggle, a start or end time wanted.
    void setSelXiugai(std::function<void(StrokeView*)> action) { m_selXiugai = std::move(action); }
    void setSelShanche(std::function<void(StrokeView*)> action) { m_selShanche = std::move(action); }
    void setSelXiache(std::function<void(StrokeView*)> action) { m_selXiache = std::move(action); }

    void setDay(const QString& text);
    void setDateTime(const QString& text);
    void setShangcheTime(const QString& text);
    void setXiacheTime(const QString& text);
    // The note on as many lines as it needs at 250 pt; the label as tall as they are.
    void setBeiZhuNeiRong(const QString& text);

    // Opens or closes the row (the sender's selection flips), then tells the form.
    void isXiuGai(UIButton* sender);
    void isShangche(UIButton* sender);
    void isXiache(UIButton* sender);
    void isYes(UIButton* sender);
    void isNo(UIButton* sender);

    void registerKeyboardHelper(KeyboardToolbarHelper* helper);
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    void textFieldDidBeginEditing(UITextField* textField) override;

private:
    static QList<QObject*> buildFile(QObject* owner);
    void perform(const std::function<void(StrokeView*)>& action);
    void showEditing(bool shown);

    int m_isYes = 0;
    QPointer<QObject> m_target;
    std::function<void(StrokeView*)> m_selXiugai;
    std::function<void(StrokeView*)> m_selShanche;
    std::function<void(StrokeView*)> m_selXiache;
    QPointer<KeyboardToolbarHelper> m_keyboardHelper;
};
