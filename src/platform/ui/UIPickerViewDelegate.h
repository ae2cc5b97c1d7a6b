#pragma once

#include "platform/base/Trackable.h"

#include <QString>

class QWidget;
class UIPickerView;

// What a wheel picker asks of and tells its delegate; every operation is optional. A row shows the
// delegate's view when it gives one (it may reuse `view`, a row view that scrolled away), else the
// title. A negative size means "the picker's own".
class UIPickerViewDelegate : public virtual Trackable
{
public:
    virtual double pickerViewWidthForComponent(UIPickerView*, int /*component*/) { return -1; }
    virtual double pickerViewRowHeightForComponent(UIPickerView*, int /*component*/) { return -1; }
    virtual QString pickerViewTitleForRowForComponent(UIPickerView*, int /*row*/, int /*component*/)
    {
        return QString();
    }
    virtual QWidget* pickerViewViewForRowForComponentReusingView(
        UIPickerView*, int /*row*/, int /*component*/, QWidget* /*view*/)
    {
        return nullptr;
    }
    // The user's turn of a wheel came to rest on another row.
    virtual void pickerViewDidSelectRowInComponent(UIPickerView*, int /*row*/, int /*component*/) { }
};
