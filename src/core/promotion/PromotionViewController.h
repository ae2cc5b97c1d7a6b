#pragma once

#include "core/ui/BaseViewController.h"

// The rules page of one activity. Only the activity is known here so far; the page itself
// comes with the promotions.
class PromotionViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit PromotionViewController(QObject* parent = nullptr);

    // 0 means none.
    unsigned identifier() const { return m_identifier; }
    void setIdentifier(unsigned identifier) { m_identifier = identifier; }

private:
    unsigned m_identifier = 0;
};
