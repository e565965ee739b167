// The "Sound Setup" dialog: what it shows for a record, what OK hands back, and its keys.
#include "client/soundsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/client/client_helpers.h"
#include "ui/checkbox.h"
#include "ui/radiobutton.h"

using clienttest::KEY_ENTER;
using clienttest::KEY_ESC;
using clienttest::titleOf;

namespace {

// The rate button shown as chosen (101 11 kHz, 102 22 kHz, 103 44 kHz), 0 when none or several.
int chosenRate(UIWidget* window)
{
    // Starts at 0 for none, takes the id of the first chosen button and turns to -1 at a second
    // one. From there it cannot return to an id, and the end maps it to 0. A missing button also
    // gives 0.
    int chosen = 0;
    for (int id = 101; id <= 103; ++id) {
        auto* button = dynamic_cast<UIRadioButton*>(window->findById(id));
        if (button == nullptr) {
            return 0;
        }
        if (button->isChosen()) {
            chosen = chosen == 0 ? id : -1;
        }
    }
    return chosen < 0 ? 0 : chosen;
}

// The -1 for a missing box differs from both 0 and 1, so a wrong id fails the check instead of
// passing as unticked.
int checkValue(UIWidget* window, int id)
{
    auto* box = dynamic_cast<UICheckbox*>(window->findById(id));
    return box != nullptr ? box->getValue() : -1;
}

// Both a missing window and a window without focus give 0.
int focusedId(UIWidget* window)
{
    UIWidget* w = window != nullptr ? window->getFocusedWidget() : nullptr;
    return w != nullptr ? w->getId() : 0;
}

bool sameSettings(const SfxSettings& a, const SfxSettings& b)
{
    return a.frequency == b.frequency && a.stereo == b.stereo && a.bits16 == b.bits16 &&
           a.enabled == b.enabled && a.headphone == b.headphone && a.reverse == b.reverse;
}

}  // namespace

TEST(SoundSetup, ShowsTheNearestRateAndOkGivesItsFrequency)
{
    // The choice goes by lower limits, not by distance: from 44000 up it is 44 kHz, from 22000 up
    // 22 kHz, below that 11 kHz. So 43999 shows 22 kHz although 44100 is closer. OK stores the
    // button's exact rate, which turns 22500 into 22050 with no key but Enter pressed.
    struct Case {
        int frequency;
        int shown;
        int stored;
    };
    const Case cases[] = {
        {22500, 102, 22050}, {48000, 103, 44100}, {8000, 101, 11025},  {44000, 103, 44100},
        {43999, 102, 22050}, {22000, 102, 22050}, {21999, 101, 11025}, {0, 101, 11025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        uitest::UiEnvironment env;
        SfxSettings settings;
        settings.frequency = c.frequency;
        uitest::UiScript script(env);
        // The steps are only queued here. They play inside run(), while editSoundSettings() has
        // the dialog open.
        script
            .check([&](UIWidget* top) {
                EXPECT_EQ(titleOf(top), "Sound Setup");
                EXPECT_EQ(chosenRate(top), c.shown);
            })
            .key(KEY_ENTER);
        bool ok = false;
        script.run([&] { ok = editSoundSettings(settings); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(settings.frequency, c.stored);
    }
}

TEST(SoundSetup, ShowsTheSwitchesAndOkHandsBackWhatTheKeysChanged)
{
    uitest::UiEnvironment env;
    SfxSettings settings;
    // Neighbouring switches start with opposite values, so two boxes wired to each other's fields
    // would show up in the checks below.
    settings.enabled = true;
    settings.bits16 = false;
    settings.stereo = true;
    settings.reverse = false;
    settings.headphone = true;
    settings.frequency = 11025;
    uitest::UiScript script(env);
    script.check([](UIWidget* top) {
        EXPECT_EQ(checkValue(top, 100), 1);
        EXPECT_EQ(checkValue(top, 200), 0);
        EXPECT_EQ(checkValue(top, 201), 1);
        EXPECT_EQ(checkValue(top, 202), 0);
        EXPECT_EQ(checkValue(top, 203), 1);
        EXPECT_EQ(focusedId(top), 100);
        EXPECT_TRUE(uitest::checkLayout(*top));
    });
    // Each letter flips one switch and 4 picks 44 kHz. All six fields end up different from their
    // start, so a field that OK fails to store is noticed.
    script.text("ebsrh4").key(KEY_ENTER);
    bool ok = false;
    script.run([&] { ok = editSoundSettings(settings); });
    ASSERT_TRUE(ok);
    EXPECT_FALSE(settings.enabled);
    EXPECT_TRUE(settings.bits16);
    EXPECT_FALSE(settings.stereo);
    EXPECT_TRUE(settings.reverse);
    EXPECT_FALSE(settings.headphone);
    EXPECT_EQ(settings.frequency, 44100);
}

TEST(SoundSetup, CancelLeavesTheRecordAsItWas)
{
    // The 0 is no key; it stands for closing with the cancel command instead.
    for (int cancelKey : {KEY_ESC, 0}) {
        SCOPED_TRACE(cancelKey == 0 ? "Cancel button" : "ESC");
        uitest::UiEnvironment env;
        SfxSettings settings;
        // 22500 is none of the three rates that OK stores, so any write-back would change it and
        // be caught.
        settings.frequency = 22500;
        settings.headphone = true;
        const SfxSettings before = settings;
        uitest::UiScript script(env);
        script.text("ebsrh1");
        if (cancelKey != 0) {
            script.key(cancelKey);
        } else {
            script.command(cmd_Cancel);
        }
        // Starts as true so that the false expected below must come from the dialog.
        bool ok = true;
        script.run([&] { ok = editSoundSettings(settings); });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(sameSettings(settings, before));
    }
}

TEST(SoundSetup, UpDownMoveInAColumnAndLeftRightTabBetweenThem)
{
    uitest::UiEnvironment env;
    SfxSettings settings;
    struct Step {
        int key;
        int focused;
    };
    // The steps form one walk that starts at 100, each going on from the focus the step before
    // left. Ids 100 to 103 are the left column, 200 and up the right one.
    const Step steps[] = {
        {273, 100},                                      // Up at the top stays
        {274, 101}, {274, 102}, {274, 103}, {274, 103},  // Down at the bottom stays
        {273, 102}, {275, 200},                          // Right: the other column
        {274, 201}, {275, 201},                          // Right in the last column stays
        {276, 102},                                      // Left: back where the column's focus was
        {9, 201},                                        // Tab: the other column
        {9, 102},                                        // Tab wraps around
    };
    uitest::UiScript script(env);
    for (const Step& s : steps) {
        script.key(s.key).check(
            [s](UIWidget* top) { EXPECT_EQ(focusedId(top), s.focused) << "after key " << s.key; });
    }
    // Ends the dialog, without which run() would not get back from editSoundSettings().
    script.key(KEY_ESC);
    script.run([&] { editSoundSettings(settings); });
}
