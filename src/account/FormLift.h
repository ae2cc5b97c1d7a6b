#pragma once

#include <QPointer>
#include <QWidget>

// Lifts a form while one of its lower fields is edited, so that the keyboard leaves it in
// sight, and puts it back when the editing ends (0.1 s each way).
class FormLift
{
public:
    explicit FormLift(QWidget* form)
        : m_form(form)
    {
    }

    // Nothing for a lift of 0, nor where no keyboard is drawn.
    void begin(qreal lift);
    void end();

private:
    QPointer<QWidget> m_form;
    qreal m_restY = 0;
    bool m_lifted = false;
};
