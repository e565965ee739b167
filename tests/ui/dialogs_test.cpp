// The input dialog and the number dialog, driven like a user.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/uiharness.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/inputdialog.h"
#include "ui/inputline.h"
#include "ui/numberdialog.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

// Searches depth first in sibling order and returns the first button whose text matches exactly. A
// button is a leaf here, so one with another text ends its branch with null. A miss gives null,
// which postClick reports.
UIButton* findButton(UIWidget* w, const char* text)
{
    if (auto* b = dynamic_cast<UIButton*>(w)) {
        return b->getText() == text ? b : nullptr;
    }
    if (auto* c = dynamic_cast<UIWidgetContainer*>(w)) {
        for (UIWidget* child = c->getFirstChild(); child != nullptr; child = child->getNext()) {
            if (UIButton* b = findButton(child, text)) {
                return b;
            }
        }
    }
    return nullptr;
}

// A left click on the widget, posted so that the running loop takes it next.
void postClick(UIWidget* w)
{
    // ASSERT_NE leaves postClick alone, not the script step that called it: with a null widget
    // nothing is posted, and the value checks later in the test fail as well.
    ASSERT_NE(w, nullptr);
    const GfxRect& e = w->getExtent();
    UIEvent event;
    event.type = ev_Mouse;
    event.x = e.x + e.w / 2;
    // In a mouse event code carries the y coordinate. The point is the middle of the widget: x 100
    // and width 60 give 130.
    event.code = e.y + e.h / 2;
    event.detail = mb_Left;
    postEvent(event);
    // The same point without button bits is the release that completes the click.
    event.detail = 0;
    postEvent(event);
}

TEST(InputDialog, EnterTakesTheTypedTextBack)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    simple_string text = "old";
    // Starts as the opposite of the expected result, so a dialog whose result never arrives fails
    // the test.
    bool ok = false;
    script
        .check([](UIWidget* top) {
            ASSERT_NE(top, nullptr);
            EXPECT_STREQ(static_cast<UIWindow*>(top)->getTitle().c_str(), "Rename");
            EXPECT_TRUE(uitest::checkLayout(*top));
        })
        .text("new")
        .key(13);
    // The dialog runs its own loop inside this lambda, and the scripted Enter is what lets the
    // call return. The typed "new" replaces the whole of "old" because no cursor key came first.
    script.run([&] { ok = inputDialog(text, 40, "Rename", "New name:", 20, 0); });
    EXPECT_TRUE(ok);
    EXPECT_STREQ(text.c_str(), "new");
    EXPECT_EQ(ui_root->getFirstChild(), nullptr) << "the dialog is gone";
}

TEST(InputDialog, EscLeavesTheText)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    simple_string text = "old";
    bool ok = true;
    // 276 is Left, so "er" edits the old text instead of replacing it. The edit must stay in the
    // dialog when Esc (27) closes it.
    script.key(276).text("er").key(27);
    script.run([&] { ok = inputDialog(text, 40, "Rename", "New name:", 20, 0); });
    EXPECT_FALSE(ok);
    EXPECT_STREQ(text.c_str(), "old");
}

TEST(InputDialog, KeepsTheLineRulesAndFitsTheScreen)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    simple_string text = "12";
    bool ok = false;
    script
        .check([](UIWidget* top) {
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(uitest::checkLayout(*top));
            EXPECT_LE(top->getExtent().w, 640);
            EXPECT_GE(top->getExtent().w, 600) << "as wide as the screen allows";
        })
        .key(276)
        .key(275)
        .text("3x4")
        .key(13);
    // Left (276) and Right (275) put the cursor back at the end without replacing the text, so
    // "12" is extended. The x is refused and "3x4" adds 34, giving 1234.
    script.run([&] { ok = inputDialog(text, 5, "Number", "Digits:", 500, st_DigitsOnly); });
    EXPECT_TRUE(ok);
    EXPECT_STREQ(text.c_str(), "1234");
}

TEST(NumberDialog, TypedDigitsAndEnter)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    UIDecimalSelector sel(1, 0, 500, 1);
    sel.setValue(42);
    bool ok = false;
    script
        .check([](UIWidget* top) {
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(uitest::checkLayout(*top));
        })
        .text("123")
        .key(13);
    // The selector is a local of the test that the dialog borrows, so it must have no owner left
    // when the call returns. The typed 123 replaces the 42 set before.
    script.run([&] { ok = numberDialog(sel, "Amount", "How many?"); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(sel.getValue(), 123);
    EXPECT_EQ(sel.getOwner(), nullptr) << "the selector is handed back";
}

TEST(NumberDialog, ButtonsPostTheirKeysAndCancelGivesFalse)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    // The last argument is the step of the + and - buttons: 42 + 5 = 47, then twice 5 less gives
    // 37.
    UIDecimalSelector sel(1, 0, 500, 5);
    sel.setValue(42);
    bool ok = true;
    // Each posted click is taken after the idle event that follows it.
    script.check([](UIWidget* top) { postClick(findButton(top, "+")); })
        .idle()
        .check([&](UIWidget*) { EXPECT_EQ(sel.getValue(), 47); })
        .check([](UIWidget* top) { postClick(findButton(top, "-")); })
        .idle()
        .check([](UIWidget* top) { postClick(findButton(top, "-")); })
        .idle()
        .check([&](UIWidget*) { EXPECT_EQ(sel.getValue(), 37); })
        .check([](UIWidget* top) { postClick(findButton(top, "Cancel")); })
        .idle();
    script.run([&] { ok = numberDialog(sel, "Amount", "How many?"); });
    EXPECT_FALSE(ok);
    // Cancel shows in the return value alone; the selector is not set back to 42.
    EXPECT_EQ(sel.getValue(), 37) << "the caller decides what to do with it";
}

TEST(NumberDialog, EscGivesFalse)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    UIDecimalSelector sel(1, 0, 500, 1);
    bool ok = true;
    script.key(27);
    script.run([&] { ok = numberDialog(sel, "Amount", "How many?"); });
    EXPECT_FALSE(ok);
}

}  // namespace
