#include "orders/OberserCheckbox.h"

#include "platform/ui/ViewExt.h"

OberserCheckbox::OberserCheckbox(QWidget* body, HiddenChanged hiddenChanged)
    : QObject(body)
    , m_body(body)
    , m_hiddenChanged(std::move(hiddenChanged))
{
}

void OberserCheckbox::checkedChange(CheckboxView*, bool value)
{
    if (!m_body)
        return;
    const bool hidden = !value;
    // Only a change moves the blocks below; a repeated value would move them twice.
    if (ViewExt::isHidden(m_body) == hidden)
        return;
    ViewExt::setHidden(m_body, hidden);
    if (m_hiddenChanged)
        m_hiddenChanged(m_body, value);
}
