#pragma once

#include "core/ui/BaseViewController.h"

// The domestic self-drive inquiry: cities, days and times of a search.
class InquireIViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit InquireIViewController(QObject* parent = nullptr);
};
