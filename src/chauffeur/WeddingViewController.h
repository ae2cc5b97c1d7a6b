/*
 * Adds a choice of the main car's colour to the city form it derives from, and serves as both data
 * source and delegate of a picker view. The wedding id has no field here: its getter and setter go
 * straight to the base form's service type id, so changing either changes both. The chosen colour
 * is kept as a text and a number side by side.
 */
#pragma once

#include "chauffeur/DaiJiaCityFormController.h"
#include "chauffeur/models/WeddingModel.h"
#include "platform/ui/UIPickerViewDataSource.h"
#include "platform/ui/UIPickerViewDelegate.h"

// The wedding-car search form: city, day, time and the main car's colour.
class WeddingViewController : public DaiJiaCityFormController,
                              public UIPickerViewDataSource,
                              public UIPickerViewDelegate
{
    Q_OBJECT
public:
    // Static, so the text can be shown or compared against without a form at hand.
    static QString anyColour() { return QStringLiteral("不限颜色"); }

    explicit WeddingViewController(const QString& nibName = QString(), QObject* parent = nullptr);
    ~WeddingViewController() override;

    QString isWeddingId() const { return serviceTypeId(); }
    void setIsWeddingId(const QString& id) { setServiceTypeId(id); }
    QString selectedColor() const { return m_selectedColor; }
    int isColorId() const { return m_isColorId; }
    // Null until a picker is set and again once that picker is destroyed, so test it before use.
    ActionSheetPicker* sheetPicker() const { return m_sheetPicker; }
    WeddingModel* weddingModel() const { return m_weddingModel; }

    UILabel* isColorLabel() const { return m_isColorLabel; }
    void setIsColorLabel(UILabel* label) { m_isColorLabel = label; }
    UIButton* isColorButton() const { return m_isColorButton; }
    void setIsColorButton(UIButton* button) { m_isColorButton = button; }

    void go2SelectColor();
    void actionDoSearching() override;

    // Each region may be absent; test the optional before reading its value.
    void willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>& relativeRegion,
        int type, const std::optional<Region>& selectReturnCounty,
        const std::optional<Region>& selectedReturnPiont) override;
    void willBeginSelectColor(const QString& color);
    void respondFromRequestCode(int requestCode, int resultCode, MVTModel* data) override;
    void genColorActionSheetPicker();
    void actionCardSheetDone(ActionSheetPicker* sheet);

    int numberOfComponentsInPickerView(UIPickerView* pickerView) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView* pickerView, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(
        UIPickerView* pickerView, int row, int component, QWidget* view) override;

    void loadSearchesFromLoc() override;
    void saveSearchesToLoc() override;

protected:
    SharedPreference* store() const override;
    void viewDidLoad() override;
    void displayCity() override;

private:
    QString m_selectedColor;
    // Starts at 0 while m_selectedColor starts as a null string; a change to one has to be matched
    // in the other.
    int m_isColorId = 0;
    // QPointer does not own its object: it turns null when the object is deleted, and dropping it
    // deletes nothing.
    QPointer<ActionSheetPicker> m_sheetPicker;
    QPointer<WeddingModel> m_weddingModel;
    QPointer<UILabel> m_isColorLabel;
    QPointer<UIButton> m_isColorButton;
};
