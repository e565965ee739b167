// The classic battle list's body.
#include "client/vcr/vcrselector.h"

#include <cstdio>

#include "client/vcr/instantresult.h"
#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/player.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/simfight.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/messagebox.h"
#include "ui/root.h"
#include "ui/skin.h"

namespace {

// Shows one battle of a classic recording at a time and works out its result in idle time when the
// entry has none. setCurrent() loads the record and the stored result, prepareBattle() sets the
// player up, and each idle event lets computeStep() play a few cycles until the result can be
// stored. The display status steers this: 0 asks for a computation, a negative value means
// unplayable. play() lends the same player to a window, so the computation gives up its turn first
// and starts afresh afterwards.
const int WIDTH = 420;
const int HEIGHT = 210;
const int NAME_WIDTH = 80;
const int BLOCK_HEIGHT = 70;
const int LINE_HEIGHT = 15;

// Owners outside the players' range count as player 12.
int ownerOf(const TVcrObject& o)
{
    return o.owner <= 12 ? o.owner : 12;
}

// Names of ship list components; a number outside the list is shown as "#n".
simple_string beamName(int type)
{
    // Types count from 1, so type 0 also takes the fallback and reads "#0".
    if (type > 0 && type <= NUM_BEAMS) {
        return getBeam(type).getName();
    }
    return formatText("#%d", type);
}

simple_string launcherName(int type)
{
    if (type > 0 && type <= NUM_TORPS) {
        return getTorpLauncher(type).getName();
    }
    return formatText("#%d", type);
}

GHull* findHull(int hid)
{
    // Null tells describeVcrUnit() to use the general word "starship" and to say nothing about
    // unused weapons.
    return hid > 0 && hid <= getNumHulls() ? &getHull(hid) : nullptr;
}

}  // namespace

WVcrSelector::WVcrSelector(GClassicVcrDatabase& database)
    : UIWidget(0),
      m_current(-1),
      m_database(database),
      m_entry(nullptr),
      m_player(createVcrPlayer(database)),
      m_record(),
      m_dispStatus(0),
      m_playing(false),
      m_context(),
      m_turn(Ptr<VcrVisualizer>(new VcrNullVisualizer())),
      m_algorithmName()
{
    if (m_player.ptr() != nullptr) {
        m_player->setVisualizer(m_turn.getVisualizer());
        setWord();
    }
    // m_current is still -1 here, so battle 0 counts as a new choice and is loaded.
    setCurrent(0);
}

WVcrSelector::~WVcrSelector()
{
    // Drops the player before the members are destroyed. Left to the usual reverse order, m_turn
    // would go first, and with it the visualizer the player was given.
    m_player = Ptr<VcrPlayer>();
}

// The name is fetched again even when the word is refused, so the title matches what the player
// holds in either case.
bool WVcrSelector::setWord()
{
    const bool accepted = VcrTurn::setWord(*m_player, m_database.getCapabilities());
    // The Dravo algorithm names itself by the word it holds.
    m_algorithmName = m_player->getAlgorithmName();
    return accepted;
}

void WVcrSelector::setCurrent(int n)
{
    if (n < 0) {
        n = 0;
    }
    const int count = m_database.getNumBattles();
    if (n >= count) {
        // The upper limit is applied last: an empty database turns n into -1, which equals the
        // initial m_current, so the method returns below without asking for an entry and m_entry
        // stays null.
        n = count - 1;
    }
    if (n == m_current) {
        return;
    }
    m_current = n;
    m_entry = m_database.getEntry(n);
    m_record = m_entry->getRecord();
    m_dispStatus = m_entry->getResult();
    if (m_player.ptr() != nullptr && m_dispStatus != 0) {
        // A stored result needs no battle, but the title still names the algorithm as this
        // recording's word makes it.
        setWord();
    }
    // Needed for known results too, because it clears the wish for idle events left over from the
    // battle shown before.
    prepareBattle();
    redraw(false);
}

void WVcrSelector::next()
{
    select();
    // Past the last battle the index is clamped back to the current one, and setCurrent() returns
    // without loading anything.
    setCurrent(m_current + 1);
}

void WVcrSelector::previous()
{
    select();
    setCurrent(m_current - 1);
}

bool WVcrSelector::startComputation()
{
    // A computation for the battle shown before may still hold the turn; it must end before the
    // player is set up anew.
    m_turn.end();
    // The check works on a scratch copy, so nothing it does to the record can reach m_record,
    // which is drawn and played later.
    TVcrRecord scratch = m_record;
    if (!setWord()) {
        return false;
    }
    if (m_player->checkBattle(scratch)) {
        return false;
    }
    // The turn begins before initBattle(), so the visualizer is in place when the new battle
    // starts.
    m_turn.begin(*m_player, m_database.getCapabilities());
    m_player->initBattle(m_record);
    return true;
}

void WVcrSelector::prepareBattle()
{
    if (m_entry != nullptr && m_dispStatus == 0) {
        if (m_player.ptr() == nullptr || !startComputation()) {
            // This status is kept in the widget only and not stored in the entry; it stops
            // computeStep() from trying again.
            m_dispStatus = vcrres_Invalid;
        }
    }
    // Idle events are wanted only while a result is outstanding.
    setState(st_WantIdle, m_entry != nullptr && m_dispStatus == 0);
}

bool WVcrSelector::isOnTopWindow() const
{
    const UIWidget* w = this;
    // Climbs to the widget that sits directly in the root, or to the top of the tree when it is
    // not attached to the root.
    while (w->getOwner() != nullptr && w->getOwner() != ui_root.ptr()) {
        w = w->getOwner();
    }
    UIWidgetContainer* root = w->getOwner();
    return root == nullptr || root->getFirstChild() == w;
}

void WVcrSelector::computeStep()
{
    // While play() runs its window, the player is in use there and must not be advanced from here.
    if (m_entry == nullptr || m_dispStatus != 0 || m_playing) {
        return;
    }
    // The arena of another battle list, the simulator or a dialog is above: wait for the turn.
    if (!isOnTopWindow()) {
        return;
    }
    if (m_player.ptr() == nullptr) {
        assertionFailed("player.ptr()", "client/vcrplay", __LINE__);
    }
    // A battle somebody else used meanwhile is computed again from the start: only a battle
    // played within one turn is stored.
    if (!m_turn.isHeld() && !startComputation()) {
        m_dispStatus = vcrres_Invalid;
        setState(st_WantIdle, false);
        redraw(false);
        return;
    }
    const bool capped = m_database.getType() != vcrtype_Host;
    // The small number of rounds hands control back to the event loop quickly. The player keeps
    // its state, so the next idle event goes on where this one stopped.
    for (int i = 0; i < CYCLES_PER_IDLE; ++i) {
        if (!GSimClassicFights::playCappedCycle(*m_player, capped)) {
            // A false return means the battle is over. The result is stored before the turn ends,
            // while the player still holds the outcome of this battle.
            m_entry->storeResult(*m_player);
            m_dispStatus = m_entry->getResult();
            m_turn.end();
            select();
            redraw(false);
            // Zero would read as "not yet known", so a finished battle must give another value.
            if (m_dispStatus == 0) {
                assertionFailed("disp_status != 0", "client/vcrplay", __LINE__);
            }
            setState(st_WantIdle, false);
            break;
        }
    }
}

void WVcrSelector::play()
{
    if (m_entry == nullptr || m_player.ptr() == nullptr) {
        return;
    }
    if (m_dispStatus < 0) {
        // Setting the word again tells the two reasons apart: a refusal means an unsupported
        // feature, while acceptance means that the later check failed.
        const bool accepted = setWord();
        messageBox(accepted
                       ? translate("This battle can not be played. Most likely, you do not have the correct "
                                   "configuration file and/or shiplist to play it. This error could also be "
                                   "caused by transmission errors or (heavens!) bugs in this program or in "
                                   "the Host.")
                       : translate("This battle can not be played. The recording uses a feature not yet "
                                   "implemented in this VCR player."),
                   translate("Error"));
        return;
    }
    if (ui_root.ptr() == nullptr) {
        return;
    }

    // Both switches are set before the message box below can run, so no idle step moves the player
    // from here on.
    setState(st_WantIdle, false);
    m_playing = true;
    if (active_fx_sprites != 0) {
        std::printf("at start of play: %d active FX sprites\n", active_fx_sprites);
        std::fflush(stdout);
        messageBox(
            formatText("There were still %d active FX sprites from the previous run.", active_fx_sprites),
            "Warning");
        active_fx_sprites = 0;
    }

    // The window is about to use the same player, so the idle computation lets go of it.
    m_turn.end();
    {
        WVcrPlayWindow window(*m_player, *m_entry, m_database.getCapabilities());
        ui_root->add(&window);
        ui_root->run();
        // The window lives on the stack and must leave the root before this scope ends.
        ui_root->remove(&window);
        // The window has used the player, so a result that is still unknown is computed from the
        // start again. m_playing is cleared only after this set-up.
        prepareBattle();
        m_playing = false;
    }
}

bool WVcrSelector::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Command) {
        switch (event.code) {
            case cmd_Previous:
                previous();
                return true;
            case cmd_Next:
                next();
                return true;
            case cmd_GoTo:
                select();
                // The index needs no check here: in a list of 5 battles, 99 is clamped to 4.
                setCurrent(event.x);
                return true;
            case cmd_Ok:
                play();
                if (ui_root.ptr() != nullptr) {
                    ui_root->redrawScreen();
                }
                return true;
            default:
                break;
        }
    } else if (event.type == ev_Idle && !secondPass) {
        // Once per idle event: the loop offers an event nobody took a second time.
        computeStep();
    }
    return UIWidget::handleEvent(event, secondPass);
}

void WVcrSelector::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = 0;
    info.minWidth = info.prefWidth = WIDTH;
    info.minHeight = info.prefHeight = HEIGHT;
}

void WVcrSelector::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    const int x = e.x, y = e.y, w = e.w;

    // describeVcrUnit() goes on with this shared context and relies on the background colour set
    // here, also for clearing the rest of its block.
    m_context.color = int(standard_colors[0]);
    m_context.bgColor = int(standard_colors[2]);
    m_context.font = ui_fonts[0].ptr();
    m_context.textAlignX = 0;
    outTextF(can, m_context, x, y, w - NAME_WIDTH,
             formatText(translate("Battle #%d of %d:"), m_current + 1, m_database.getNumBattles()));

    // Right-aligned at the far edge: of 420 pixels the title above may use 340, and the name gets
    // the other 80.
    m_context.textAlignX = 2;
    m_context.font = ui_fonts[1].ptr();
    outTextF(can, m_context, x + w, y, NAME_WIDTH, m_algorithmName);
    m_context.textAlignX = 0;

    if (m_entry != nullptr) {
        // The blocks are 70 pixels high, so they cover 30 to 100 and 100 to 170 without a gap and
        // stay clear of the result line at 195.
        describeVcrUnit(*this, can, x, y + 30, w, 0);
        describeVcrUnit(*this, can, x, y + 100, w, 1);
        if (vcr_instant_result != 0) {
            drawResult(can);
        }
    }
    updateScreenRect(updateSurface, e);
}

void WVcrSelector::drawResult(GfxCanvas& can)
{
    const GfxRect& e = getExtent();
    m_context.color = int(standard_colors[0]);
    m_context.bgColor = int(standard_colors[2]);
    m_context.font = ui_fonts[1].ptr();
    m_context.textAlignX = 0;
    outTextF(can, m_context, e.x, e.y + 195, e.w - 40, getBattleResultText(m_dispStatus, m_record));
}

void describeVcrUnit(WVcrSelector& widget, GfxCanvas& can, int x, int y, int w, int side)
{
    const TVcrRecord& r = widget.getRecord();
    GVcrEntry* entry = widget.getEntry();
    if (entry == nullptr) {
        return;
    }
    GfxContext& ctx = widget.getTextContext();
    const int ybot = y + BLOCK_HEIGHT;
    const TVcrObject& o = r.object[side];
    // Only the right side can be a planet, marked by a nonzero battle type.
    const bool planet = side == 1 && r.battleType != 0;
    const int owner = ownerOf(o);
    ctx.font = ui_fonts[1].ptr();
    ctx.textAlignX = 0;

    const simple_string ownerText = owner == getViewpointPlayer()
                                        ? simple_string(translate("our"))
                                        : formatText(translate("a %s"), race_names.getAdjective(owner));
    simple_string classText;
    // A planet keeps a null hull, which also skips the part on unused weapons below.
    GHull* hull = planet ? nullptr : findHull(entry->getHull(side));
    if (planet) {
        classText = translate("planet");
    } else if (hull != nullptr) {
        classText = hull->getName();
    } else {
        classText = translate("starship");
    }

    // The colour passes through two tables: the player's colour picks an entry of the default
    // scheme, and that entry picks the standard colour.
    ctx.color = int(standard_colors[ui_default_scheme[playerColor(owner)]]);
    outTextF(can, ctx, x, y, w,
             formatText("%s (Id #%d, %s %s)", fromGameString(o.name, sizeof o.name), int(o.id), ownerText,
                        classText));
    y += LINE_HEIGHT;

    ctx.color = int(standard_colors[0]);
    simple_string status =
        formatText(translate("%d%% shield (%d kt), %d %% damaged"),
                   r.shield[side] < 0 ? 0 : int(r.shield[side]), int(r.mass[side]), int(o.damage));
    if (!planet) {
        status += formatText(translate(", %d %1{crewman%|crewmen%}"), int(o.crew));
    }
    outTextF(can, ctx, x + 10, y, w - 10, status);
    y += LINE_HEIGHT;

    if (o.beamCount != 0) {
        outTextF(can, ctx, x + 10, y, w - 10, formatText("%d x %s", int(o.beamCount), beamName(o.beamType)));
        y += LINE_HEIGHT;
    }

    const int bays = o.bays;
    const int launchers = r.launchers[side];
    const int fighters = r.fighters[side];
    const int torpedoes = r.torpedoes[side];
    simple_string weapons;
    int color = 0;
    // With both kinds on board the line gives torpedoes and fighters, not the numbers of launchers
    // and bays.
    if (bays > 0 && launchers > 0) {
        weapons = formatText(translate("%d %1{%s%|%ss%} and %d %1{fighter%|fighters%}"), torpedoes,
                             launcherName(o.torpType), fighters);
    } else if (bays > 0) {
        weapons = formatText(translate("%d fighter bay%!1{s%} with %d fighter%!1{s%}"), bays, fighters);
    } else if (launchers > 0) {
        weapons = formatText(translate("%d x %1{%s launcher%|%s launchers%} with %d torp%!1{s%}"), launchers,
                             launcherName(o.torpType), torpedoes);
    } else if (hull != nullptr) {
        // What the hull could carry but does not use.
        color = 1;
        // Bays take precedence over launchers here. A hull with neither leaves the text empty, and
        // no line is drawn.
        if (hull->getNumBays() > 0) {
            weapons = formatText(
                translate("(%d fighter bay%!1{s%} %snot used)"), hull->getNumBays(),
                fighters > 0 ? formatText(translate("with %d fighter%!1{s%} "), fighters) : simple_string());
        } else if (hull->getMaxLaunchers() > 0) {
            const simple_string launcherText =
                o.torpType != 0
                    ? formatText(translate("%d %s%!1{s%}"), hull->getMaxLaunchers(), launcherName(o.torpType))
                    : formatText(translate("%d torpedo launcher%!1{s%}"), hull->getMaxLaunchers());
            // The phrase brings its own trailing space, so "%snot used" reads correctly with or
            // without it.
            const simple_string torpText =
                torpedoes > 0 ? formatText(translate("with %d torp%!1{s%} "), torpedoes) : simple_string();
            weapons = formatText(translate("(up to %s %snot used)"), launcherText, torpText);
        }
    }
    if (weapons.length() != 0) {
        ctx.color = int(standard_colors[color]);
        outTextF(can, ctx, x + 10, y, w - 10, weapons);
        y += LINE_HEIGHT;
    }

    if (y > ybot) {
        assertionFailed("y <= ybot", "client/vcrplay", __LINE__);
    }
    // Clears what is left of the block, so no text of the battle shown before remains. Four lines
    // use 60 of the 70 pixels and leave 10; a unit without weapon lines leaves 40.
    drawSolidBar(can, makeRect(x, y, w, ybot - y), uint32_t(ctx.bgColor));
}
