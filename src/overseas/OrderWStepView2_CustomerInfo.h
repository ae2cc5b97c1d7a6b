/*
 * Declares the contact block, which owns its record and borrows its region picker and keyboard
 * helper through weak references. Blocks are meant to come from customerInfoView, since the plain
 * constructor creates no rows and leaves the field pointers null.
 */
#pragma once

#include "core/ui/KeyboardToolbar.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "overseas/models/CustomerInfo.h"
#include "places/MVTRegionSelectorDelegate.h"
#include "platform/base/WeakRef.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextFieldDelegate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// The contact of a booking: country of residence, surname, given name, city, phone and e-mail
// (fields tagged 1 to 5 in that order after the country).
class OrderWStepView2_CustomerInfo : public QWidget, public UITextFieldDelegate
{
    Q_OBJECT
public:
    explicit OrderWStepView2_CustomerInfo(QWidget* parent = nullptr);

    // The first object of the interface file "OrderWStepView2_CustomerInfo", or null.
    static OrderWStepView2_CustomerInfo* customerInfoView(const QString& site);

    // Sets the country in both the record and the label.
    void displayRegion(const Region& region);
    void displayCustomerInfo(const CustomerInfo& customerInfo);
    // Text still being typed is not seen until its field ends editing.
    bool validateInfo(const QString& site);
    qreal obtainViewHeight() const;

    void go2SelectCountry();
    void actionDidNext();
    void actionDidDone();

    void textFieldDidBeginEditing(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;

    // Points into this block, so it must not be kept longer than the block lives.
    CustomerInfo* customerInfo() { return &m_customerInfo; }
    QString site() const { return m_site; }
    void setRegionSelectorDelegate(MVTRegionSelectorDelegate* delegate) { m_regionSelectorDelegate = delegate; }
    // Also registers the five fields with the helper; null just detaches the block from it.
    void setKeyboardToolbarHelper(KeyboardToolbarHelper* helper);

    QPointer<UILabel> countryLabel;
    QPointer<UITextField> firstNameTF;
    QPointer<UITextField> lastNameTF;
    QPointer<UITextField> cityTF;
    QPointer<UITextField> phoneTF;
    QPointer<UITextField> emailTF;
    QPointer<QWidget> formView;

private:
    QList<UITextField*> fields() const;

    CustomerInfo m_customerInfo;
    QString m_site;
    WeakRef<MVTRegionSelectorDelegate> m_regionSelectorDelegate;
    QPointer<KeyboardToolbarHelper> m_keyboardToolbarHelper;
};
