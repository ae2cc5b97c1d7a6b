#pragma once

#include "core/ui/BaseViewController.h"

// The overseas inquiry: the search form of cars abroad.
class InquireOViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit InquireOViewController(QObject* parent = nullptr);
};
