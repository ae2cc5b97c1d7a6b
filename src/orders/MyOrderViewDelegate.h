#pragma once

#include "platform/base/Trackable.h"

#include <QString>

// Hears the look-up form's valid queries.
class MyOrderViewDelegate : public virtual Trackable
{
public:
    virtual ~MyOrderViewDelegate() = default;
    // The text as typed, never empty.
    virtual void querySucess(const QString& text) = 0;
};
