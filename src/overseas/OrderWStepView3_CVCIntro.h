#pragma once

#include "core/ui/CaptionView.h"
#include "core/ui/CheckboxDelegate.h"
#include "overseas/MVTViewResizeDelegate.h"
#include "platform/base/WeakRef.h"

#include <QPointer>
#include <QWidget>

// "什么是CVC/CVV2?": a caption whose box folds the picture that shows where a card's code is.
// It starts unfolded.
class OrderWStepView3_CVCIntro : public QWidget, public CheckboxDelegate
{
    Q_OBJECT
public:
    static constexpr qreal kHeight = 155;
    static constexpr qreal kTallHeight = 201;
    static constexpr qreal kTallShift = 46;

    explicit OrderWStepView3_CVCIntro(QWidget* parent = nullptr);

    qreal obtainViewHeight() const;
    int flag() const { return m_flag; }
    void setFlag(int flag) { m_flag = flag; }
    void setViewResizeDelegate(MVTViewResizeDelegate* delegate) { m_viewResizeDelegate = delegate; }
    void checkedChange(CheckboxView* checkbox, bool value) override;
    // The top-level object at that index of the named interface file, or null.
    static QObject* loadNibNamed(const QString& name, int index);

    CaptionView* captionView() const { return m_captionView; }
    QWidget* cvcIntroView() const { return m_cvcIntroView; }

private:
    void addCaptionView();
    void addCvcIntroView();

    QPointer<CaptionView> m_captionView;
    QPointer<QWidget> m_cvcIntroView;
    int m_flag = 0;
    WeakRef<MVTViewResizeDelegate> m_viewResizeDelegate;
};
