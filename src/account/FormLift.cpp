#include "account/FormLift.h"

#include "platform/ui/AnimationExt.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/ViewExt.h"

void FormLift::begin(qreal lift)
{
    // Where no keyboard is drawn nothing covers the field: a form that moved would put the
    // next tap into another field.
    if (!m_form || lift == 0 || !KeyboardService::sharedService().drawsKeyboard())
        return;
    if (!m_lifted)
        m_restY = ViewExt::y(m_form);
    m_lifted = true;
    AnimationExt::moveTo(m_form, QPointF(ViewExt::x(m_form), m_restY - lift), 0.1);
}

void FormLift::end()
{
    if (!m_form || !m_lifted)
        return;
    m_lifted = false;
    AnimationExt::moveTo(m_form, QPointF(ViewExt::x(m_form), m_restY), 0.1);
}
