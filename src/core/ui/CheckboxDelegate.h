#pragma once

#include "platform/base/Trackable.h"

class CheckboxView;

// Told of each change of a check box made by a tap.
class CheckboxDelegate : public virtual Trackable
{
public:
    virtual ~CheckboxDelegate() = default;
    virtual void checkedChange(CheckboxView* checkbox, bool value) = 0;
};
