/*
 * Types into a search bar through the line edit inside it and checks which actions reach the
 * delegate.
 */
#include "platform/ui/UISearchBar.h"

#include "TestSupport.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class SearchRecorder : public UISearchBarDelegate
{
public:
    void searchBarTextDidChange(UISearchBar*, const QString& text) override { changes.append(text); }
    void searchBarSearchButtonClicked(UISearchBar*) override { ++searches; }
    void searchBarCancelButtonClicked(UISearchBar*) override { ++cancels; }
    QStringList changes;
    int searches = 0;
    int cancels = 0;
};

TEST(UISearchBarTest, TellsItsDelegateOfTypingSearchAndCancel)
{
    UISearchBar bar;
    bar.setPlaceholder(QString::fromUtf8("城市名/拼音"));
    bar.setShowsCancelButton(true);
    SearchRecorder recorder;
    bar.setDelegate(&recorder);
    bar.show();
    TestSupport::savePicture(&bar, "search_bar");

    // Keys have to go to the inner QLineEdit; the assertion stops the test before a null pointer
    // is used.
    auto* edit = bar.searchField()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    bar.becomeFirstResponder();
    QTest::keyClicks(edit, "bj");
    // Each key gives one call carrying the whole text so far, not just the new letter.
    EXPECT_EQ(recorder.changes, QStringList({"b", "bj"}));
    EXPECT_EQ(bar.text(), "bj");

    // Setting the text from code is not the user's typing.
    bar.setText(QString::fromUtf8("北京"));
    // Still the two entries "b" and "bj", though the text is now different.
    EXPECT_EQ(recorder.changes.size(), 2);

    bar.searchField()->pressReturn();
    EXPECT_EQ(recorder.searches, 1);
    QTest::mouseClick(bar.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.cancels, 1);
}

} // namespace
