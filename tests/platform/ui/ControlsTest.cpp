/*
 * Drives the hand-made controls with synthetic mouse and wheel events and checks selection, limits
 * and change reports. A recurring rule is that user actions are reported to delegates and targets
 * while changes made in code are silent. The fixture switches animation off so that results can be
 * read right after each event. The last test lays many controls on one sheet and saves a picture
 * of it.
 */
#include "TestSupport.h"

#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Cities in one wheel and districts in another, by title.
class Places : public UIPickerViewDataSource, public UIPickerViewDelegate
{
public:
    // Seven entries; the test later removes one to see whether the wheel asks again.
    QStringList cities{QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州"), QStringLiteral("深圳"),
        QStringLiteral("杭州"), QStringLiteral("成都"), QStringLiteral("西安")};
    QList<QPair<int, int>> selected;
    int numberOfComponentsInPickerView(UIPickerView*) override { return 2; }
    int pickerViewNumberOfRowsInComponent(UIPickerView*, int component) override
    {
        // The second wheel is given 100 rows, far more than fit in view, to show that labels are
        // not built for them all.
        return component == 0 ? static_cast<int>(cities.size()) : 100;
    }
    QString pickerViewTitleForRowForComponent(UIPickerView*, int row, int component) override
    {
        // value() gives an empty string for a row past the end of the list, so a stale row would
        // not crash here.
        return component == 0 ? cities.value(row) : QStringLiteral("第%1区").arg(row + 1);
    }
    void pickerViewDidSelectRowInComponent(UIPickerView*, int row, int component) override
    {
        // Stored as row first, then component, in the order of the callback's arguments.
        selected.append({row, component});
    }
};

class ControlsTest : public ::testing::Test
{
protected:
    // The switch is global; the destructor turns it back on for other fixtures.
    ControlsTest() { UIAnimationSettings::setAnimationsEnabled(false); }
    ~ControlsTest() override { UIAnimationSettings::setAnimationsEnabled(true); }
};

} // namespace

TEST_F(ControlsTest, PickerSelectsRowsAndBuildsOnlyTheRowsInView)
{
    Places places;
    UIPickerView picker;
    picker.setDataSource(&places);
    picker.setDelegate(&places);
    picker.show();
    EXPECT_EQ(picker.numberOfComponents(), 2);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 100);
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
    // There are only components 0 and 1, so asking for component 5 gives -1.
    EXPECT_EQ(picker.selectedRowInComponent(5), -1);

    picker.selectRow(2, 0, true);
    picker.selectRow(60, 1, false);
    // Valid rows run from 0 to 99, so row 100 is ignored and the wheel stays at 60.
    picker.selectRow(100, 1, false);
    EXPECT_EQ(picker.selectedRowInComponent(0), 2);
    EXPECT_EQ(picker.selectedRowInComponent(1), 60);
    // Presets are not the user's choice: the delegate hears nothing.
    EXPECT_TRUE(places.selected.isEmpty());
    auto* label = qobject_cast<UILabel*>(picker.viewForRowForComponent(2, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("广州"));
    // Row 0 is far from the selected row 60, so it has no view; at most seven labels exist for the
    // hundred rows.
    EXPECT_EQ(picker.viewForRowForComponent(0, 1), nullptr);
    EXPECT_LE(picker.wheelForComponent(1)->contentView()->findChildren<UILabel*>().size(), 7);

    // The wheel by hand: a wheel notch moves 40 points, and the wheel settles on the nearest row.
    QWheelEvent notch(QPointF(20, 100), QPointF(20, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker.wheelForComponent(0), &notch);
    // The notch carries the wheel on from the preset row 2 to row 3, and this time the delegate is
    // told.
    EXPECT_EQ(picker.selectedRowInComponent(0), 3);
    EXPECT_EQ(places.selected, (QList<QPair<int, int>>{{3, 0}}));

    // A tap on a row turns the wheel to it and chooses it; a tap on the chosen row changes nothing.
    UIScrollView* wheel = picker.wheelForComponent(0);
    const double rowHeight = picker.rowSizeForComponent(0).height();
    // Gives a row's centre in the wheel's own coordinates by taking the scroll offset away from
    // its place in the content. The offset is read at each call, so the same row gives a new point
    // after the wheel has turned.
    const auto rowCentre = [&](int row) {
        return QPoint(
            wheel->width() / 2, static_cast<int>(row * rowHeight - wheel->contentOffset().y() + rowHeight / 2));
    };
    QTest::mouseClick(wheel, Qt::LeftButton, Qt::NoModifier, rowCentre(4));
    EXPECT_EQ(picker.selectedRowInComponent(0), 4);
    EXPECT_EQ(places.selected, (QList<QPair<int, int>>{{3, 0}, {4, 0}}));
    // Row 4 was tapped off-centre, and now its centre has moved to the middle of the wheel.
    EXPECT_EQ(rowCentre(4).y(), wheel->height() / 2) << "the chosen row stands in the middle";
    QTest::mouseClick(wheel, Qt::LeftButton, Qt::NoModifier, rowCentre(4));
    EXPECT_EQ(picker.selectedRowInComponent(0), 4);
    EXPECT_EQ(places.selected.size(), 2);

    picker.setShowsSelectionIndicator(true);
    TestSupport::savePicture(&picker, QStringLiteral("picker_titles"));

    places.cities.removeLast();
    // The wheel asks the data source for its row count again and goes from seven rows to six.
    picker.reloadComponent(0);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 6);
}

TEST_F(ControlsTest, SegmentsSwitchesAndPages)
{
    UISegmentedControl segments({QStringLiteral("自驾"), QStringLiteral("代驾"), QStringLiteral("境外")});
    // Three segments over 240 points are 80 wide each, so x = 20 hits segment 0, x = 120 hits 1
    // and x = 200 hits 2.
    segments.resize(240, 30);
    QList<int> values;
    QObject target;
    segments.addTarget(
        &target, [&](UIControl* c) { values << static_cast<UISegmentedControl*>(c)->selectedSegmentIndex(); },
        UIControl::ValueChanged);
    // The first tap selects segment 1 and is reported; the second changes nothing and is not. That
    // is why the list holds a single 1.
    QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(120, 15));
    QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(120, 15));
    // A disabled segment ignores the tap: no report, and segment 1 stays selected.
    segments.setEnabledForSegmentAtIndex(false, 2);
    QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_EQ(values, QList<int>{1});
    EXPECT_EQ(segments.selectedSegmentIndex(), 1);
    // In momentary mode each tap is reported, even on the same segment. The callback still reads
    // index 0, but no selection remains afterwards.
    segments.setMomentary(true);
    QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseClick(&segments, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(values, (QList<int>{1, 0, 0}));
    EXPECT_EQ(segments.selectedSegmentIndex(), UISegmentedControl::kNoSegment);

    UISwitch toggle;
    int flips = 0;
    toggle.addTarget(
        &target, [&](UIControl*) { ++flips; }, UIControl::ValueChanged);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isOn());
    // Switching in code raises no ValueChanged, so the count stays at the one tap.
    toggle.setOn(false, true);
    EXPECT_EQ(flips, 1);

    UIPageControl pages;
    pages.setNumberOfPages(4);
    // A tap on the right goes one page forward and not to the spot tapped: two taps lead from page
    // 0 to 2. A tap near the left edge then goes one back.
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(300, 18));
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(300, 18));
    EXPECT_EQ(pages.currentPage(), 2);
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(10, 18));
    EXPECT_EQ(pages.currentPage(), 1);
    // Past the end, the page is clamped to the last of four, index 3.
    pages.setCurrentPage(9);
    EXPECT_EQ(pages.currentPage(), 3);
}

TEST_F(ControlsTest, ActionSheetDimsTheWindowAndGoesHome)
{
    QWidget window;
    window.resize(320, 480);
    QWidget home;
    // This sheet starts as a child of home; showing it moves it to the window, and dismissing it
    // must give it back to that parent.
    auto* sheet = new UIActionSheet(&home);
    sheet->resize(320, 200);
    window.show();
    sheet->showInView(&window);
    EXPECT_EQ(sheet->parentWidget(), &window);
    // A sheet with content of its own keeps its size and stands at the window's top, with the
    // dimming view covering the whole window.
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 320, 200));
    ASSERT_NE(sheet->dimmingView(), nullptr);
    EXPECT_EQ(sheet->dimmingView()->geometry(), window.rect());
    EXPECT_TRUE(sheet->isShowing());
    sheet->dismissWithClickedButtonIndex(0, true);
    EXPECT_FALSE(sheet->isShowing());
    EXPECT_EQ(sheet->parentWidget(), &home);
    // The dimming view is dropped on dismissal, so the pointer must not be kept beyond it.
    EXPECT_EQ(sheet->dimmingView(), nullptr);
}

TEST_F(ControlsTest, PictureOfTheControls)
{
    QWidget sheet;
    sheet.resize(320, 300);
    // The palette's window colour is painted only when the widget fills its background.
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, QColor(239, 239, 244));
    sheet.setPalette(palette);

    // The controls are children of the sheet on the stack, so Qt deletes them with it and the test
    // frees nothing.
    auto* segments
        = new UISegmentedControl({QStringLiteral("自驾"), QStringLiteral("代驾"), QStringLiteral("境外")}, &sheet);
    segments->setGeometry(20, 20, 280, 30);
    segments->setSelectedSegmentIndex(0);
    auto* bar = new UISegmentedControl({QStringLiteral("前一项"), QStringLiteral("后一项")}, &sheet);
    bar->setSegmentedControlStyle(UISegmentedControl::StyleBar);
    bar->sizeToFit();
    bar->move(20, 64);
    // Shows a disabled segment beside an enabled one in the picture.
    bar->setEnabledForSegmentAtIndex(false, 0);
    auto* on = new UISwitch(&sheet);
    on->move(20, 110);
    on->setOn(true);
    auto* off = new UISwitch(&sheet);
    off->move(120, 110);
    auto* field = new UITextField(&sheet);
    field->setBorderStyle(UITextField::BorderStyleRoundedRect);
    field->setPlaceholder(QStringLiteral("请输入手机号码"));
    field->setGeometry(20, 150, 280, 31);
    auto* secure = new UITextField(&sheet);
    secure->setBorderStyle(UITextField::BorderStyleRoundedRect);
    secure->setSecureTextEntry(true);
    secure->setText(QStringLiteral("secret"));
    secure->setGeometry(20, 190, 280, 31);
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorView::StyleGray, &sheet);
    spinner->move(20, 235);
    spinner->startAnimating();
    auto* dark = new QWidget(&sheet);
    dark->setGeometry(80, 230, 220, 36);
    dark->setAutoFillBackground(true);
    QPalette darkPalette = dark->palette();
    darkPalette.setColor(QPalette::Window, QColor(60, 60, 60));
    dark->setPalette(darkPalette);
    auto* pages = new UIPageControl(dark);
    pages->setGeometry(0, 0, 220, 36);
    pages->setNumberOfPages(5);
    pages->setCurrentPage(1);
    // An empty result would mean that no picture was saved; the look itself is not compared here.
    EXPECT_FALSE(TestSupport::savePicture(&sheet, QStringLiteral("controls")).isEmpty());
}
