#pragma once

#include "platform/base/Trackable.h"

class UIPickerView;

// Where a wheel picker gets its wheels (components) and their rows.
class UIPickerViewDataSource : public virtual Trackable
{
public:
    virtual int numberOfComponentsInPickerView(UIPickerView* pickerView) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) = 0;
};
