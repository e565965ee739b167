// The simulator screen: its layout and keys, simulating, the planet, exchanging ships with a game,
// and loading and saving setups (including damaged files and failing saves).
#include "client/sim/simscreen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "arch/posix/filereplace.h"
#include "arch/posix/filestream.h"
#include "client/sim/simclassresultlist.h"
#include "client/sim/simglobals.h"
#include "client/sim/simlistwithhandler.h"
#include "client/sim/simplanetbutton.h"
#include "client/sim/simresultwindow.h"
#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrselector.h"
#include "game/simfile.h"
#include "game/simnullif.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "game/vcrplayer.h"
#include "io/exceptions.h"
#include "io/stream.h"
#include "ormund/progress.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/client/sim/simscreen_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"
#include "ui/inputline.h"
#include "ui/root.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/zorqsim.h"

using simscreentest::allText;
using simscreentest::titleOf;

namespace {

// Built from __FILE__, so it points into the source tree: the parent is tests/client/sim, and the
// three ".." climb from there to the root that holds fuzz/. If the compiler was given a relative
// path, the result depends on the directory the test is started in.
const std::filesystem::path CORPUS_DIR =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "fuzz" / "corpus" / "simfile";

// Runs the simulator screen with the script and the game; its stop code.
int runScreen(uitest::UiScript& script, GSimulatorGameInterface& game)
{
    // Starts at -1 so that a screen that never returned is not taken for the stop code 0, which
    // the callers expect after Esc.
    int result = -1;
    script.run([&] { result = runSimulator(game); });
    return result;
}

std::string fileBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so a missing save shows up as a failed comparison and not as an exception.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary: it closes at the end of this statement, so the bytes are in the
    // file before the caller goes on. An existing file is cut to nothing first.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A Stream over a string, for reading setups the way the screen does.
class StringStream : public Stream {
   public:
    // With no arguments it is an empty target for writing. The name is what getName() reports;
    // readerMessage() passes the real path, so that a message quoting the stream's name matches
    // the one on the screen.
    explicit StringStream(std::string data = std::string(), std::string name = "test.qxb")
        : m_data(std::move(data)), m_name(std::move(name))
    {
    }
    std::size_t read(void* buffer, std::size_t n) override
    {
        // Gives what is left when more is asked for: with 10 bytes and the position at 8, a
        // request for 5 returns 2, and the next returns 0. The subtraction cannot wrap, because
        // setPos() clamps the position to the size and write() makes the data only longer.
        n = std::min(n, m_data.size() - m_pos);
        std::memcpy(buffer, m_data.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    std::size_t write(const void* buffer, std::size_t n) override
    {
        // Appends whatever the position is and leaves m_pos alone, so setPos() followed by write()
        // does not overwrite. That is enough for output written from front to back.
        m_data.append(static_cast<const char*>(buffer), n);
        return n;
    }
    int getCapabilities() override { return cap_Read | cap_Write | cap_Seek; }
    bool setPos(int32_t pos) override
    {
        // A position beyond the end is clamped to the end. A negative one turns into a huge
        // unsigned number in the cast and so lands at the end too; the call reports success in
        // each case.
        m_pos = std::min<std::size_t>(std::size_t(pos), m_data.size());
        return true;
    }
    int32_t getPos() override { return int32_t(m_pos); }
    int32_t getSize() override { return int32_t(m_data.size()); }
    simple_string getName() override { return m_name.c_str(); }
    const std::string& data() const { return m_data; }

   private:
    std::string m_data;
    std::string m_name;
    std::size_t m_pos = 0;
};

// The reader's message for the bytes read as the file; empty when it accepts them, and then the
// setup it read as bytes in `setup`.
std::string readerMessage(const std::string& bytes, const std::string& path, std::string* setup = nullptr);

// The setup as a setup file's bytes: equal bytes, equal setups.
std::string setupBytes(const GSimState& state)
{
    // Tests compare setups through the writer's output, so one string comparison covers whatever
    // the format stores, and the same string can be held against a saved file.
    StringStream out;
    writeSimFile(state, out);
    return out.data();
}

// The script steps of choosing a file by name in the chooser that the key opens.
void chooseFile(uitest::UiScript& script, int key, const char* title, const std::string& name)
{
    // This only queues steps; they run later, inside script.run(). The name is therefore copied
    // into the lambda, while the title is kept as a bare pointer and must be a string literal or
    // something else that lives as long as the script.
    script.key(key)
        .check([title](UIWidget* top) { EXPECT_EQ(titleOf(top), title); })
        .check([name](UIWidget* top) {
            // Straight into the name field, which has the focus.
            auto* line = simscreentest::findWidget<UIInputLine>(top);
            // The ASSERT leaves just this lambda, which is what keeps the null pointer from being
            // used in the next line. The Enter step queued after it is a separate step.
            ASSERT_NE(line, nullptr);
            line->setText(name.c_str());
        })
        .key(13);
}

// The text without blanks: a message box wraps long paths anywhere.
std::string withoutBlanks(const std::string& text)
{
    // Drops the space character only; line breaks and tabs stay. Both sides of a comparison must
    // go through here, or the blanks left in one of them prevent a match.
    std::string result;
    for (char ch : text) {
        if (ch != ' ') {
            result += ch;
        }
    }
    return result;
}

// Expects a message box with the title whose text contains the part, and closes it.
void expectMessage(uitest::UiScript& script, uitest::UiEnvironment& env, const std::string& title,
                   const std::string& part)
{
    // Title and part are copied for the later run, but env is held by reference and must outlive
    // the script. Because allText() of the whole log is searched, the last step empties the log:
    // otherwise the text of this box could satisfy the next expectMessage().
    script
        .check([&env, title, part](UIWidget* top) {
            EXPECT_EQ(titleOf(top), title);
            EXPECT_NE(withoutBlanks(allText(env.textLog())).find(withoutBlanks(part)), std::string::npos)
                << "wanted: " << part << "\nshown: " << allText(env.textLog());
        })
        .key(13)
        .check([&env](UIWidget*) { env.textLog().clear(); });
}

// Expects the screen on top: no dialog or message opened.
void expectScreen(uitest::UiScript& script)
{
    // The title is enough to tell, since a chooser, editor or message box on top would have its
    // own title.
    script.check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Battle Simulator"); });
}

// Fails one step of replacing files while it lives.
class FailingSave {
   public:
    // The hook gets this object's address as its context, so the object must stay where it is
    // while the hook is set; that is why copying is deleted. The destructor clears the hook and
    // does not bring back an earlier one, so two of these must not overlap.
    FailingSave(int step, int error) : m_step(step), m_error(error) { setFileReplaceHook(&hook, this); }
    ~FailingSave() { setFileReplaceHook(nullptr, nullptr); }
    FailingSave(const FailingSave&) = delete;
    FailingSave& operator=(const FailingSave&) = delete;

   private:
    static int hook(int step, void* context)
    {
        // Zero lets the step go on, another value is the error it fails with. For
        // FailingSave(frs_Write, ENOSPC), frs_Create gets 0 and passes, then frs_Write gets
        // ENOSPC.
        auto* self = static_cast<FailingSave*>(context);
        return step == self->m_step ? self->m_error : 0;
    }
    int m_step;
    int m_error;
};

std::string readerMessage(const std::string& bytes, const std::string& path, std::string* setup)
{
    // Only FileFormatException counts as a refusal. Another exception type passes through and
    // fails the calling test. On a refusal *setup stays as it was, because it is filled after the
    // read has succeeded.
    try {
        StringStream in(bytes, path);
        // A fresh state, apart from sim_state(): the expectation does not depend on the setup the
        // screen has at the time.
        GSimState direct;
        readSimFile(direct, in);
        if (setup != nullptr) {
            *setup = setupBytes(direct);
        }
        return std::string();
    } catch (FileFormatException& e) {
        return e.what();
    }
}

}  // namespace

TEST(WSimScreen, LaysOutListTilesAndButtons)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    simscreentest::makeTwoShipSetup(sim_state());
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // The lambda does not run here but once the screen is up, so it can test sim_game_interface
    // while runSimulator() is active. The same pointer must be null again after the screen has
    // closed.
    script.check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Battle Simulator");
        EXPECT_EQ(dynamic_cast<UIWindow*>(top)->getStyle(), 1);
        EXPECT_TRUE(uitest::checkLayout(*top));
        EXPECT_EQ(sim_game_interface, &null);
        for (const char* text :
             {"Ships in simulation:", "This ship:", "Weapons", "Ins - Add", "Del - Remove", "Ctrl-S - Save",
              "Ctrl-O - Options", "ENTER - Simulate", "ESC", "Ctrl-R - Load", "(no planet or base)",
              " 1: Ship 1 (Tessa Osprey Torpedo Boat)"}) {
            EXPECT_NE(env.textLog().find(text), nullptr) << text << "\n" << env.textLog().dump();
        }
        // No game is loaded: no update row.
        EXPECT_EQ(env.textLog().find("Update/Write back"), nullptr);
        // The absent row is checked twice, by its text and by its key button, so neither can be
        // left behind alone.
        EXPECT_EQ(simscreentest::findButton(top, "F1"), nullptr);
        // The tiles' key buttons lie on the packed tiles' lines.
        auto* screen = dynamic_cast<WSimScreen*>(top);
        ASSERT_NE(screen, nullptr);
        // The key letters are joined in child order, so one comparison notices a missing, an extra
        // and a misplaced button.
        std::string keys;
        for (UIWidget* w = screen->getKeyButtons().getFirstChild(); w != nullptr; w = w->getNext()) {
            keys += dynamic_cast<UIAbstractButton*>(w)->getText().c_str();
        }
        EXPECT_EQ(keys, "12EANTOIFDLCMS");
        EXPECT_TRUE(screen->getList().hasState(st_Focused));
    });
    // Esc closes the screen and lets runSimulator() return. It has to be the last step queued, and
    // the other scripts here that run the screen to a normal end finish the same way.
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
    EXPECT_EQ(sim_game_interface, nullptr);
    // The root has no children left, so the screen took itself off and no dialog stayed behind.
    EXPECT_EQ(ui_root->getFirstChild(), nullptr);
}

TEST(WSimScreen, WithALoadedGameShowsTheUpdateRow)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    // The null interface in the test above gives no update row; this one does. The layout check is
    // repeated because the extra row takes up space.
    simtest::FakeGame fake;
    uitest::UiScript script(env);
    script.check([&](UIWidget* top) {
        EXPECT_TRUE(uitest::checkLayout(*top));
        EXPECT_NE(env.textLog().find("Update/Write back"), nullptr);
        for (const char* text : {"U", "W", "F1"}) {
            EXPECT_NE(simscreentest::findButton(top, text), nullptr) << text;
        }
    });
    script.key(27);
    EXPECT_EQ(runScreen(script, fake), 0);
}

TEST(WSimScreen, EscapeKeepsSetupAndOptionsForTheNextTime)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimulatorNullInterface null;
    {
        // One script for each opening of the screen. The block ends the first script before the
        // second starts, so what the second screen shows can come only from sim_state() and
        // sim_options(), not from the closed screen.
        uitest::UiScript script(env);
        // Insert, then the hull chooser: 'o' is the Osprey, which player 4 builds.
        script.key(277)
            .check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Set Hull Type"); })
            .key('o')
            .key(13);
        // One 'p' moves the algorithm on by one step, which from the default ends at ZORQ; Enter
        // then accepts the dialog.
        script.key(km_Ctrl + 'o').key('p').key(13);
        script.key(27);
        EXPECT_EQ(runScreen(script, null), 0);
    }
    ASSERT_EQ(sim_state().getNumShips(), 1);
    // The hull type and the owner are both 4 here by coincidence: the chooser sets the owner to a
    // player who can build the hull.
    EXPECT_EQ(sim_state().getShip(0).getHullType(), 4);
    EXPECT_EQ(sim_state().getShip(0).getOwner(), 4);
    EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Zorq);
    {
        uitest::UiScript script(env);
        // This looks at what the new screen drew by itself; no key has been pressed yet.
        script.check([&](UIWidget*) {
            EXPECT_NE(env.textLog().find(" 1: Ship 1 (Marrow Osprey Torpedo Boat)"), nullptr)
                << env.textLog().dump();
        });
        script.key(27);
        EXPECT_EQ(runScreen(script, null), 0);
    }
}

TEST(WSimScreen, EnterNeedsTwoUnitsAndExplainsAMissingFight)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // Nothing with no ships, nor with one ship and no planet.
    script.key(13);
    expectScreen(script);
    // The setup is changed inside a step so that the change falls between two key presses. Done
    // directly, it would happen while the script is still being queued, before the first Enter.
    // notifyListeners() tells the open screen about the change.
    script.check([](UIWidget*) {
        GSimState& s = sim_state();
        simscreentest::makeShip(s.getShip(s.addShip()), 1, 4, 1);
        s.notifyListeners();
    });
    script.key(13);
    // One ship without a planet is still a single unit, so Enter opens neither results nor a
    // message.
    expectScreen(script);
    // Two ships of one player do not fight.
    script.check([](UIWidget*) {
        // With two units Enter does run a simulation. Both ships have the same owner, so no battle
        // comes of it, and the screen has to explain that.
        GSimState& s = sim_state();
        simscreentest::makeShip(s.getShip(s.addShip()), 2, 3, 1);
        s.notifyListeners();
    });
    script.key(13);
    expectMessage(script, env, "Simulator", "Did you set all owners and aggression settings correctly?");
    // Nor does a disabled one: the message says so.
    script.check([](UIWidget*) {
        // The owners differ now, which removes the first reason for no fight. The disabled flag is
        // then the one left, and the message must name that one.
        GSimState& s = sim_state();
        s.getShip(1).setOwner(2);
        s.getShip(1).setFlags(GSimObject::fl_Disabled);
        s.notifyListeners();
    });
    script.key(13);
    expectMessage(script, env, "Simulator", "You have disabled some ships, try re-enabling them using [.].");
    // A ship and a planet do.
    script.check([](UIWidget*) {
        // Index 1 is the second ship, the disabled one. One ship and a planet remain: two units
        // again, and owner 2 on the planet keeps them from belonging to the same player.
        GSimState& s = sim_state();
        s.removeShip(1);
        s.addPlanet();
        s.getPlanet().setOwner(2);
        s.notifyListeners();
    });
    script.key(13)
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Simulation Results");
            EXPECT_TRUE(uitest::checkLayout(*top));
            // The first run is listed at once.
            auto* list = simscreentest::findWidget<WSimClassResultList>(top);
            ASSERT_NE(list, nullptr);
            // After a single run there is one result class, and it holds 1 of 1 runs, hence the
            // 100.0% looked for below.
            EXPECT_EQ(list->getSize(), 1);
            EXPECT_TRUE(env.textLog().contains("(100.0%)")) << env.textLog().dump();
        })
        .key(27);
    expectScreen(script);
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
}

TEST(WSimScreen, UpdateAndWriteBackReportWhatTheGameDid)
{
    // One row is one key press and the message it must lead to. An empty status map selects the
    // null interface, any other map goes into the fake game.
    struct Case {
        const char* what;
        std::map<int, int> status;  // per ship id
        bool result;
        int key;
        const char* message;
    };
    // The rows show what the status values mean. With {1: 2, 2: 1}, an update counts both ships,
    // but writing back counts just ship 2, so status 2 allows updating and not writing. The last
    // row has status 2 alone, which leaves nothing to write. The counts of 1 and 2 also cover the
    // singular and plural wording.
    const Case cases[] = {
        {"null game, update", {}, true, 'u', "There are none of your ships in this simulation."},
        {"null game, write back", {}, true, 'w', "There are none of your ships in this simulation."},
        {"two known, updated", {{1, 2}, {2, 1}}, true, 'u', "2 ships have been updated from the game."},
        {"one own, written", {{1, 2}, {2, 1}}, true, 'w', "1 ship has been written back to the game."},
        {"update fails", {{1, 1}}, false, 'u', "1 ship could not be updated from the game."},
        {"write back fails", {{1, 1}, {2, 1}}, false, 'w', "2 ships could not be written back to the game."},
        {"read-only only", {{1, 2}}, true, 'w', "There are none of your ships in this simulation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::UiEnvironment env;
        simtest::SimGame game;
        simscreentest::makeTwoShipSetup(sim_state());
        simtest::FakeGame fake;
        fake.status = c.status;
        fake.updateResult = fake.writeResult = c.result;
        GSimulatorNullInterface null;
        // The two arms have unrelated types, so one is cast to the common base to give the
        // conditional a single type. As both are then lvalues of the base, the reference binds to
        // the real object and not to a copy.
        GSimulatorGameInterface& used = c.status.empty() ? static_cast<GSimulatorGameInterface&>(null) : fake;
        uitest::UiScript script(env);
        // The log is emptied before the key, so the message text cannot be found among what the
        // screen drew when it opened.
        script.check([&](UIWidget*) { env.textLog().clear(); }).key(km_Ctrl + c.key);
        expectMessage(script, env, "Simulator", c.message);
        script.key(27);
        EXPECT_EQ(runScreen(script, used), 0);
        // A successful update must do more than report: the name comes from the fake game and
        // replaces the one in the setup. The other rows have no such change to look for.
        if (c.key == 'u' && c.result && !c.status.empty()) {
            EXPECT_EQ(sim_state().getShip(0).getName(), "From game");
        }
    }
}

TEST(WSimScreen, ThePlanetLineAndThePlanetEditor)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    simscreentest::makeTwoShipSetup(sim_state());
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // Asks the button for its text and not the text log, so the answer does not depend on when the
    // screen was last redrawn.
    auto planetLine = [](UIWidget* top) {
        return std::string(dynamic_cast<WSimScreen*>(top)->getPlanetButton().getLineText().c_str());
    };
    script.check([&](UIWidget* top) {
        const uitest::DrawnText* none = env.textLog().find("(no planet or base)");
        ASSERT_NE(none, nullptr);
        // The placeholder is drawn in color 1, a real planet in color 0 (checked below), so the
        // two lines differ by more than their words.
        EXPECT_EQ(none->color, 1);
    });
    // 'p', then OK: a default planet (id 1, no base) joins the setup.
    script.key('p').check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Edit Planet"); }).key(13);
    script.check([&](UIWidget* top) {
        ASSERT_TRUE(sim_state().hasPlanet());
        EXPECT_EQ(planetLine(top), "Planet #1 (Planet #1)");
        // The log keeps what was drawn before. Clearing it and redrawing makes sure that the line
        // found, and its color, belong to the present state.
        env.textLog().clear();
        ui_root->redrawScreen();
        const uitest::DrawnText* line = env.textLog().find("Planet #1 (Planet #1)");
        ASSERT_NE(line, nullptr) << env.textLog().dump();
        EXPECT_EQ(line->color, 0);
    });
    // The editor starts from the setup's planet; Cancel changes nothing.
    script.key('p').key('b').key(SDLK_DOWN).key(13).key(27);
    // The same keys chose a base tech, but the closing Esc threw the working copy away, so there
    // is no "+SB" in the line.
    script.check([&](UIWidget* top) { EXPECT_EQ(planetLine(top), "Planet #1 (Planet #1)"); });
    // OK takes the working copy.
    script.key('p').key('b').key(SDLK_DOWN).key(13).key('d').text("77").key(13).key(13);
    script.check([&](UIWidget* top) {
        // Traced: 'b', Down and Enter choose beam tech 1, which turns "Planet" into "Planet+SB";
        // 'd', "77" and Enter set the defense; the last Enter is the editor's OK and copies all of
        // it into the setup.
        EXPECT_EQ(planetLine(top), "Planet #1 (Planet+SB #1)");
        EXPECT_EQ(sim_state().getPlanet().getDefense(), 77);
        EXPECT_EQ(sim_state().getPlanet().getBeamTech(), 1);
    });
    // "Del - No Planet" removes it.
    script.key('p').key(127);
    // Both are checked: the planet is gone from the setup, and the line on the screen has
    // followed.
    script.check([&](UIWidget* top) {
        EXPECT_FALSE(sim_state().hasPlanet());
        EXPECT_EQ(planetLine(top), "(no planet or base)");
    });
    // Without a planet, Del in the editor removes nothing that is not there.
    script.key('p').key(127);
    script.check([&](UIWidget*) { EXPECT_FALSE(sim_state().hasPlanet()); });
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
}

TEST(RunSimulator, ClearsTheGameWhenAnExceptionPasses)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // The throw comes from a step, that is, from inside the screen's event loop, so the exception
    // unwinds through runSimulator() itself.
    script.check([](UIWidget*) {
        EXPECT_NE(sim_game_interface, nullptr);
        throw std::runtime_error("from inside");
    });
    // Not done through runScreen(), because there is no stop code to look at when the call ends by
    // an exception.
    EXPECT_THROW(script.run([&] { runSimulator(null); }), std::runtime_error);
    // The interface is a local of the caller, so a pointer left set after the unwinding would soon
    // refer to a dead object.
    EXPECT_EQ(sim_game_interface, nullptr);
    EXPECT_EQ(ui_root->getFirstChild(), nullptr) << "the screen is gone";
}

TEST(SaveSimulation, WritesTheSetupAndLoadingBringsItBack)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    simscreentest::makeTwoShipSetup(sim_state());
    sim_state().addPlanet();
    sim_state().getPlanet().setBeamTech(2);
    sim_state().notifyListeners();
    // Taken before the script runs, from the setup the screen will start with. It serves twice: as
    // the expected file contents and as the expected setup after loading.
    const std::string saved = setupBytes(sim_state());
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // A name without extension gets ".qxb".
    chooseFile(script, km_Ctrl + 's', "Save Simulation", "mysetup");
    expectScreen(script);
    script.check([&](UIWidget*) { EXPECT_EQ(fileBytes(env.workDir() + "/mysetup.qxb"), saved); });
    // Change the setup, then load the file back by the same name.
    script.key(127).key(127);
    // Two Del presses, one ship each. The setup must really be different before loading, or a load
    // that did nothing would pass.
    script.check([](UIWidget*) { EXPECT_EQ(sim_state().getNumShips(), 0); });
    chooseFile(script, km_Ctrl + 'r', "Load Simulation", "mysetup");
    expectScreen(script);
    script.check([&](UIWidget* top) {
        EXPECT_EQ(setupBytes(sim_state()), saved);
        // Loading replaces the setup behind the list, so the list's size proves that it was told
        // about the change.
        EXPECT_EQ(dynamic_cast<WSimScreen*>(top)->getList().getSize(), 2) << "the list follows";
    });
    // Saving again over the file replaces it whole.
    script.check([](UIWidget*) {
        // With one ship fewer the new contents differ from the file on disk, so a save that left
        // the old file in place would be noticed.
        sim_state().removeShip(1);
        sim_state().notifyListeners();
    });
    chooseFile(script, km_Ctrl + 's', "Save Simulation", "mysetup.qxb");
    script.check([&](UIWidget*) {
        EXPECT_EQ(fileBytes(env.workDir() + "/mysetup.qxb"), setupBytes(sim_state()));
        // Counts the entries of the work directory: one, the saved file. A temporary file left
        // over from the replacement would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.workDir()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left";
    });
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
}

TEST(SaveSimulation, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    // One failure for each step from creating the new file to renaming it, with a different error
    // code each time so that the message can be tied to its step.
    const struct {
        int step;
        int error;
    } failures[] = {{frs_Create, EMFILE}, {frs_Write, ENOSPC}, {frs_Flush, EIO}, {frs_Rename, EXDEV}};
    for (const auto& f : failures) {
        SCOPED_TRACE("step " + std::to_string(f.step));
        uitest::UiEnvironment env;
        simtest::SimGame game;
        simscreentest::makeTwoShipSetup(sim_state());
        const std::string path = env.workDir() + "/keep.qxb";
        // Not a valid setup, and it need not be: the test is about these bytes still being there
        // after the failed save.
        const std::string old = "an old setup file\n";
        writeBytes(path, old);
        GSimulatorNullInterface null;
        uitest::UiScript script(env);
        // Must live until after runScreen(), because the save happens there and not where the keys
        // are queued. It goes away at the end of each pass, so the next pass sets its own hook.
        FailingSave failing(f.step, f.error);
        chooseFile(script, km_Ctrl + 's', "Save Simulation", "keep");
        // The message ends in the text of the injected error, which shows that the code given to
        // the hook gets through to the user unchanged.
        expectMessage(script, env, "Save Simulation",
                      "Unable to save " + path + ": " + std::strerror(f.error));
        script.key(27);
        EXPECT_EQ(runScreen(script, null), 0);
        // The old file is replaced at the rename at the earliest, so a failure in any of these
        // steps, the rename included, leaves its bytes as they were.
        EXPECT_EQ(fileBytes(path), old);
        // Still a single entry, the old file: a failed save also has to remove its unfinished new
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.workDir()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(LoadSimulation, FilesThatCannotBeReadLeaveTheSetupAlone)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    simscreentest::makeTwoShipSetup(sim_state());
    const std::string before = setupBytes(sim_state());
    writeBytes(env.workDir() + "/wrong.qxb", "NOT A SIMULATION FILE");
    // A directory with the right extension: the name exists, but it cannot be read as a file. It
    // belongs with the missing file, under "Unable to open", and not with the damaged one, under
    // "Unable to load".
    std::filesystem::create_directory(env.workDir() + "/folder.qxb");
    GSimulatorNullInterface null;
    uitest::UiScript script(env);

    const std::string wrong = env.workDir() + "/wrong.qxb";
    // The expected text is taken from the reader itself, given the same path as stream name, so
    // this test does not pin the reader's wording.
    const std::string readerText = readerMessage("NOT A SIMULATION FILE", wrong);
    // An empty message would mean that the reader accepted the bytes, and there would be no
    // failure to test.
    ASSERT_FALSE(readerText.empty());

    chooseFile(script, km_Ctrl + 'r', "Load Simulation", "wrong");
    expectMessage(script, env, "Load Simulation", "Unable to load " + wrong + ": " + readerText);
    chooseFile(script, km_Ctrl + 'r', "Load Simulation", "missing");
    // Just the part up to the colon is expected; the reason that follows it is not compared.
    expectMessage(script, env, "Load Simulation", "Unable to open " + env.workDir() + "/missing.qxb: ");
    chooseFile(script, km_Ctrl + 'r', "Load Simulation", "folder.qxb");
    expectMessage(script, env, "Load Simulation", "Unable to open " + env.workDir() + "/folder.qxb: ");
    // Cancelling the chooser does nothing.
    script.key(km_Ctrl + 'r').key(27);
    // Esc in the chooser must lead straight back, with neither a load nor a message about an empty
    // choice.
    expectScreen(script);
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
    // Compared once, after all the attempts, so a change made by any of them would show.
    EXPECT_EQ(setupBytes(sim_state()), before);
}

TEST(LoadSimulation, TheReadersCorpusGivesMessagesOrSetups)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    ASSERT_TRUE(std::filesystem::is_directory(CORPUS_DIR)) << CORPUS_DIR;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CORPUS_DIR)) {
        files.push_back(entry.path());
    }
    // A directory iterator promises no order. Sorted, the files load in the same order on every
    // machine, and a failure can be repeated.
    std::sort(files.begin(), files.end());
    // An empty or nearly empty directory would let the loop below pass without testing much.
    ASSERT_GT(files.size(), 10u);

    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    int refused = 0;
    // The loop queues the steps for all files, and they run together in the runScreen() call after
    // it. What a step needs from this pass must be copied into it, since name, path and expected
    // are gone by then.
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const std::string bytes = fileBytes(file.string());
        writeBytes(env.workDir() + "/" + name + ".qxb", bytes);
        // What the reader makes of it.
        const std::string path = env.workDir() + "/" + name + ".qxb";
        std::string expected;
        // The reader runs here, while queuing, and decides which steps the file gets: a comparison
        // with the setup it read, or the message it gave.
        const std::string message = readerMessage(bytes, path, &expected);
        const bool accepted = message.empty();
        refused += accepted ? 0 : 1;
        // Every file loads over a known setup.
        script.check([](UIWidget*) {
            // The starting setup is put in place by swapping, and the previous one goes away with
            // the local. Without this, a refused file would be compared with whatever the file
            // before it had left.
            GSimState known;
            simscreentest::makeTwoShipSetup(known);
            sim_state().swap(known);
            sim_state().notifyListeners();
        });
        chooseFile(script, km_Ctrl + 'r', "Load Simulation", name);
        if (accepted) {
            script.check([name, expected](UIWidget* top) {
                EXPECT_EQ(titleOf(top), "Battle Simulator") << name;
                // The screen must arrive at the same setup as a direct read into a fresh state, so
                // nothing of the known setup may be mixed into it.
                EXPECT_EQ(setupBytes(sim_state()), expected) << name;
            });
        } else {
            expectMessage(script, env, "Load Simulation", "Unable to load " + path + ": " + message);
            script.check([name](UIWidget*) {
                // Built anew for the comparison. Since the reader may refuse a file after reading
                // part of it, equal bytes here show that no such part reached sim_state().
                GSimState known;
                simscreentest::makeTwoShipSetup(known);
                EXPECT_EQ(setupBytes(sim_state()), setupBytes(known)) << name << ": the old setup stays";
            });
        }
        // The screen shows whatever was loaded.
        script.check([](UIWidget*) { ui_root->redrawScreen(); });
    }
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
    // Guards the test itself: should the reader begin to accept nearly everything, the message
    // branch would hardly be exercised.
    EXPECT_GT(refused, 20) << "the corpus is mostly damaged files";
}

TEST(SimulatorJourney, BuildSimulateWatchSaveChangeLoad)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    installZorqSimulation();
    GSimulatorNullInterface null;
    uitest::UiScript script(env);
    // Queues a title check. The title is kept as a pointer, so string literals are what to pass.
    auto expectTop = [&](const char* title) {
        script.check([title](UIWidget* top) { EXPECT_EQ(titleOf(top), title); });
    };

    // Two ships through keys alone: Insert, a hull ('o' Osprey, built by player 4 only), Insert
    // again (a copy), another hull ('f' Falcon Carrier, player 3's).
    script.key(277);
    expectTop("Set Hull Type");
    script.key('o').key(13).key(277);
    expectTop("Set Hull Type");
    script.key('f').key(13);
    script.check([](UIWidget*) {
        const GSimState& s = sim_state();
        ASSERT_EQ(s.getNumShips(), 2);
        EXPECT_EQ(s.getShip(0).getHullType(), 4);
        EXPECT_EQ(s.getShip(0).getOwner(), 4);
        EXPECT_EQ(s.getShip(1).getHullType(), 3);
        EXPECT_EQ(s.getShip(1).getOwner(), 3);
        // The second Insert copied the first ship but gave the copy a new id, 2, as ids must
        // differ within the setup.
        EXPECT_EQ(s.getShip(1).getId(), 2);
    });
    // A planet with a base: beam tech 1, owner player 1, 100 defense posts.
    script.key('p');
    expectTop("Edit Planet");
    // In order: 'b', Down, Enter for beam tech 1; 'o', Home, Enter for the first owner in the
    // list, player 1; 'd', "100", Enter for the defense; and a last Enter for OK.
    script.key('b').key(SDLK_DOWN).key(13).key('o').key(SDLK_HOME).key(13).key('d').text("100").key(13).key(
        13);
    script.check([&](UIWidget*) {
        ASSERT_TRUE(sim_state().hasPlanet());
        EXPECT_EQ(sim_state().getPlanet().getBeamTech(), 1);
        EXPECT_EQ(sim_state().getPlanet().getOwner(), 1);
        EXPECT_EQ(sim_state().getPlanet().getDefense(), 100);
        env.textLog().clear();
        ui_root->redrawScreen();
        EXPECT_NE(env.textLog().find("Planet #1 (Planet+SB #1)"), nullptr) << env.textLog().dump();
    });
    // Options: the host algorithm (Dravo 4 -> ZORQ -> Host).
    script.key(km_Ctrl + 'o');
    expectTop("Simulator Options");
    script.key('p').key('p').key(13);
    script.check([](UIWidget*) { EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Host); });

    // Simulate: the results, one more run, a series stopped by a key.
    WSimResultWindow* results = nullptr;
    script.key(13).check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Simulation Results");
        // Kept for the next steps, which run while this window is still open. Steps queued after
        // the Esc that closes it must not use the pointer.
        results = dynamic_cast<WSimResultWindow*>(top);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->getSummary().getNumRuns(), 1);
    });
    // Opening the window has already made run 1; a blank adds one more.
    script.key(' ').check([&](UIWidget*) { EXPECT_EQ(results->getSummary().getNumRuns(), 2); });
    // From 2 runs to 5: with 's', two idle rounds and the stopping key, the series makes three
    // runs, one more than the number given to idle().
    script.key('s').idle(2).key('x').check(
        [&](UIWidget*) { EXPECT_EQ(results->getSummary().getNumRuns(), 5); });
    // A classic sample: the chooser, the play window on its battle, back.
    script.key(13);
    expectTop("Visual Combat Recorder");
    // Ticks, not idle rounds, move the battle on. The title in the failure text tells which window
    // was on top instead.
    script.idle(20).key(13).tick(10).check([](UIWidget* top) {
        EXPECT_NE(dynamic_cast<WVcrPlayWindow*>(top), nullptr) << simscreentest::titleOf(top);
    });
    script.key(27);
    expectTop("Visual Combat Recorder");
    script.key(27);
    expectTop("Simulation Results");
    script.key(27);
    expectTop("Battle Simulator");

    // A Zorq sample: Host -> Dravo 2, 3, 4 -> ZORQ.
    script.key(km_Ctrl + 'o').key('p').key('p').key('p').key('p').key(13);
    script.check([](UIWidget*) { EXPECT_EQ(sim_options().getAlgorithm(), GSimOptions::alg_Zorq); });
    script.key(13);
    expectTop("Simulation Results");
    // Unlike the classic sample, Enter leads directly to the play screen without the recorder's
    // chooser, so a single Esc returns to the results.
    script.key(13).tick(5).check([](UIWidget* top) {
        EXPECT_NE(dynamic_cast<ZorqPlayScreen*>(top), nullptr) << simscreentest::titleOf(top);
    });
    script.key(27);
    expectTop("Simulation Results");
    script.key(27);

    // Save, change, load back.
    std::string saved;
    // Stored by a step, not when the script is queued: at that time the ships and the planet built
    // by the keys do not exist yet. The later steps see the value because they capture the string
    // by reference.
    script.check([&](UIWidget*) { saved = setupBytes(sim_state()); });
    chooseFile(script, km_Ctrl + 's', "Save Simulation", "journey");
    script.check([&](UIWidget*) { EXPECT_EQ(fileBytes(env.workDir() + "/journey.qxb"), saved); });
    // One Del removes one of the two ships, and Del in the planet editor removes the planet. That
    // leaves one ship and no planet for the load to undo.
    script.key(127).key('p').key(127);
    script.check([](UIWidget*) {
        EXPECT_EQ(sim_state().getNumShips(), 1);
        EXPECT_FALSE(sim_state().hasPlanet());
    });
    chooseFile(script, km_Ctrl + 'r', "Load Simulation", "journey");
    script.check([&](UIWidget*) {
        EXPECT_EQ(setupBytes(sim_state()), saved);
        env.textLog().clear();
        ui_root->redrawScreen();
        // Ship 2 and the planet must be visible again, not just present in the setup.
        EXPECT_NE(env.textLog().find(" 2: Ship 2 (Yskan Falcon Carrier)"), nullptr) << env.textLog().dump();
        EXPECT_NE(env.textLog().find("Planet #1 (Planet+SB #1)"), nullptr);
    });
    script.key(27);
    EXPECT_EQ(runScreen(script, null), 0);
    EXPECT_EQ(sim_game_interface, nullptr);
}

namespace {

// The state of the shared classic battle as the player shows it.
std::string battleState(VcrPlayer& player)
{
    // The time comes from a global function, not from the player, so the string describes the
    // battle now in progress. It is meaningful only for the player whose battle that is. Joining
    // all values into one string lets a single comparison cover both sides, and a failure prints
    // them.
    std::string s = "t=" + std::to_string(getTime()) + " r=" + std::to_string(player.getResult()) +
                    " d=" + std::to_string(player.getDistance());
    for (int side = 0; side < 2; ++side) {
        s += " | " + std::to_string(player.getShield(side)) + " " + std::to_string(player.getDamage(side)) +
             " " + std::to_string(player.getCrew(side)) + " " + std::to_string(player.getNumTorpedoes(side)) +
             " " + std::to_string(player.getNumFighters(side)) + " " +
             std::to_string(player.getObjectX(side));
    }
    return s;
}

// Plays the entry's battle straight through: the state after every tick, index = time.
std::vector<std::string> straightPlay(GClassicVcrDatabase& db, GVcrEntry& entry)
{
    // The result has an entry for time 0, one for each further tick and a last one marked "end",
    // so a battle of 500 ticks gives 502 strings: the last tick is at index size - 2, the state
    // after finishBattle() at size - 1.
    Ptr<VcrPlayer> player = createVcrPlayer(db);
    // Played without showing anything, as fast as the loop goes.
    player->setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    player->setCapabilities(db.getCapabilities());
    player->initBattle(entry.getRecord());
    std::vector<std::string> states{battleState(*player)};
    while (player->playCycle()) {
        states.push_back(battleState(*player));
    }
    // The finished record itself is not used. The call is made for what it does to the player's
    // state, which the "end" entry then records.
    TVcrRecord end{};
    player->finishBattle(end);
    states.push_back("end " + battleState(*player));
    return states;
}

// The main screen's F4 key, as far as this test needs it: the simulator screen.
class F4Key : public UIWidget {
   public:
    // Keeps a reference, so the game interface must outlive this widget.
    explicit F4Key(GSimulatorGameInterface& game) : m_game(game) {}
    bool handleEvent(const UIEvent& event, bool) override
    {
        if (event.type == ev_Key && event.code == SDLK_F4) {
            // Counted before the nested call. runSimulator() returns only when the simulator is
            // closed, so the window below, with its battle, waits inside this event handler the
            // whole time.
            ++calls;
            runSimulator(m_game);
            return true;
        }
        return false;
    }
    int calls = 0;

   private:
    GSimulatorGameInterface& m_game;
};

}  // namespace

TEST(SimulatorJourney, F4FromAPlayWindowMidBattleThenBack)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimulatorNullInterface null;

    // The battle watched: a host fight of the torpedo boat against the carrier, recorded by a
    // simulation run.
    GSimOptions hostOptions;
    hostOptions.setAlgorithm(GSimOptions::alg_Host);
    // The same battle every time: where it is left decides what is in flight then.
    hostOptions.setSeedControl(true);
    // A setup of its own, apart from sim_state(), because the simulator opened later is to hold a
    // different fight.
    GSimState watchedSetup;
    simscreentest::makeTwoShipSetup(watchedSetup);
    GSimBattleResult recorded;
    recorded.init(0);
    ProgressMonitor monitor;
    runSimulation(watchedSetup, hostOptions, recorded, monitor);
    // A plain pointer into what `recorded` owns, so `recorded` has to stay alive to the end of the
    // test. The cast gives null if the run did not produce a classic database.
    auto* watched = dynamic_cast<GClassicVcrDatabase*>(recorded.battles.ptr());
    ASSERT_NE(watched, nullptr);
    ASSERT_GT(watched->getNumBattles(), 0);
    // Played to its end before any window opens, so this run and the one in the play window do not
    // share the battle at the same time.
    const std::vector<std::string> straight = straightPlay(*watched, *watched->getEntry(0));
    // The script leaves after 60 ticks, so the battle has to be clearly longer than that.
    ASSERT_GT(straight.size(), 100u) << "a battle long enough to leave in the middle";

    // The simulator's setup: another fight of the same algorithm, run as a seed-controlled series.
    simscreentest::makeTwoShipSetup(sim_state());
    // A different hull makes this another fight than the one being watched, so that values left
    // over from it would differ from those expected.
    sim_state().getShip(1).setHullType(5);
    sim_state().notifyListeners();
    sim_options().setAlgorithm(GSimOptions::alg_Host);
    sim_options().setSeedControl(true);
    sim_options().setOnlyOneBattle(true);
    int64_t seriesLength = 0;
    {
        // The trial run works on a copy, so sim_state() is still as set up when the simulator
        // opens. Its purpose is to learn the length of the series.
        GSimState copy(sim_state());
        GSimBattleResult r;
        r.init(0);
        runSimulation(copy, sim_options(), r, monitor);
        seriesLength = r.series_length;
    }
    // The script waits seriesLength - 2 idle rounds, which must be at least one.
    ASSERT_GT(seriesLength, 2);

    // The list of the watched battles as a plain group, above the main screen's F4 key.
    F4Key f4(null);
    f4.setExtent(makeRect(0, 0, 1, 1), true);
    UIGroup list;
    // Made here and not by a list window, so the test can ask it for its player and compare the
    // battle's state directly.
    WVcrSelector selector(*watched);
    list.add(&selector);
    list.setExtent(makeRect(0, 0, 640, 480), true);
    selector.setExtent(makeRect(110, 135, 420, 210), true);
    // Added before the list and so lying below it: F4 gets here after the windows above have left
    // it unhandled.
    ui_root->add(&f4);
    ui_root->add(&list);

    uitest::UiScript script(env);
    // The script plays a whole battle and a whole series, so it gets a time limit of its own.
    script.setTimeLimit(120);
    std::string left;
    int32_t leftAt = 0;
    auto playWindowOnTop = [](UIWidget* top) { return dynamic_cast<WVcrPlayWindow*>(top) != nullptr; };
    // Play, and leave the battle somewhere in the middle.
    script.command(cmd_Ok).tick(60).check([&](UIWidget* top) {
        ASSERT_TRUE(playWindowOnTop(top)) << titleOf(top);
        // The battle's own clock is read instead of assuming 60, since a tick of the user
        // interface need not be a tick of the battle.
        leftAt = getTime();
        left = battleState(*selector.getPlayer());
        ASSERT_GT(leftAt, 0);
        // The last tick is at index size - 2, so this demands a time before it: with 502 entries,
        // 499 passes and 500 does not.
        ASSERT_LT(size_t(leftAt) + 2, straight.size()) << "still fighting";
        // The play window agrees with the straight play so far, so a difference after the return
        // must come from the time in the simulator.
        EXPECT_EQ(left, straight[size_t(leftAt)]);
    });
    // F4: the simulator, a whole series, a classic sample chosen and played a little.
    script.key(SDLK_F4);
    script.check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Battle Simulator"); });
    script.key(13).check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Simulation Results"); });
    // One run is there from opening the window, and idle(n) gives n + 1 more: 1 + (L - 2) + 1 = L,
    // the full series.
    script.key('s').idle(int(seriesLength) - 2).check([&](UIWidget* top) {
        auto* results = dynamic_cast<WSimResultWindow*>(top);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->getSummary().getNumRuns(), seriesLength);
    });
    script.key(13).check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Visual Combat Recorder"); });
    script.idle(40).key(13).tick(30).check([&](UIWidget* top) { EXPECT_TRUE(playWindowOnTop(top)); });
    // Three windows are closed: the play window, the recorder's chooser and the results. The
    // simulator is then on top, and its own Esc follows below.
    script.key(27).key(27).key(27);
    script.check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Battle Simulator"); });
    script.key(27);
    // Back in the play window: the battle is where it was left, and goes on as in straight play.
    script.tick(1).check([&](UIWidget* top) {
        ASSERT_TRUE(playWindowOnTop(top)) << titleOf(top);
        EXPECT_EQ(f4.calls, 1);
        // The one tick may already have moved the battle on, so the state is compared with the
        // entry for the present time and not with the one for leftAt.
        EXPECT_GE(getTime(), leftAt);
        EXPECT_EQ(battleState(*selector.getPlayer()), straight[size_t(getTime())]);
    });
    // Four times the number of entries is more than enough ticks to reach the end, and the time
    // check proves that it was reached.
    script.tick(int(straight.size()) * 4).check([&](UIWidget* top) {
        ASSERT_TRUE(playWindowOnTop(top));
        EXPECT_EQ(size_t(getTime()), straight.size() - 2) << "played to the end";
        // Ended as in straight play: fighters back aboard, the result.
        EXPECT_EQ("end " + battleState(*selector.getPlayer()), straight.back());
    });
    // Closing the play window must uncover the very same group that was there at the start. With
    // the list on top again, stop() ends the root's loop started below.
    script.key(27).check([&](UIWidget* top) {
        EXPECT_EQ(top, &list);
        ui_root->stop(0);
    });
    script.idle();
    script.run([&] {
        // What the list window's loop does: until the list is closed.
        ui_root->run();
    });
    // Both widgets are locals of this test, so they are taken off the root before they are
    // destroyed.
    ui_root->remove(&list);
    ui_root->remove(&f4);
}
