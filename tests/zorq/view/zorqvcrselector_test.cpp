// Tests of the Zorq battle summary and the "Combat Details" window: moving between battles,
// the summary text and how much of it fits, the participant lines, the ship card and its
// final-status texts, and battles of more ships than a packed index counts.
#include "zorq/view/zorqvcrselector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/beam.h"
#include "game/hull.h"
#include "game/shiplist.h"
#include "game/torpedo.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/zorq/view/zorqplay_helpers.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "ui/group.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "zorq/view/zorqparticipantlist.h"
#include "zorq/view/zorqshipinfo.h"
#include "zorq/view/zorqshiplist.h"

using zorqvcrtest::Attack;
using zorqvcrtest::Battle;
using zorqvcrtest::Fleet;
using zorqvcrtest::Ship;

namespace {

// A recorded battle of fleets of the given sizes (players 1, 2, 1, ...); ship k is "Unit k"
// with id 100 + k, hull 1 + k % 12, and every fleet targets ship 0 or the first ship of the
// second fleet.
Battle recorded(const std::vector<int>& sizes)
{
    // The counter k runs on across the fleets, so each fleet's firstShip is the number of ships
    // before it. Sizes {3, 2} give fleet 0 ships 0 to 2 and fleet 1 ships 3 and 4, with ids 100 to
    // 104.
    Battle b;
    b.x = 100;
    b.y = -200;
    b.seed = 3;
    b.duration = 500;
    int k = 0;
    for (std::size_t f = 0; f < sizes.size(); ++f) {
        Fleet fl;
        fl.player = 1 + int(f % 2);
        fl.firstShip = k;
        fl.numShips = sizes[f];
        // One attack is pushed per fleet at the end of this loop, so the fleet number is also the
        // index of its attack. Pushing more attacks per fleet would need another index here.
        fl.firstAttack = int32_t(f);
        fl.numAttacks = 1;
        fl.x = fl.player == 1 ? -10000 : 10000;
        b.fleets.push_back(fl);
        for (int j = 0; j < sizes[f]; ++j, ++k) {
            Ship s;
            s.name = "Unit " + std::to_string(k);
            s.id = 100 + k;
            s.player = fl.player;
            s.hull = 1 + k % 12;
            b.ships.push_back(s);
        }
        // Fleets at even positions aim at ship sizes[0], the first ship of the second fleet, and
        // those at odd positions at ship 0. With {3, 2} the targets are 3 and 0. A lone fleet has
        // no second fleet to aim at and falls back to ship 0.
        b.attacks.push_back(Attack{f % 2 == 0 && sizes.size() > 1 ? sizes[0] : 0, 10});
    }
    return b;
}

// Writes the battles out as a recording and reads them back, so the tests work on battles that
// went through the file format instead of on the structs they filled in. The stream ends with this
// function, while the database lives on in the caller.
std::unique_ptr<GZorqVcrDatabase> readDatabase(const std::vector<Battle>& battles)
{
    gamedatatest::MemoryStream s("zorq1.dat", zorqvcrtest::recordingFile(battles).str());
    return std::make_unique<GZorqVcrDatabase>(s);
}

// The widgets of the open "Combat Details" window.
template <class T>
T* findIn(UIWidget* w)
{
    // Depth first, the widget itself before its children, so the first match in child order wins.
    // The result is null when the tree has no T. The pointer is borrowed from the tree and is of
    // use only while the window exists.
    if (T* t = dynamic_cast<T*>(w)) {
        return t;
    }
    if (UIWidgetContainer* c = dynamic_cast<UIWidgetContainer*>(w)) {
        for (UIWidget* child = c->getFirstChild(); child != nullptr; child = child->getNext()) {
            if (T* t = findIn<T>(child)) {
                return t;
            }
        }
    }
    return nullptr;
}

// m_env is declared before m_game, so the UI environment exists before the game data is set up and
// outlives it on the way down.
class ZorqVcrSelectorTest : public ::testing::Test {
   protected:
    uitest::UiEnvironment m_env;
    zorqviewtest::ViewGame m_game;
};

}  // namespace

TEST_F(ZorqVcrSelectorTest, SetCurrentClampsHighThenLowAndSignalsChanges)
{
    struct Counter {
        int n = 0;
        void count() { ++n; }
    };
    struct Case {
        int battles;
        std::vector<std::function<void(ZorqVcrSelector&)>> moves;
        int current;
        int signals;
    };
    // The number is captured by value because the returned move runs later, from the table loop,
    // when the parameter n is long gone.
    auto to = [](int n) { return [n](ZorqVcrSelector& s) { s.setCurrent(n); }; };
    auto next = [](ZorqVcrSelector& s) { s.next(); };
    auto previous = [](ZorqVcrSelector& s) { s.previous(); };
    // A signal is expected only when the clamped number differs from the current one. Four next()
    // calls on three battles go 0, 1, 2 and then stay, which makes two signals; to(0) at the start
    // makes none.
    const std::vector<Case> cases = {
        {3, {to(2)}, 2, 1},
        {3, {to(10)}, 2, 1},
        {3, {to(2), to(-4)}, 0, 2},
        {3, {next, next, next, next}, 2, 2},
        {3, {to(1), previous, previous}, 0, 2},
        {3, {to(0)}, 0, 0},
        {1, {next, previous, to(5)}, 0, 0},
        // No battles: high clamping gives -1, low clamping 0 again.
        {0, {next, to(3), previous}, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<Battle> battles(std::size_t(c.battles), recorded({1, 1}));
        // The case without battles takes a default-constructed database and doesn't read a
        // recording with no entries.
        std::unique_ptr<GZorqVcrDatabase> db =
            c.battles > 0 ? readDatabase(battles) : std::make_unique<GZorqVcrDatabase>();
        ZorqVcrSelector selector(*db);
        Counter counter;
        SignalConnection conn(selector.sig_change.add(&counter, &Counter::count));
        for (const auto& m : c.moves) {
            m(selector);
        }
        EXPECT_EQ(selector.getCurrent(), c.current) << "case " << i;
        EXPECT_EQ(counter.n, c.signals) << "case " << i;
    }
}

TEST_F(ZorqVcrSelectorTest, TheSummaryNamesTheBattleAndItsUnits)
{
    Battle b = recorded({3, 2});
    // Ship 4 is the second unit of the second fleet. Flag 1 turns its line from "ship" into
    // "planet", while the id 104 from recorded() stays.
    b.ships[4].flags = 1;
    b.ships[4].hull = 0;
    b.ships[4].name = "Homeworld";
    b.duration = 125;
    // The battle under test comes second, so the heading has to show the selected number plus one,
    // "Battle 2 of 2", and a summary stuck on the first battle would fail.
    auto db = readDatabase({recorded({1, 1}), b});
    ZorqVcrSelector selector(*db);
    selector.setCurrent(1);
    // The unit lines allowed are the whole lines that fit, less two. Ten lines allow 8, so all 5
    // units show. A height of 5 * lh - 1 counts as 4 lines and allows 2; one pixel more would make
    // it 5 lines.
    const int lh = ui_font_heights[1];
    EXPECT_STREQ(selector.getSummaryText(10 * lh).c_str(),
                 "Battle 2 of 2: 5 ships in 2 groups\n"
                 "  Location: (100,-200)\n"
                 "  Time: 2:05\n"
                 "Adj1 ship 100: Unit 0\n"
                 "Adj1 ship 101: Unit 1\n"
                 "Adj1 ship 102: Unit 2\n"
                 "Adj2 ship 103: Unit 3\n"
                 "Adj2 planet 104: Homeworld\n");
    // Room for 2 units in 4 lines, none in 2 or less.
    EXPECT_STREQ(selector.getSummaryText(4 * lh + lh - 1).c_str(),
                 "Battle 2 of 2: 5 ships in 2 groups\n  Location: (100,-200)\n  Time: 2:05\n"
                 "Adj1 ship 100: Unit 0\nAdj1 ship 101: Unit 1\n");
    // The three battle lines are written even where only two fit; the height limits the unit lines
    // alone.
    EXPECT_STREQ(selector.getSummaryText(2 * lh).c_str(),
                 "Battle 2 of 2: 5 ships in 2 groups\n  Location: (100,-200)\n  Time: 2:05\n");
}

TEST_F(ZorqVcrSelectorTest, TenLineHeightsShowEightUnitLinesCutAtTenLines)
{
    // Twelve units are more than the eight allowed at this height, so the limit has something to
    // cut. Units 0 to 5 belong to player 1, units 6 and 7 to player 2.
    auto db = readDatabase({recorded({6, 6})});
    ZorqVcrSelector selector(*db);
    UIWidgetInfo info;
    selector.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 0);
    EXPECT_EQ(info.prefWidth, 30 * ui_font_widths[1]);
    EXPECT_EQ(info.prefHeight, 10 * ui_font_heights[1]);
    EXPECT_EQ(info.minHeight, info.prefHeight);

    // The text has 3 + 8 = 11 lines, one more than the widget is high. The text therefore still
    // holds Unit 7, and it is the drawing further down that drops it.
    const int lh = ui_font_heights[1];
    const std::string text = selector.getSummaryText(10 * lh).c_str();
    EXPECT_NE(text.find("Unit 7\n"), std::string::npos);
    EXPECT_EQ(text.find("Unit 8\n"), std::string::npos);

    // Wide enough for every line, 10 lines high.
    UIGroup group;
    group.setExtent(GfxRect(0, 0, 640, 480));
    selector.setExtent(GfxRect(10, 20, 400, 10 * lh));
    group.add(&selector);
    m_env.root().add(&group);
    // The log is emptied after the widget joins the tree, so the count of 10 entries below covers
    // the redraw alone.
    m_env.textLog().clear();
    selector.redraw(true);
    // Three lines of the battle and seven of the eight unit lines.
    EXPECT_TRUE(m_env.textLog().contains("Time: 8:20"));
    EXPECT_NE(m_env.textLog().find("Adj2 ship 106: Unit 6"), nullptr) << m_env.textLog().dump();
    EXPECT_EQ(m_env.textLog().find("Adj2 ship 107: Unit 7"), nullptr) << m_env.textLog().dump();
    EXPECT_EQ(m_env.textLog().entries().size(), 10u) << m_env.textLog().dump();
    for (const uitest::DrawnText& t : m_env.textLog().entries()) {
        EXPECT_LT(t.y, selector.getExtent().getBottom()) << t.text;
        EXPECT_EQ(t.slot, 1) << t.text;
        EXPECT_EQ(t.color, 0) << t.text;
    }
    // The group and the selector are locals while the root belongs to the fixture and outlives
    // them, so both are taken out of the tree before the test ends.
    m_env.root().remove(&group);
    group.remove(&selector);
}

TEST_F(ZorqVcrSelectorTest, ParticipantLinesAreFleetHeadingsWithTheirShips)
{
    auto db = readDatabase({recorded({3, 2})});
    const ZorqBattle& battle = db->getEntry(0).battle;
    struct Ships {
        std::vector<int> seen;
        void ship(int s) { seen.push_back(s); }
    } ships;
    ZorqParticipantList list(battle);
    SignalConnection conn(list.sig_ship.add(&ships, &Ships::ship));
    std::string items;
    for (const ZorqParticipantList::Item& it : list.getItems()) {
        items += (it.kind == ZorqParticipantList::Item::Fleet ? "F" : "S") + std::to_string(it.index) + " ";
    }
    EXPECT_EQ(items, "F0 S0 S1 S2 F1 S3 S4 ");
    // Row 0 is a fleet heading and can't be selected, so the list starts on row 1, the first ship.
    EXPECT_EQ(list.getCurrent(), 1);
    EXPECT_TRUE(ships.seen.empty()) << "building the list tells nobody";
    EXPECT_FALSE(list.isAccessible(0));
    EXPECT_FALSE(list.isAccessible(4));
    EXPECT_TRUE(list.isAccessible(5));
    // Rows 0 to 6 exist for two headings and five ships; 7 is the first row past the end.
    EXPECT_FALSE(list.isAccessible(7));

    struct Line {
        int line;
        std::string text;
        int role;
    };
    // A row is not a ship index: each heading above shifts it by one, so row 6 under two headings
    // is ship 4. Row 7 is past the end and gives an empty text with a role of its own.
    for (const Line& l : {Line{0, " Fleet 0 (Adj1)", 3}, Line{1, "  Unit 0", 0},
                          Line{4, " Fleet 1 (Adj2)", 3}, Line{6, "  Unit 4", 0}, Line{7, "", 8}}) {
        // Starts at a value that no line expects, so a call that left the role unset would show
        // up.
        int role = -1;
        EXPECT_EQ(std::string(list.getLineText(l.line, role).c_str()), l.text) << l.line;
        EXPECT_EQ(role, l.role) << l.line;
    }
}

TEST_F(ZorqVcrSelectorTest, CombatDetailsFollowsTheListWithTheCard)
{
    auto db = readDatabase({recorded({3, 2})});
    ZorqVcrSelector selector(*db);
    uitest::UiScript script(m_env);
    std::vector<std::pair<int, int>> states;
    // The ASSERT macros leave only this lambda, not the test. A step that finds no list or card
    // records nothing, and the comparison of the states at the end then fails as well.
    auto record = [&](UIWidget* top) {
        ZorqParticipantList* list = findIn<ZorqParticipantList>(top);
        ZorqShipInfo* info = findIn<ZorqShipInfo>(top);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(info, nullptr);
        states.push_back({list->getCurrent(), info->getShip()});
    };
    script.check([&](UIWidget* top) {
        UIWindow* w = dynamic_cast<UIWindow*>(top);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->getTitle().c_str(), "Combat Details");
        EXPECT_TRUE(uitest::checkLayout(*w));
        EXPECT_NE(m_env.textLog().find("Unit survived."), nullptr) << m_env.textLog().dump();
    });
    // From row 1, Up has only the heading above it and stays. Three Downs go 2, 3, 5, stepping
    // over the heading in row 4, and the next two reach row 6 and stop there. Home returns to row
    // 1, not to the heading in row 0.
    script.check(record).key(SDLK_UP).check(record);
    script.key(SDLK_DOWN).key(SDLK_DOWN).key(SDLK_DOWN).check(record);
    script.key(SDLK_DOWN).key(SDLK_DOWN).check(record);
    script.key(SDLK_HOME).check(record).key(27);
    // The steps are queued beforehand because they act on the window that showDetails() opens, and
    // the window is gone once run() returns.
    script.run([&] { selector.showDetails(); });
    EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}, {5, 3}, {6, 4}, {1, 0}}));
    EXPECT_EQ(m_env.root().getFirstChild(), nullptr);
}

TEST_F(ZorqVcrSelectorTest, CombatDetailsEndsOnCloseEnterEscAndSpace)
{
    auto db = readDatabase({recorded({1, 1})});
    ZorqVcrSelector selector(*db);
    // Filled by the first pass, which opens the window just to find where "Close" is drawn. The
    // click case below aims at the middle of this box, so that pass has to come first.
    GfxRect close;
    {
        uitest::UiScript script(m_env);
        script.check([&](UIWidget*) {
            const uitest::DrawnText* t = m_env.textLog().find("Close");
            ASSERT_NE(t, nullptr);
            close = t->box;
        });
        script.key(27);
        script.run([&] { selector.showDetails(); });
    }
    struct Case {
        const char* name;
        std::function<void(uitest::UiScript&)> end;
    };
    for (const Case& c : {
             Case{"Enter", [](uitest::UiScript& s) { s.key(13); }},
             Case{"ESC", [](uitest::UiScript& s) { s.key(27); }},
             Case{"Space", [](uitest::UiScript& s) { s.key(' '); }},
             Case{"Close",
                  [&](uitest::UiScript& s) { s.click(close.x + close.w / 2, close.y + close.h / 2); }},
         }) {
        uitest::UiScript script(m_env);
        // Moves to the second ship first, so each way of closing is tried after the list has
        // already handled a key.
        script.key(SDLK_DOWN);
        c.end(script);
        script.run([&] { selector.showDetails(); });
        // A window that closed too early would leave steps of the script unplayed.
        EXPECT_TRUE(script.isDone()) << c.name;
        EXPECT_EQ(m_env.root().getFirstChild(), nullptr) << c.name;
    }
    // Nothing to show without battles.
    GZorqVcrDatabase empty;
    // No script runs here, so nothing could close a window: showDetails() has to return by itself.
    ZorqVcrSelector none(empty);
    none.showDetails();
}

TEST_F(ZorqVcrSelectorTest, TheCardLinesOfShipsAndPlanets)
{
    Battle b = recorded({2, 1});
    // The references point into b.ships, so no ship may be added to the vector while they are in
    // use.
    Ship& armed = b.ships[0];
    armed.name = "Falcon";
    armed.hull = 3;
    armed.id = 55;
    armed.level = 2;
    armed.rating = 700;
    armed.compensation = 300;
    armed.damage = 12;
    armed.shield = 80;
    armed.mass = 400;
    armed.crew = 250;
    armed.beams = 4;
    armed.beamType = 3;
    armed.launchers = 2;
    armed.torpType = 5;
    // A single torpedo checks the singular, "1 torpedo", next to the plural "20 fighters".
    armed.torpedoes = 1;
    armed.bays = 3;
    armed.fighters = 20;
    armed.fate = -1;
    Ship& plain = b.ships[1];
    plain.fate = 0;
    Ship& planet = b.ships[2];
    planet.name = "Homeworld";
    planet.flags = 1;
    planet.hull = 0;
    planet.crew = 0;
    // The planet belongs to player 2, so a fate of 2 names its own owner and reads as captured
    // back.
    planet.fate = 2;
    auto db = readDatabase({b});
    const ZorqBattle& battle = db->getEntry(0).battle;
    ZorqShipInfo card(battle);
    // One card serves all the ships, so the cases also check that setShip() leaves no lines of the
    // ship before. With a line height of 10, y grows by 10 within a block and by 15 between
    // blocks, as from 10 to 25.
    auto lines = [&](int ship) {
        card.setShip(ship);
        std::string out;
        for (const ZorqShipInfo::Line& l : card.getLines(10)) {
            out += std::to_string(l.y) + " " + l.text.c_str() + "\n";
        }
        return out;
    };
    const std::string hull3 = getHull(3).getName().c_str();
    EXPECT_EQ(lines(0),
              "0 Falcon\n"
              "10 Adj1 " +
                  hull3 +
                  "\n"
                  "25 Id: 55\n"
                  "35 Level: 2\n"
                  "45 Rating: 700/300\n"
                  "60 Damage: 12%\n"
                  "70 Shield: 80%, 400 kt\n"
                  "80 Crew: 250\n"
                  "95 4 x " +
                  std::string(getBeam(3).getName().c_str()) +
                  "\n"
                  "105 2 x " +
                  std::string(getTorpLauncher(5).getName().c_str()) +
                  " launcher\n"
                  "115   1 torpedo\n"
                  "125 3 x fighter bay\n"
                  "135   20 fighters\n"
                  "150 Unit got destroyed.\n");
    // Without weapons no half line before the final status.
    EXPECT_EQ(lines(1),
              "0 Unit 1\n"
              "10 Adj1 " +
                  std::string(getHull(2).getName().c_str()) +
                  "\n"
                  "25 Id: 101\n"
                  "35 Level: 0\n"
                  "45 Rating: 100/0\n"
                  "60 Damage: 0%\n"
                  "70 Shield: 100%, 100 kt\n"
                  "80 Crew: 100\n"
                  "95 Unit survived.\n");
    // A planet: its own second line, no crew.
    EXPECT_EQ(lines(2),
              "0 Homeworld\n"
              "10 Adj2 planet\n"
              "25 Id: 102\n"
              "35 Level: 0\n"
              "45 Rating: 100/0\n"
              "60 Damage: 0%\n"
              "70 Shield: 100%, 100 kt\n"
              "85 Unit got captured back.\n");
    // Odd line heights: halves round down.
    EXPECT_EQ(card.getLines(9)[2].y, 9 + 13);
    // The card still shows the planet; another line height moves its eight lines but doesn't
    // change their number.
    EXPECT_TRUE(card.getLines(9).size() == 8);
    // A ship the battle lacks shows nothing.
    card.setShip(3);
    EXPECT_TRUE(card.getLines(10).empty());
}

TEST_F(ZorqVcrSelectorTest, FinalStatusTexts)
{
    struct Case {
        int owner;
        int fate;
        const char* text;
    };
    // 0 means survived and -1 destroyed; a positive fate is a player number, and the text depends
    // on whether it equals the owner. Owner 2 with fate 2 is captured back, owner 1 with fate 3 is
    // captured by player 3.
    for (const Case& c : {Case{1, 0, "Unit survived."}, Case{1, -1, "Unit got destroyed."},
                          Case{2, 2, "Unit got captured back."}, Case{1, 3, "Unit got captured by player 3."},
                          Case{2, 11, "Unit got captured by player 11."}}) {
        Battle b = recorded({1, 1});
        // The opposing fleet gets whichever of players 1 and 2 the owner is not, so the two sides
        // never share a player.
        b.fleets[1].player = c.owner == 1 ? 2 : 1;
        b.fleets[0].player = c.owner;
        b.ships[0].player = c.owner;
        b.ships[1].player = b.fleets[1].player;
        b.ships[0].fate = c.fate;
        auto db = readDatabase({b});
        ZorqShipInfo card(db->getEntry(0).battle);
        // The status is the last line of the card, and a new card starts on ship 0, the one whose
        // fate was set.
        EXPECT_STREQ(card.getLines(10).back().text.c_str(), c.text) << c.owner << " " << c.fate;
    }
}

TEST_F(ZorqVcrSelectorTest, AHullTheShipListLacksShowsItsNumber)
{
    // The simulator's custom ships have hull 0; a setup kept across a change of game may name a
    // hull beyond the ship list.
    for (int hull : {0, 250}) {
        // This battle is built in memory and handed over with addBattle(), without passing through
        // a recording.
        ZorqBattle b;
        ZorqShip::Data d = zorqtest::shipEntry(4, 9);
        d.hull = int16_t(hull);
        zorqtest::addFleetOf(b, 4, {d});
        zorqtest::addFleetOf(b, 5, {zorqtest::shipEntry(5, 10)});
        GZorqVcrDatabase db;
        db.addBattle(b);
        ZorqShipInfo card(db.getEntry(0).battle);
        EXPECT_STREQ(card.getLines(10)[1].text.c_str(), ("Adj4 #" + std::to_string(hull)).c_str());
    }
}

TEST_F(ZorqVcrSelectorTest, TheLastOf5000ShipsShowsAsItself)
{
    Battle b = recorded({4999, 1});
    b.ships.back().name = "The Last One";
    // recorded() would have given this ship id 100 + 4999 = 5099; the id and name set here occur
    // on no other ship, so finding them proves that the right one is shown.
    b.ships.back().id = 31000;
    auto db = readDatabase({b});
    ZorqVcrEntry& entry = db->getEntry(0);
    ASSERT_EQ(entry.battle.ships.size(), 5000u);

    ZorqParticipantList list(entry.battle);
    // 5000 ships and two headings. Ships 0 to 4998 take rows 1 to 4999, the second heading row
    // 5000 and the last ship row 5001. Row 4097 has one heading above it and is ship 4096.
    ASSERT_EQ(list.getItems().size(), 5002u);
    EXPECT_EQ(list.getItems().back().kind, ZorqParticipantList::Item::Ship);
    EXPECT_EQ(list.getItems().back().index, 4999);
    int role = -1;
    EXPECT_STREQ(list.getLineText(5001, role).c_str(), "  The Last One");
    EXPECT_STREQ(list.getLineText(4097, role).c_str(), "  Unit 4096");

    // Through the details window: End goes to the last ship, the card shows it.
    ZorqVcrSelector selector(*db);
    uitest::UiScript script(m_env);
    // The card is asked for its ship index and the drawn text for the id and name, so both the
    // number passed from list to card and the lookup behind it are checked.
    script.key(SDLK_END).check([&](UIWidget* top) {
        ZorqShipInfo* info = findIn<ZorqShipInfo>(top);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getShip(), 4999);
        EXPECT_NE(m_env.textLog().find("Id: 31000"), nullptr);
        EXPECT_NE(m_env.textLog().find("  The Last One"), nullptr);
    });
    script.key(27);
    script.run([&] { selector.showDetails(); });

    // And in the play screen's list.
    zorqtest::LogVisualizer vis(entry.battle);
    // entry refers to the battle inside the database, which the details window has just shown, so
    // the battle is initialized only after that part is over.
    entry.battle.init();
    ZorqShipList ships(entry.battle);
    // Selection goes by ship index, while getCurrent() gives the row, which headings may shift;
    // the text is therefore read through the current row.
    ships.selectShip(4999);
    EXPECT_EQ(ships.getSelectedShip(), 4999);
    EXPECT_STREQ(ships.getRowText(ships.getCurrent()).c_str(), "   The Last One (#31000)");
}

TEST_F(ZorqVcrSelectorTest, LayoutSizes)
{
    auto db = readDatabase({recorded({1, 1})});
    const ZorqBattle& battle = db->getEntry(0).battle;
    const int lh = ui_font_heights[1], cw = ui_font_widths[1];
    UIWidgetInfo info;
    ZorqParticipantList list(battle);
    list.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert);
    EXPECT_EQ(info.minWidth, 3 * lh);
    EXPECT_EQ(info.minHeight, 5 * cw);
    EXPECT_EQ(info.prefWidth, 10 * lh);
    EXPECT_EQ(info.prefHeight, 20 * cw);
    // Unlike the list, the card has no grow flags, so spare room in a layout goes to the list. The
    // height of 16 lines matches the full card tested above: 14 lines of text plus four half-line
    // gaps, ending at 150 + 10 = 160 for a line height of 10.
    ZorqShipInfo card(battle);
    UIWidgetInfo cardInfo;
    card.getLayoutInfo(cardInfo);
    EXPECT_EQ(cardInfo.flags, 0);
    EXPECT_EQ(cardInfo.prefWidth, 30 * cw);
    // Room for the longest card: a unit with beams, launchers and bays.
    EXPECT_EQ(cardInfo.prefHeight, 16 * lh);
}
