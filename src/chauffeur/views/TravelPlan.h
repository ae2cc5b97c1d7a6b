#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "platform/ui/UITextFieldDelegate.h"
#include "platform/ui/UITextViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class UIImageView;
class UILabel;
class UITextView;

// A free text under a caption: a day's plan on the daily chauffeur form, or with the caption
// hidden and the frame set by the form, an address or a flight number. The form files the
// text when its editing ends.
class TravelPlan : public QWidget, public UITextFieldDelegate, public UITextViewDelegate
{
    Q_OBJECT
public:
    explicit TravelPlan(QWidget* parent = nullptr);
    // The interface file's first object; nothing when it holds none.
    static TravelPlan* loadFromNib();

    QPointer<UITextView> plan;
    QPointer<UILabel> dayLabel;
    QPointer<UIImageView> planImage;

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    // Performed with the text view when its editing ends, while the target lives.
    void setIsPlanDic(std::function<void(UITextView*)> action) { m_isPlanDic = std::move(action); }

    void registerKeyboardHelper(KeyboardToolbarHelper* helper);
    KeyboardToolbarHelper* keyboardHelper() const { return m_keyboardHelper; }
    QString obtainPlan() const;

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textViewDidBeginEditing(UITextView* textView) override;
    void textViewDidEndEditing(UITextView* textView) override;

private:
    static QList<QObject*> buildFile(QObject* owner);

    QPointer<QObject> m_target;
    std::function<void(UITextView*)> m_isPlanDic;
    QPointer<KeyboardToolbarHelper> m_keyboardHelper;
};
