#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A chosen country as a chip with a close button, from the interface file "CountryTagView".
class CountryTagView : public QWidget
{
    Q_OBJECT
public:
    using CloseAction = std::function<void(UIButton* closeBtn)>;
    static constexpr qreal kHeight = 30;

    explicit CountryTagView(QWidget* parent = nullptr);

    // init: the last object of the interface file, or null.
    static CountryTagView* create();

    // The close button's action: the target's close action with the button, while the target lives.
    void clickClose(UIButton* button);

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    void setClickCloseSelector(CloseAction action) { m_clickCloseSelector = std::move(action); }

    QPointer<UILabel> countryNameLbl;
    QPointer<UIButton> closeBtn;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QObject> m_target;
    CloseAction m_clickCloseSelector;
};
