#pragma once

#include "core/foundation/Amount.h"
#include "core/ui/ActionSheetPicker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>

// One option line of an order form: a title, a price and a state the customer changes by
// ticking (style 1), counting on a wheel (2), typing a text on a screen of its own (3) or
// choosing one named alternative on a wheel (4). Every change the customer makes is told to
// the owner, so it can recompute the total; changes the owner makes are not.
class PayItem : public QWidget, public UIPickerViewDataSource, public UIPickerViewDelegate
{
    Q_OBJECT
public:
    using Selector = std::function<void(PayItem* item)>;

    enum Style { StyleCheck = 1, StyleCount = 2, StyleInput = 3, StyleFields = 4 };

    explicit PayItem(QWidget* parent = nullptr);
    ~PayItem() override;

    // The first object of the interface file "PayItem" with its wheel sheet, or null.
    static PayItem* loadFromNib();

    // Hides QWidget::style() on purpose: the row's kind, as the forms name it.
    int style() const { return m_style; }
    // Shows the state again, as the kind decides between the tick and the count.
    void setStyle(int style);
    int value() const { return m_value; }
    // Shows the state; the owner is not told.
    void setValue(int value);
    int count() const { return m_count; }
    void setCount(int count);
    Amount price() const { return m_price; }
    void setPrice(const Amount& price);
    QString currency() const { return m_currency; }
    void setCurrency(const QString& currency);
    QString units() const { return m_units; }
    void setUnits(const QString& units);
    int detail() const { return m_detail; }
    void setDetail(int detail);
    QString detailMes() const { return m_detailMes; }
    void setDetailMes(const QString& detailMes) { m_detailMes = detailMes; }
    QVariantList fields() const { return m_fields; }
    // "不需要" (null value) goes in front; an empty list leaves no fields at all.
    void setFields(const QVariantList& fields);
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString hint() const { return m_hint; }
    void setHint(const QString& hint) { m_hint = hint; }
    QString tip() const { return m_tip; }
    void setTip(const QString& tip) { m_tip = tip; }
    int keyboardType() const { return m_keyboardType; }
    void setKeyboardType(int type) { m_keyboardType = type; }
    QObject* owner() const { return m_owner; }
    void setOwner(QObject* owner) { m_owner = owner; }
    Selector selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }
    QObject* model() const { return m_model; }
    void setModel(QObject* model) { m_model = model; }
    ActionSheetPicker* sheetPicker() const { return m_sheetPicker; }

    UILabel* lblTitle() const { return m_lblTitle; }
    void setLblTitle(UILabel* label) { m_lblTitle = label; }
    UILabel* lblPrice() const { return m_lblPrice; }
    void setLblPrice(UILabel* label) { m_lblPrice = label; }
    UILabel* lblValue() const { return m_lblValue; }
    void setLblValue(UILabel* label) { m_lblValue = label; }
    UIButton* btnCheck() const { return m_btnCheck; }
    void setBtnCheck(UIButton* button) { m_btnCheck = button; }
    UIButton* btnDetail() const { return m_btnDetail; }
    void setBtnDetail(UIButton* button) { m_btnDetail = button; }
    UIControl* ControlClick() const { return m_controlClick; }
    void setControlClick(UIControl* control) { m_controlClick = control; }

    void setTitle(const QString& title);
    void setCheck(bool check);
    bool isChecked() const { return m_value > 0; }
    // Every change the customer makes comes through here.
    void setValueWithCallBack(int value);
    void hidePriceLabel(bool hide);

    // Null (invalid) for an index outside the fields.
    QString obtainFieldKey(int index) const;
    QVariant obtainFieldValue(int index) const;
    QString obtainSelectedFieldKey() const { return obtainFieldKey(m_value); }
    QVariant obtainSelectedFieldValue() const { return obtainFieldValue(m_value); }

    void showPickerView();
    void obtainUserInput();
    void showDetail();

    // The tap handler of the tick button, the explanation button and the covering control.
    void onClick(QObject* sender);
    void actionSheetDone(ActionSheetPicker* sheet);
    void inputDone(const QString& text);

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QString pickerViewTitleForRowForComponent(UIPickerView* pickerView, int row, int component) override;

private:
    void makeSheetPicker();
    void renewPrice();

    int m_style = 0;
    int m_value = 0;
    int m_count = 0;
    Amount m_price = Amount::fromFen(0);
    QString m_currency;
    QString m_units;
    int m_detail = 0;
    QString m_detailMes;
    QVariantList m_fields;
    QString m_text;
    QString m_hint;
    QString m_tip;
    int m_keyboardType = UIKeyboardTypeDefault;
    QPointer<QObject> m_owner;
    Selector m_selector;
    QPointer<QObject> m_model;
    QPointer<ActionSheetPicker> m_sheetPicker;
    QPointer<UILabel> m_lblTitle;
    QPointer<UILabel> m_lblPrice;
    QPointer<UILabel> m_lblValue;
    QPointer<UIButton> m_btnCheck;
    QPointer<UIButton> m_btnDetail;
    QPointer<UIControl> m_controlClick;
};
