#pragma once

#include "platform/ui/UIEdgeInsets.h"

#include <QString>

class KeyboardToolBarHelperDelegate;
class QWidget;
class UIButton;
class UIViewController;

// What the platform form's sections ask of the form they are built into: a place under the
// sections before, the rows the form builds itself, and the form's price and header. The
// sections hold the form's settings and scroll view themselves; everything else goes here.
class VelmoraFormSectionsHost
{
public:
    virtual ~VelmoraFormSectionsHost() = default;

    // The screen the sections' alerts stand over; their rows' callbacks go with it.
    virtual UIViewController* sectionsScreen() = 0;
    // Told of the customer view's keyboard, so that the edited field comes up.
    virtual KeyboardToolBarHelperDelegate* sectionsKeyboardDelegate() = 0;
    // Stacks the view under those before it: at the form's own gap, or at the insets given.
    virtual void stackSection(QWidget* view) = 0;
    virtual void stackSectionWithInsets(QWidget* view, const UIEdgeInsets& insets) = 0;
    // The two store rows; false, adding none, when the quote names no pick-up store.
    virtual bool stackStoreRows() = 0;
    // The row that fills the customer view from a saved driver.
    virtual UIButton* stackSavedDriversRow(const UIEdgeInsets& insets) = 0;
    // The city of the search, which the household question names.
    virtual QString rentCityName() const = 0;
    // The pay methods grew at the bottom: the car folds away for them.
    virtual void foldCarHeader() = 0;
    // Shows the figure the payment chosen now books.
    virtual void showFormPrice() = 0;
    virtual bool isFormPriceReadable() const = 0;
};
