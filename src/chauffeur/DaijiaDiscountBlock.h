#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class ActionSheetPicker;
class DaijiaFormLayout;

// The chauffeur order form's supplier discounts: a block with the chosen discount's name, a
// button that opens the wheel of discounts and a covering button that explains the current
// one. The list holds id, name and description per row, the no-discount row first.
class DaijiaDiscountBlock : public QObject, public UIPickerViewDataSource, public UIPickerViewDelegate
{
    Q_OBJECT
public:
    using Alert = std::function<void(const QString& title, const QString& message)>;

    DaijiaDiscountBlock(const QStringList& discounts, Alert alert, QObject* parent = nullptr);
    ~DaijiaDiscountBlock() override;

    // The clear bordered container, appended 10 pt below the content.
    void addYouHuiView(const DaijiaFormLayout& layout);
    // The picker (when the list has rows), the choose button, the label and the covering button.
    void generateParts();
    // "没有适用的优惠" (and no choice, button hidden) below one entry, else row 0's name.
    QString obtainDiscountTitle(int count);
    void showPicker();
    void didChooseDiscount(ActionSheetPicker* sheet);
    // The alert of the current discount.
    void chooseDiscountBtn();

    QWidget* youHuiView() const { return m_youHuiView; }
    UILabel* getSdisLabel() const { return m_getSdisLabel; }
    UIButton* btnDiscChoose() const { return m_btnDiscChoose; }
    UIButton* hiddenButton() const { return m_hiddenButton; }
    ActionSheetPicker* discountPicker() const { return m_discountPicker; }
    QString isgetSdisId() const { return m_isgetSdisId; }
    QString discountsDate() const { return m_discountsDate; }

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

private:
    void makeLabel();
    void makeChooseButton();
    void makeHiddenButton();
    void generateDiscountPicker();

    QStringList m_discounts;
    Alert m_alert;
    QPointer<QWidget> m_youHuiView;
    QPointer<UILabel> m_getSdisLabel;
    QPointer<UIButton> m_btnDiscChoose;
    QPointer<UIButton> m_hiddenButton;
    QPointer<ActionSheetPicker> m_discountPicker;
    QString m_isgetSdisId = QStringLiteral("[0]");
    QString m_discountsDate;
};
