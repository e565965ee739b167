// The file chooser on a temporary tree: order of the listing, moving through directories,
// choosing, filtering, and the "Error" box for directories that cannot be listed.
#include "ui/filelistwindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "tests/support/uiharness.h"
#include "ui/event.h"
#include "ui/filelist.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

namespace fs = std::filesystem;

// The tree: directories b and a (a holds inner.qxb), files z.qxb, c.qxb, D.QXB and x.txt; the
// working directory is the tree while the stage lives.
struct Tree {
    // The tests declare the tree after the environment, so it is destroyed first and the working
    // directory is restored before the environment goes.
    explicit Tree(const uitest::UiEnvironment& env) : root(fs::path(env.workDir()) / "tree")
    {
        // The directories must exist before the files, as std::ofstream does not create a missing
        // folder for a/inner.qxb. Names are created out of order, so a sorted listing cannot come
        // from the order of creation.
        fs::create_directories(root / "b");
        fs::create_directories(root / "a");
        for (const char* f : {"z.qxb", "c.qxb", "D.QXB", "x.txt", "a/inner.qxb"}) {
            std::ofstream(root / f) << "x";
        }
        // Has to be read before the change below, or the destructor would return to the tree
        // itself.
        oldCwd = fs::current_path();
        fs::current_path(root);
    }
    ~Tree()
    {
        std::error_code ec;
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the test program.
        fs::current_path(oldCwd, ec);
    }
    std::string path(const std::string& name = "") const
    {
        // Appending an empty name to a path would add a trailing slash, and the comparisons with
        // directory names would fail.
        return name.empty() ? root.string() : (root / name).string();
    }

    fs::path root;
    fs::path oldCwd;
};

// What the list shows, one text per entry ("[Up one level]", "/dir", "file").
std::vector<std::string> listing(const UIFileList& list)
{
    std::vector<std::string> result;
    for (int i = 0; i < list.getSize(); ++i) {
        // Asked first, so the parent entry gets its own label whether or not it also counts as a
        // directory.
        if (list.isParentEntry(i)) {
            result.push_back("[Up one level]");
        } else if (list.isDirectoryEntry(i)) {
            result.push_back("/" + std::string(list.getEntry(i)->getName().c_str()));
        } else {
            result.push_back(list.getEntry(i)->getName().c_str());
        }
    }
    return result;
}

// The listing for "*.qxb". Directories are shown whatever the pattern, x.txt is left out, and
// D.QXB matches although its case differs. Names sort by byte value, so D (0x44) comes before c
// (0x63).
const std::vector<std::string> TREE_QXB = {"[Up one level]", "/a", "/b", "D.QXB", "c.qxb", "z.qxb"};

// Gives an empty text for null or for a widget that is not a window, so a comparison fails instead
// of crashing.
std::string title(UIWidget* top)
{
    auto* w = dynamic_cast<UIWindow*>(top);
    return w != nullptr ? w->getTitle().c_str() : "";
}

// Shows the chooser and runs it with the script; its result.
int runChooser(uitest::UiScript& script, UIFileListWindow& window)
{
    // Neither of the chooser's results, 1 for a chosen name and 0 for Esc, so a run that does not
    // finish shows.
    int result = -1;
    script.run([&] {
        ui_root->centerWindow(&window);
        ui_root->add(&window);
        result = ui_root->run();
        // The caller keeps the window, so it is taken off the root once run() returns. The tests
        // can then still read its file name and list.
        ui_root->remove(&window);
    });
    return result;
}

TEST(UIFileList, ListsParentDirectoriesThenMatchingFilesByBytes)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    UIFileList list(1000, openDirectoryPath(tree.path().c_str()), "*.qxb", 10);
    EXPECT_EQ(listing(list), TREE_QXB);
    EXPECT_EQ(list.getCurrent(), 0);

    // The lines as drawn.
    UIWindow window("Test", 0, 2, 5);
    window.addAt(makeRect(0, 0, 200, 10 * ui_font_heights[1]), &list);
    window.setExtent(makeRect(0, 0, 200, 200), true);
    ui_root->add(&window);
    // Adding the window may already have drawn the lines; clearing the log makes sure that the
    // texts found below come from this redraw. Files are drawn with a leading space, directories
    // with a slash.
    env.textLog().clear();
    list.redraw(true);
    for (const char* t : {"[Up one level]", "/a", "/b", " D.QXB", " c.qxb", " z.qxb"}) {
        EXPECT_NE(env.textLog().find(t), nullptr) << t << "\n" << env.textLog().dump();
    }
    // Window and list are locals, so the root must let go of them before they are destroyed.
    ui_root->remove(&window);
}

TEST(UIFileList, RootHasNoParentEntry)
{
    uitest::UiEnvironment env;
    UIFileList list(1000, openDirectoryPath("/"), "*", 10);
    // Stops the test before entry 0 of an empty list is asked for.
    ASSERT_GT(list.getSize(), 0);
    EXPECT_FALSE(list.isParentEntry(0));
    EXPECT_TRUE(list.isDirectoryEntry(0)) << "directories first";
}

TEST(UIFileList, SelectedPathOfEachKindOfEntry)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    UIFileList list(1000, openDirectoryPath(tree.path().c_str()), "*.qxb", 10);
    // Entry 0 leads up, and the tree lies directly in the work directory, so the result is that
    // directory's full path plus the pattern. Entry 1 is /a and gives a relative path with the
    // pattern; entry 4 is c.qxb and gives just its name.
    EXPECT_STREQ(list.getSelectedPath().c_str(), (env.workDir() + "/*.qxb").c_str());
    list.setCurrent(1, 1);
    EXPECT_STREQ(list.getSelectedPath().c_str(), "a/*.qxb");
    list.setCurrent(4, 1);
    EXPECT_STREQ(list.getSelectedPath().c_str(), "c.qxb");
}

TEST(UIFileListWindow, OpensOnTheWorkingDirectory)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    UIFileListWindow window("Load", "*.qxb");
    EXPECT_STREQ(window.getList().getDirectory()->getDirectoryName().c_str(), tree.path().c_str());
    EXPECT_EQ(listing(window.getList()), TREE_QXB);
    EXPECT_STREQ(window.getFileName().c_str(), "");
    ui_root->centerWindow(&window);
    EXPECT_TRUE(uitest::checkLayout(window));
}

TEST(UIFileListWindow, TabAndAltNMoveBetweenNameAndList)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    UIFileListWindow window("Load", "*.qxb");
    ui_root->centerWindow(&window);
    // No loop runs in this test; the keys go straight to handleEvent, and the focus is checked
    // after each one.
    ui_root->add(&window);
    EXPECT_TRUE(window.getNameLine().hasState(st_Focused)) << "the name field comes first";
    EXPECT_TRUE(ui_root->handleEvent(makeKeyEvent(9), false));
    EXPECT_TRUE(window.getList().hasState(st_Focused));
    EXPECT_TRUE(ui_root->handleEvent(makeKeyEvent(km_Alt + 'n'), false));
    EXPECT_TRUE(window.getNameLine().hasState(st_Focused));
    // Focus wraps round in both directions: Shift+Tab on the name reaches the list, and Tab on the
    // list returns to the name.
    EXPECT_TRUE(ui_root->handleEvent(makeKeyEvent(km_Shift + 9), false));
    EXPECT_TRUE(window.getList().hasState(st_Focused));
    EXPECT_TRUE(ui_root->handleEvent(makeKeyEvent(9), false));
    EXPECT_TRUE(window.getNameLine().hasState(st_Focused));
    ui_root->remove(&window);
}

TEST(UIFileListWindow, MovingOntoADirectoryFillsTheNameAndOkListsIt)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    // The name field follows the current entry, and Enter acts on that text. A directory entry
    // gives a text ending in the pattern, so Enter lists the directory and leaves the window open.
    UIFileListWindow window("Load", "*.qxb");
    uitest::UiScript script(env);
    script
        .key(9)    // Tab: to the list
        .key(274)  // Down: onto a
        .check([&](UIWidget*) { EXPECT_STREQ(window.getNameLine().getText().c_str(), "a/*.qxb"); })
        .key(13)  // OK
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &window) << "still open";
            EXPECT_STREQ(window.getList().getDirectory()->getDirectoryName().c_str(), tree.path("a").c_str());
            EXPECT_EQ(listing(window.getList()), (std::vector<std::string>{"[Up one level]", "inner.qxb"}));
            // A new listing starts on its parent entry, so the field already holds the way back
            // up, and the next Enter takes it.
            EXPECT_STREQ(window.getNameLine().getText().c_str(), (tree.path() + "/*.qxb").c_str());
        })
        .key(13)  // OK on the parent entry: back up
        .check([&](UIWidget*) { EXPECT_EQ(listing(window.getList()), TREE_QXB); })
        .key(27);
    EXPECT_EQ(runChooser(script, window), 0);
    EXPECT_STREQ(window.getFileName().c_str(), "");
}

// chosen counts only when result is 1, listingAfter only when it is 0. An error case has result 0
// as well, because the chooser stays open behind the box.
struct NameCase {
    const char* what;
    std::string typed;
    int result;                             // 1 chosen, 0 still open (then Esc)
    std::string chosen;                     // relative to the tree, when chosen
    std::vector<std::string> listingAfter;  // when still open
    bool error;                             // an "Error" box comes first
    const char* errorPart;                  // part of its message
};

TEST(UIFileListWindow, TypedNames)
{
    const std::vector<std::string> txt = {"[Up one level]", "/a", "/b", "x.txt"};
    const std::vector<std::string> inA = {"[Up one level]", "inner.qxb"};
    const NameCase cases[] = {
        {"plain name", "save.qxb", 1, "save.qxb", {}, false, ""},
        {"existing file", "c.qxb", 1, "c.qxb", {}, false, ""},
        {"new wildcard", "*.txt", 0, "", txt, false, ""},
        {"question mark", "?.txt", 0, "", txt, false, ""},
        {"directory and pattern", "a/*.qxb", 0, "", inA, false, ""},
        {"backslash separates", "a\\*.qxb", 0, "", inA, false, ""},
        {"dot dot", "a/../a/*", 0, "", inA, false, ""},
        {"file in a folder", "b/new.qxb", 1, "b/new.qxb", {}, false, ""},
        {"missing folder", "nothere/*.qxb", 0, "", TREE_QXB, true, "nothere"},
        {"trailing backslash", "*.qxb\\", 0, "", TREE_QXB, true, "*.qxb"},
        {"file as folder", "c.qxb/*", 0, "", TREE_QXB, true, "c.qxb"},
        {"wildcard in folder", "*/x", 1, "*/x", {}, false, ""},
        {"long name", std::string(1000, 'n'), 1, std::string(1000, 'n'), {}, false, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Environment, tree and window are made anew for each case, so a changed directory or
        // pattern does not reach the next one.
        uitest::UiEnvironment env;
        Tree tree(env);
        UIFileListWindow window("Load", "*.qxb");
        uitest::UiScript script(env);
        script.check([&](UIWidget*) { window.getNameLine().setText(c.typed.c_str()); }).key(13);
        // The steps are added in the order the windows appear: first the error box, closed by its
        // own Enter, then the chooser again, closed by Esc.
        if (c.error) {
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(title(top), "Error");
                    EXPECT_TRUE(env.textLog().contains(c.errorPart)) << env.textLog().dump();
                })
                .key(13);
        }
        if (c.result == 0) {
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(top, &window);
                    EXPECT_EQ(listing(window.getList()), c.listingAfter);
                })
                .key(27);
        }
        EXPECT_EQ(runChooser(script, window), c.result);
        // The chosen name comes back as a full path, even though a relative one was typed.
        EXPECT_STREQ(window.getFileName().c_str(), c.result == 1 ? tree.path(c.chosen).c_str() : "");
        if (c.error) {
            EXPECT_STREQ(window.getList().getPattern().c_str(), "*.qxb") << "the pattern stays";
        }
    }
}

TEST(UIFileListWindow, EscGivesZeroAndNoName)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    UIFileListWindow window("Load", "*.qxb");
    uitest::UiScript script(env);
    // The name field holds text when Esc comes, yet getFileName() must stay empty: only a
    // confirmed name is handed out.
    script.text("typed.qxb").key(27);
    EXPECT_EQ(runChooser(script, window), 0);
    EXPECT_STREQ(window.getFileName().c_str(), "");
}

TEST(UIFileListWindow, GoneWorkingDirectoryShowsTheErrorAndStartsEmpty)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    const fs::path gone = tree.root / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    // POSIX lets a process remove its own working directory. The process then stands in a
    // directory without a name, which the chooser cannot open.
    fs::remove(gone);

    uitest::UiScript script(env);
    std::unique_ptr<UIFileListWindow> window;
    script.check([](UIWidget* top) { EXPECT_EQ(title(top), "Error"); }).key(13);
    // The constructor itself shows the error box, so it has to run inside the script, whose Enter
    // closes the box. That is why the window is held by pointer and made here.
    script.run([&] { window.reset(new UIFileListWindow("Load", "*.qxb")); });
    ASSERT_NE(window, nullptr);
    // Returning to a real directory does not fill the list afterwards; it stays empty until a name
    // is entered.
    fs::current_path(tree.root);
    EXPECT_EQ(window->getList().getSize(), 0);

    // A full name still works: a listing, then a file.
    uitest::UiScript more(env);
    more.check([&](UIWidget*) { window->getNameLine().setText((tree.path() + "/*.txt").c_str()); })
        .key(13)
        .check([&](UIWidget*) {
            EXPECT_EQ(listing(window->getList()),
                      (std::vector<std::string>{"[Up one level]", "/a", "/b", "x.txt"}));
        })
        .check([&](UIWidget*) { window->getNameLine().setText("x.txt"); })
        .key(13);
    // The first Enter lists the tree with the new pattern and keeps the window open; the second
    // takes x.txt as a file name and ends the run with 1.
    EXPECT_EQ(runChooser(more, *window), 1);
    EXPECT_STREQ(window->getFileName().c_str(), tree.path("x.txt").c_str());
}

TEST(UIFileListWindow, UnreadableDirectoryShowsTheErrorAndKeepsTheList)
{
    uitest::UiEnvironment env;
    Tree tree(env);
    fs::create_directories(tree.root / "locked");
    fs::permissions(tree.root / "locked", fs::perms::none);
    // Permissions do not hold back a privileged user such as root, and the error could not occur.
    // The rights are given back before skipping, so that the directory can be cleaned up.
    if (::access((tree.root / "locked").c_str(), R_OK) == 0) {
        fs::permissions(tree.root / "locked", fs::perms::owner_all);
        GTEST_SKIP() << "this user reads every directory";
    }
    UIFileListWindow window("Load", "*");
    // Taken after locked was created, so the directory is part of the listing that must be
    // unchanged after the error.
    const std::vector<std::string> before = listing(window.getList());
    uitest::UiScript script(env);
    script.check([&](UIWidget*) { window.getNameLine().setText("locked/*"); })
        .key(13)
        .check([](UIWidget* top) { EXPECT_EQ(title(top), "Error"); })
        .key(13)
        .check([&](UIWidget*) { EXPECT_EQ(listing(window.getList()), before); })
        .key(27);
    EXPECT_EQ(runChooser(script, window), 0);
    // Given back once the chooser is closed, so that the tree can be removed.
    fs::permissions(tree.root / "locked", fs::perms::owner_all);
}

}  // namespace
