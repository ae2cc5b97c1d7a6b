/*
 * Drives VelmoraFormPrice, which decides what price the form shows and what it may book, through a
 * table of single moves. Figures come in from the settings, a price check or a submission, and
 * most calls return the next step for the form. The figure shown and the figure booked are
 * separate: a check or a submission can change what is shown while the booked one stays until
 * settings are accepted or the customer takes an offer. The helpers reach their start states
 * through the same public calls, so no row starts from an impossible one.
 */
#include "selfdrive_booking/models/VelmoraFormPrice.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{
using Next = VelmoraFormPrice::Next;

Amount velmoraFormPriceYuan(int yuan)
{
    return Amount::fromYuan(yuan);
}

// A figure as the form shows it, "none" where nothing replaces the quote's total.
std::string velmoraFormPriceText(const std::optional<Amount>& amount)
{
    return amount ? amount->totalText().toStdString() : std::string("none");
}

// The settings named 600 for the first stores.
VelmoraFormPrice velmoraFormPriceLoaded()
{
    VelmoraFormPrice price;
    // The returned step is dropped here and in the other helpers; they are only after the state it
    // leaves.
    price.settingsRead(velmoraFormPriceYuan(600));
    return price;
}

// The check for another store named 640, its settings still loading.
VelmoraFormPrice velmoraFormPriceChecked()
{
    VelmoraFormPrice price = velmoraFormPriceLoaded();
    // Announces the check before its answer is read, in the order the form would do it.
    price.checkSent();
    // The 640 is shown but not booked: 600 stays the booked figure until the new store's settings
    // arrive.
    price.checkRead(false, velmoraFormPriceYuan(640));
    return price;
}

// The check for another store named no figure, and the reload of its settings was refused.
VelmoraFormPrice velmoraFormPriceRefusedUnnamed()
{
    VelmoraFormPrice price = velmoraFormPriceLoaded();
    price.checkSent();
    price.checkRead(false, std::nullopt);
    // Nothing is left to confirm the price with: the check gave no figure and the settings did not
    // come. The form can then only check again before it books.
    price.settingsRefused();
    return price;
}

// A submission was answered with 630 and the customer has not taken it.
VelmoraFormPrice velmoraFormPriceOffered()
{
    VelmoraFormPrice price = velmoraFormPriceLoaded();
    // The 630 is only an offer at this point. The booked figure is still 600, and asksFirst stays
    // true until offerTaken.
    price.submissionRead(false, velmoraFormPriceYuan(630));
    return price;
}
} // namespace

// Each row starts from a state the form reaches, makes one move and checks what the form does
// next, what it shows, whether book is live and asks or checks first, and what it would book.
TEST(VelmoraFormPriceTest, EveryMoveShowsOnlyAFigureItWouldBook)
{
    struct Case {
        const char* name;
        VelmoraFormPrice start;
        std::function<Next(VelmoraFormPrice&)> move;
        // What the call tells the form to do. Calls that return nothing, such as settingsRefused,
        // are wrapped to give Nothing.
        Next next;
        std::string shown;
        bool bookable;
        bool asksFirst;
        std::string booked;
        // Defaults to false, so only the two rows where a reload was refused with a booked figure
        // at hand name it.
        bool checksFirst = false;
    };
    // An unreadable amount, not an absent one: it stands for a price that was named but could not
    // be understood, while nullopt means none was named.
    const Amount none;
    // The figures tell the sources apart: 600 is from the first settings, 640 from the check, 650
    // from settings that contradict it and 630 from a submission. A row that mixes up its sources
    // therefore shows the wrong number.
    const Case cases[] = {
        {"first settings", {}, [](auto& p) { return p.settingsRead(velmoraFormPriceYuan(600)); }, Next::Nothing,
            "￥600", true, false, "￥600"},
        {"first settings unreadable", {}, [&](auto& p) { return p.settingsRead(none); }, Next::RetrySettings,
            "价格待确认", false, false, "none"},
        {"first settings of 0", {}, [](auto& p) { return p.settingsRead(Amount::fromFen(0)); }, Next::RetrySettings,
            "价格待确认", false, false, "none"},
        {"the check confirms", velmoraFormPriceLoaded(),
            [](auto& p) {
                p.checkSent();
                return p.checkRead(true, std::nullopt);
            },
            Next::Nothing, "￥600", true, false, "￥600"},
        {"the check names another price", velmoraFormPriceLoaded(),
            [](auto& p) {
                // Another price makes the loaded settings stale, so the form must reload them, and
                // booking stays off until they arrive.
                p.checkSent();
                return p.checkRead(false, velmoraFormPriceYuan(640));
            },
            Next::ReloadSettings, "￥640", false, false, "￥600"},
        {"the check names none", velmoraFormPriceLoaded(), [](auto& p) { return p.checkRead(false, std::nullopt); },
            Next::ReloadSettings, "价格待确认", false, false, "￥600"},
        {"the check names 0", velmoraFormPriceLoaded(), [](auto& p) { return p.checkRead(false, Amount::fromFen(0)); },
            Next::ReloadSettings, "价格待确认", false, false, "￥600"},
        {"the check names one unreadable", velmoraFormPriceLoaded(), [&](auto& p) { return p.checkRead(false, none); },
            Next::ReloadSettings, "价格待确认", false, false, "￥600"},
        {"the store's settings after a check that named none", velmoraFormPriceLoaded(),
            [](auto& p) {
                // With no figure from the check there is nothing to compare, so the new settings
                // are taken at once and 640 becomes both shown and booked. Had the check said 640
                // and the settings 650, the result would be Disagree.
                p.checkSent();
                p.checkRead(false, std::nullopt);
                return p.settingsRead(velmoraFormPriceYuan(640));
            },
            Next::Nothing, "￥640", true, false, "￥640"},
        {"the store's settings agree", velmoraFormPriceChecked(),
            [](auto& p) { return p.settingsRead(velmoraFormPriceYuan(640)); }, Next::Nothing, "￥640", true, false,
            "￥640"},
        {"the store's settings disagree", velmoraFormPriceChecked(),
            [](auto& p) { return p.settingsRead(velmoraFormPriceYuan(650)); }, Next::Disagree, "价格待确认", false,
            false, "￥600"},
        {"the store's settings refused", velmoraFormPriceChecked(),
            [](auto& p) {
                // The refusal turns booking on again but with checksFirst set, so 640 stays on
                // show while 600 is still the booked figure.
                p.settingsRefused();
                return Next::Nothing;
            },
            Next::Nothing, "￥640", true, false, "￥600", true},
        {"the check again after refused settings", velmoraFormPriceChecked(),
            [](auto& p) {
                p.settingsRefused();
                // Sending the check ends the checksFirst state; its answer of 640 puts the form
                // back to waiting for settings.
                p.checkSent();
                return p.checkRead(false, velmoraFormPriceYuan(640));
            },
            Next::ReloadSettings, "￥640", false, false, "￥600"},
        {"the store's settings refused after a check that named none", velmoraFormPriceLoaded(),
            [](auto& p) {
                p.checkSent();
                p.checkRead(false, std::nullopt);
                p.settingsRefused();
                return Next::Nothing;
            },
            Next::Nothing, "价格待确认", true, false, "￥600", true},
        {"the check again after refused settings names a figure", velmoraFormPriceRefusedUnnamed(),
            [](auto& p) {
                p.checkSent();
                return p.checkRead(false, velmoraFormPriceYuan(640));
            },
            Next::ReloadSettings, "￥640", false, false, "￥600"},
        {"the check again after refused settings names none again", velmoraFormPriceRefusedUnnamed(),
            [](auto& p) {
                // A second answer without a figure leads to another reload, not back to a live
                // button.
                p.checkSent();
                return p.checkRead(false, std::nullopt);
            },
            Next::ReloadSettings, "价格待确认", false, false, "￥600"},
        {"the check again after refused settings confirms", velmoraFormPriceRefusedUnnamed(),
            [](auto& p) {
                // The confirmation applies to the booked 600, which was kept through the unnamed
                // check and the refusal, so it can be shown and booked again.
                p.checkSent();
                return p.checkRead(true, std::nullopt);
            },
            Next::Nothing, "￥600", true, false, "￥600"},
        {"the store's settings refused after a check that named none, nothing booked yet", {},
            [](auto& p) {
                // Unreadable settings leave nothing booked. The refusal below then cannot make the
                // button live, unlike in the row that started from 600.
                p.settingsRead(Amount());
                p.checkSent();
                p.checkRead(false, std::nullopt);
                p.settingsRefused();
                return Next::Nothing;
            },
            Next::Nothing, "价格待确认", false, false, "none"},
        {"the first settings refused", {},
            [](auto& p) {
                // No check has called a price into question yet, so nothing replaces the quote's
                // total and shown is none, not the unconfirmed text.
                p.settingsRefused();
                return Next::Nothing;
            },
            Next::Nothing, "none", false, false, "none"},
        {"the store's settings unreadable", velmoraFormPriceChecked(), [&](auto& p) { return p.settingsRead(none); },
            Next::RetrySettings, "￥640", false, false, "￥600"},
        {"settings read again agree after unreadable ones", velmoraFormPriceChecked(),
            [&](auto& p) {
                // Unreadable settings do not discard the check's 640, so the next reading still
                // has a figure to agree with.
                p.settingsRead(none);
                return p.settingsRead(velmoraFormPriceYuan(640));
            },
            Next::Nothing, "￥640", true, false, "￥640"},
        {"a new check after two figures confirms", velmoraFormPriceChecked(),
            [](auto& p) {
                p.settingsRead(velmoraFormPriceYuan(650));
                // Clears the conflict between 640 and 650. The confirmation then brings back the
                // booked 600, not either of the two.
                p.checkSent();
                return p.checkRead(true, std::nullopt);
            },
            Next::Nothing, "￥600", true, false, "￥600"},
        {"a submission names another price", velmoraFormPriceLoaded(),
            [](auto& p) { return p.submissionRead(false, velmoraFormPriceYuan(630)); }, Next::Ask, "￥630", true, true,
            "￥600"},
        {"the customer takes it", velmoraFormPriceOffered(),
            [](auto& p) {
                // Moves the offer into the booked figure, which is what ends the asking: 630 is
                // now shown and booked.
                p.offerTaken();
                return Next::Nothing;
            },
            Next::Nothing, "￥630", true, false, "￥630"},
        {"a submission whose price still stands", velmoraFormPriceLoaded(),
            [](auto& p) { return p.submissionRead(true, velmoraFormPriceYuan(600)); }, Next::Nothing, "￥600", true,
            false, "￥600"},
        {"a submission naming 0", velmoraFormPriceOffered(),
            [](auto& p) { return p.submissionRead(false, Amount::fromFen(0)); }, Next::RetryCheck, "价格待确认", false,
            false, "￥600"},
        {"another store drops the offer", velmoraFormPriceOffered(),
            [](auto& p) {
                // The offer was made for the former store, so a check for another one drops it and
                // its confirmation returns to 600.
                p.checkSent();
                return p.checkRead(true, std::nullopt);
            },
            Next::Nothing, "￥600", true, false, "￥600"},
        {"nothing learnt", {}, [](auto&) { return Next::Nothing; }, Next::Nothing, "none", false, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the move changes the state and the table is const.
        VelmoraFormPrice price = c.start;
        // Has to run before the getters below, which read the state it leaves.
        EXPECT_EQ(c.move(price), c.next);
        EXPECT_EQ(velmoraFormPriceText(price.shown()), c.shown);
        EXPECT_EQ(price.isBookable(), c.bookable);
        EXPECT_EQ(price.asksFirst(), c.asksFirst);
        EXPECT_EQ(price.checksFirst(), c.checksFirst);
        EXPECT_EQ(velmoraFormPriceText(price.booked()), c.booked);
        // The deposit stands in only for the figure booked.
        EXPECT_EQ(price.showsBooked(), c.shown != "none" && c.shown == c.booked && !c.asksFirst);
    }
}
