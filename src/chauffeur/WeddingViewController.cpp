/*
 * Searches for wedding cars by city, start and colour of the main car. The colours are loaded from
 * WeddingModel each time the user wants to choose; a successful answer refills the picker and
 * shows the sheet, and its done action stores and saves the choice. Two flat lists describe a row:
 * weddArray holds an id and a name, colorArray three colour channels, and both must follow the
 * same row order. The sheet is made in viewDidLoad, so that it is there when an answer arrives.
 */
#include "chauffeur/WeddingViewController.h"

#include "chauffeur/ChauffeurFormInterfaceFile.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/models/WeddingModel.h"
#include "core/model/MVTResult.h"
#include "core/storage/SharedPreference.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "places/CityInLandViewController.h"
#include "places/models/RegionType.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"

namespace
{
const QString kColourId = QStringLiteral("颜色Id");
const QString kColourName = QStringLiteral("颜色名");
const char* const kSwatchName = "swatch";
} // namespace

WeddingViewController::WeddingViewController(const QString& nibName, QObject* parent)
    : DaiJiaCityFormController(nibName, QStringLiteral("婚庆"), QStringLiteral("8"), parent)
{
    ChauffeurFormInterfaceFile::registerNibs();
}

WeddingViewController::~WeddingViewController()
{
    // Cancelled first, so that no answer reaches a form that is being destroyed.
    if (m_weddingModel)
        m_weddingModel->clearDelegateAndCancel();
    if (m_sheetPicker) {
        // The sheet and its picker point back to this form, so these links are cut before the
        // sheet is deleted.
        m_sheetPicker->setTarget(nullptr);
        m_sheetPicker->picker()->setDelegate(nullptr);
        m_sheetPicker->picker()->setDataSource(nullptr);
        delete m_sheetPicker.data();
    }
}

SharedPreference* WeddingViewController::store() const
{
    return SharedPreference::weddingMainSharedPreference();
}

void WeddingViewController::viewDidLoad()
{
    DaiJiaCityFormController::viewDidLoad();
    genColorActionSheetPicker();
}

void WeddingViewController::loadSearchesFromLoc()
{
    const SharedPreference* preferences = store();
    // The result is not needed here, as the colour has defaults of its own: id 0 with the text of
    // anyColour().
    restoreCityDayAndTime();
    m_selectedColor = preferences->obtainString(kColourName, anyColour());
    m_isColorId = preferences->obtainInt(kColourId, 0);
    displayCity();
    if (m_isColorLabel)
        m_isColorLabel->setText(m_selectedColor);
}

void WeddingViewController::saveSearchesToLoc()
{
    SharedPreference* preferences = store();
    putCityDayAndTime();
    // Id and name are written as a pair or not at all, so a stored id always comes with its name.
    if (!m_selectedColor.isEmpty()) {
        preferences->putInt(m_isColorId, kColourId);
        preferences->putString(m_selectedColor, kColourName);
    }
    preferences->commit();
}

void WeddingViewController::displayCity()
{
    if (isCityLabel())
        isCityLabel()->setText(selectedCity() ? selectedCity()->name() : QString());
}

void WeddingViewController::willBeginSelectRegion(const std::optional<Region>& region, const std::optional<Region>&,
    int type, const std::optional<Region>&, const std::optional<Region>&)
{
    // Only the city can be picked in this form; other region types are ignored.
    if (type != RegionTypeChauffeurCity)
        return;
    auto* picker = new CityInLandViewController(type, isWeddingId(), QString());
    picker->setTitle(QStringLiteral("用车城市"));
    picker->setSelectedRegionId(region ? region->regionId() : QString());
    picker->setDelegate(this);
    pushPicker(picker);
}

// The main car's colour.

void WeddingViewController::genColorActionSheetPicker()
{
    // One sheet serves the whole life of the form, so a second call changes nothing.
    if (m_sheetPicker)
        return;
    m_sheetPicker = new ActionSheetPicker(
        QStringLiteral("主车颜色"), this, [this](ActionSheetPicker* sheet) { actionCardSheetDone(sheet); },
        ActionSheetPicker::Action());
    m_sheetPicker->picker()->setDataSource(this);
    m_sheetPicker->picker()->setDelegate(this);
}

void WeddingViewController::go2SelectColor()
{
    willBeginSelectColor(m_selectedColor);
}

void WeddingViewController::willBeginSelectColor(const QString&)
{
    IndicatorView::startSharedInView(view(), QStringLiteral("正在查询，请稍候..."));
    // The model is created once and reused, but loading() runs on each call.
    if (!m_weddingModel) {
        m_weddingModel = new WeddingModel(this);
        m_weddingModel->setDelegate(this);
    }
    m_weddingModel->loading();
}

void WeddingViewController::respondFromRequestCode(int, int resultCode, MVTModel* data)
{
    // An answer from any other model is dropped before the indicator is touched, so it cannot end
    // the wait for the colours.
    if (!m_weddingModel || data != m_weddingModel)
        return;
    IndicatorView::stopShared();
    if (resultCode == MVTResult::Success) {
        if (m_sheetPicker) {
            // The rows depend on the lists just loaded, so the picker is refilled before it is
            // shown.
            m_sheetPicker->picker()->reloadAllComponents();
            m_sheetPicker->show();
        }
    } else if (resultCode == MVTResult::Refused) {
        showPromptDialog(m_weddingModel->message());
    } else {
        showPromptDialog(QStringLiteral("加载数据失败，请重新加载。"));
    }
}

int WeddingViewController::numberOfComponentsInPickerView(UIPickerView*)
{
    return 1;
}

int WeddingViewController::pickerViewNumberOfRowsInComponent(UIPickerView*, int)
{
    // The list runs id, name, id, name: six entries make three rows, and an unpaired seventh is
    // left out by the division.
    return m_weddingModel ? static_cast<int>(m_weddingModel->weddArray().size() / 2) : 0;
}

QWidget* WeddingViewController::pickerViewViewForRowForComponentReusingView(UIPickerView*, int row, int, QWidget* view)
{
    const QList<int> colours = m_weddingModel ? m_weddingModel->colorArray() : QList<int>();
    // Each row takes three channels, so row 2 reads entries 6, 7 and 8 and needs at least nine of
    // them.
    if (row < 0 || 3 * row + 2 >= colours.size())
        return nullptr;
    // The swatch is looked up by its object name and the label by its type. If either is missing,
    // the view is not one of ours and a new one is built.
    QWidget* swatch = view ? view->findChild<QWidget*>(QString::fromLatin1(kSwatchName)) : nullptr;
    UILabel* label = view ? view->findChild<UILabel*>() : nullptr;
    if (!swatch || !label) {
        view = new QWidget;
        view->resize(280, 30);
        swatch = new QWidget(view);
        swatch->setObjectName(QString::fromLatin1(kSwatchName));
        ViewExt::setFrame(swatch, QRectF(15, 10, 20, 20));
        label = new UILabel(view);
        label->setFont(UIFont::systemFontOfSize(16));
        ViewExt::setBackgroundColor(label, Qt::transparent);
    }
    ViewExt::setBackgroundColor(swatch, QColor(colours.at(3 * row), colours.at(3 * row + 1), colours.at(3 * row + 2)));
    // Row 0 has no swatch, so its label starts further left, at 20 instead of 40.
    swatch->setHidden(row == 0);
    ViewExt::setFrame(label, QRectF(row == 0 ? 20 : 40, 5, 100, 30));
    // value() gives an empty text when there are fewer names than colours.
    label->setText(m_weddingModel->weddArray().value(2 * row + 1));
    return view;
}

void WeddingViewController::actionCardSheetDone(ActionSheetPicker* sheet)
{
    const QStringList colours = m_weddingModel ? m_weddingModel->weddArray() : QStringList();
    const int row = sheet && sheet->picker() ? sheet->picker()->selectedRowInComponent(0) : -1;
    // Row 1 uses entry 2 as the id and entry 3 as the name, so both must exist. With no valid row,
    // -1 included, the former colour stays and is saved again below.
    if (colours.size() >= 2 && row >= 0 && 2 * row + 1 < colours.size()) {
        m_selectedColor = colours.at(2 * row + 1);
        m_isColorId = colours.at(2 * row).toInt();
        if (m_isColorLabel)
            m_isColorLabel->setText(m_selectedColor);
    }
    saveSearchesToLoc();
}

// The search.

void WeddingViewController::actionDoSearching()
{
    // The start is the only thing checked here; the colour needs no test because it has a default.
    if (startsTooSoon()) {
        showPromptDialog(tooEarlyMessage());
        return;
    }
    auto* list = new DaiJiaSearchListViewController;
    fillQuoteList(list);
    // Id and name are handed over together, as they were stored by the picker or loaded from the
    // preferences.
    list->daijiaColorId = m_isColorId;
    list->daiJiaColorName = m_selectedColor;
    pushQuoteList(list);
}
