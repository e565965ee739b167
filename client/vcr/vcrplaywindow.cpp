// The classic play window.
#include "client/vcr/vcrplaywindow.h"

#include "game/racename.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/record.h"
#include "io/translate.h"
#include "resmgr/manager.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/frames.h"
#include "ui/gui.h"
#include "ui/imagewidget.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

// Turns keys, button commands and timer events into calls on the visualizer that plays the battle.
// The constructor lays out pictures and buttons, takes the battle over and starts it from the
// record. Each event first makes sure that the window still has the battle, then plays a frame,
// seeks or changes speed, and finally notes the battle time. That noted time is where the battle
// is rebuilt if somebody else has used the player in between.
const int KEY_LEFT = SDLK_LEFT;
const int KEY_RIGHT = SDLK_RIGHT;
const int KEY_ESC = 27;
// Battle ticks that one press of Back or Forward skips.
const int SEEK_STEP = 20;

struct ButtonSpec {
    int id;
    const char* text;
    int key;
    int x;
    int width;
    int mode;
};

// Rewind has two rows, one with Alt+Left and one with the letter H. The ESC row's id 0 equals
// id_Rewind, so its mode bm_Stop is what sets it apart.
const ButtonSpec buttons[] = {
    {WVcrPlayWindow::id_Rewind, "\x12\x11", km_Alt | KEY_LEFT, 210, 24, bm_Command},
    {WVcrPlayWindow::id_Back, "\x11\x11", km_Ctrl | KEY_LEFT, 235, 24, bm_Command},
    {WVcrPlayWindow::id_Play, "\x10", KEY_RIGHT, 260, 24, bm_Command},
    {WVcrPlayWindow::id_Forward, "\x10\x10", km_Ctrl | KEY_RIGHT, 285, 24, bm_Command},
    {WVcrPlayWindow::id_End, "\x10\x12", km_Alt | KEY_RIGHT, 310, 24, bm_Command},
    {0, "ESC", KEY_ESC, 340, 45, bm_Stop},
    {WVcrPlayWindow::id_Rewind, "H", 'h', 390, 24, bm_Command},
};

// Owners outside the players' range count as player 12.
int ownerOf(const TVcrObject& o)
{
    return o.owner <= 12 ? o.owner : 12;
}

// Keys that go on to the main screen: its function keys.
bool passesThrough(int code)
{
    // The modifiers are masked off, so F2 with Shift or Alt goes through as well.
    const int key = code & ~km_Mask;
    return key == SDLK_F2 || key == SDLK_F3 || key == SDLK_F4;
}

}  // namespace

// The initialiser list notes the current vcr_visualizer before the body installs its own. m_turn
// starts out empty because the visualizer it needs is made with this window as an argument, in the
// body.
WVcrPlayWindow::WVcrPlayWindow(VcrPlayer& player, GVcrEntry& entry, uint16_t capabilities)
    : UIGroup(0),
      m_player(player),
      m_previousVisualizer(vcr_visualizer),
      m_entry(entry),
      m_record(entry.getRecord()),
      m_capabilities(capabilities),
      m_turn(Ptr<VcrVisualizer>()),
      m_lastTime(0)
{
    // Without a screen the window takes the 640 x 480 that all positions here are laid out for.
    SDL_Surface* screen = ui_screen.ptr() != nullptr ? ui_screen->getSurface() : nullptr;
    setExtent(screen != nullptr ? GfxRect(0, 0, screen->w, screen->h) : GfxRect(0, 0, 640, 480), true);

    UIImageWidget* left = m_holder.add(
        new UIImageWidget(resource_manager.getPixmap(ResId("ship", m_record.object[0].picture))));
    addAt(GfxRect(19, 300, 107, 98), left);
    UIImageWidget* right = m_holder.add(
        new UIImageWidget(resource_manager.getPixmap(ResId("ship", m_record.object[1].picture))));
    addAt(GfxRect(514, 300, 107, 98), right);

    for (const ButtonSpec& b : buttons) {
        UIButton* button = m_holder.add(new UIButton(b.id, simple_string(b.text), b.key, b.mode));
        addAt(GfxRect(b.x, 443, b.width, 24), button);
    }

    m_visualizer = new VcrSpriteVisualizer(m_record, this, player);
    m_turn = VcrTurn(m_visualizer);
    // The turn comes before initBattle, so the new battle starts under this window's visualizer;
    // the time is read after it, when the battle stands at its start.
    m_turn.begin(player, capabilities);
    player.initBattle(m_record);
    m_lastTime = getTime();
    updateButtons();
}

WVcrPlayWindow::~WVcrPlayWindow()
{
    // The player gets its former visualizer back before this window lets go of its own, so it is
    // not left pointing to one that is gone.
    m_player.setVisualizer(m_previousVisualizer);
    m_turn = VcrTurn(Ptr<VcrVisualizer>());
    m_visualizer = Ptr<VcrSpriteVisualizer>();
    m_previousVisualizer = Ptr<VcrVisualizer>();
    // The children go before the group they sit in.
    m_holder.clear();
}

void WVcrPlayWindow::updateButtons()
{
    // m_visualizer is null until the constructor has made it and again once the destructor has
    // dropped it; a call at such a time has nothing to show.
    if (m_visualizer.ptr() == nullptr) {
        return;
    }
    const bool running = m_visualizer->isRunning();
    // At delay 0 handleEvent plays frames on idle events instead of ticks, so they are requested
    // just for that time. A change of speed or of the running state therefore has to come through
    // here.
    setState(st_WantIdle, frame_delay == 0 && running);
    setChildState(id_Play, st_Highlight, running);
}

bool WVcrPlayWindow::isTopmost() const
{
    UIWidgetContainer* owner = getOwner();
    return owner == nullptr || owner->getFirstChild() == this;
}

void WVcrPlayWindow::takeBattleBack()
{
    // The turn is taken first, since returnTo already works on the player.
    m_turn.begin(m_player, m_capabilities);
    m_visualizer->returnTo(m_lastTime);
}

void WVcrPlayWindow::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawFrame(can, updateSurface);
}

// Painted back to front: background, arena sprites, then the frame of the lower half, on which
// names and owners are written.
void WVcrPlayWindow::drawFrame(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawSolidBar(can, e, standard_colors[0]);
    m_visualizer->getSpriteManager().redrawAll(can);
    drawWindowFrame(can, GfxRect(0, 240, 640, 240), 2, translate("Visual Combat Recorder"), true);

    GfxContext ctx;
    ctx.font = ui_fonts[0].ptr();
    ctx.color = int(standard_colors[0]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    // The size is passed along because the name is a field of fixed length in the record.
    outText(can, ctx, 19, 270, fromGameString(m_record.object[0].name, sizeof m_record.object[0].name));
    ctx.textAlignX = 2;
    outText(can, ctx, 620, 270, fromGameString(m_record.object[1].name, sizeof m_record.object[1].name));

    drawSunkenFrame(can, GfxRect(245, 335, 150, 65));
    drawSolidBar(can, GfxRect(246, 336, 148, 63), standard_colors[67]);

    ctx.font = ui_fonts[1].ptr();
    ctx.color = int(standard_colors[15]);
    // Centred on x = 320, the middle of the panel: 246 + 148 / 2.
    ctx.textAlignX = 1;
    outTextF(can, ctx, 320, 340, 140, race_names.getShortName(ownerOf(m_record.object[0])));
    outTextF(can, ctx, 320, 360, 140, translate("- versus -"));
    outTextF(can, ctx, 320, 380, 140, race_names.getShortName(ownerOf(m_record.object[1])));

    updateScreenRect(updateSurface, e);
}

bool WVcrPlayWindow::handleEvent(const UIEvent& event, bool secondPass)
{
    // Somebody else may have used the battle in a loop run from here (the simulator, another
    // battle list); frames and seeks go on from where this window left it.
    const bool topmost = isTopmost();
    // Only the topmost window takes the battle back; a window above this one may still be using
    // it.
    if (topmost && !m_turn.isHeld()) {
        takeBattleBack();
    }

    bool taken = false;
    // Exactly one kind of event drives the frames at any delay, so the arena does not advance
    // twice.
    const int frameEvent = frame_delay != 0 ? ev_Tick : ev_Idle;
    if (event.type == frameEvent) {
        // No arena over a dialog.
        if (!secondPass && topmost) {
            m_visualizer->animateFrame(false);
        }
        taken = UIGroup::handleEvent(event, secondPass);
    } else if (event.type == ev_Key) {
        taken = handleKey(event.code, secondPass, event);
    } else if (event.type == ev_Command && handleCommand(event.code)) {
        taken = true;
    } else {
        taken = UIGroup::handleEvent(event, secondPass);
    }

    // Handling the event may have run a loop in which the battle went to somebody else. The
    // player's time is then not this window's, and the old value has to stay.
    if (m_turn.isHeld()) {
        m_lastTime = getTime();
    }
    return taken;
}

// Handles the window's own keys, then offers the rest to the children, where the buttons find
// their shortcuts. What nobody wants is still reported as taken, apart from the keys that
// passesThrough lets go.
bool WVcrPlayWindow::handleKey(int code, bool secondPass, const UIEvent& event)
{
    VcrSpriteVisualizer& vis = *m_visualizer;
    switch (code) {
        case KEY_ESC:
            stop(0);
            return true;
        case km_Shift | KEY_LEFT:
            if (getTime() > 0) {
                vis.seek(getTime() - 1, false);
            }
            return true;
        case km_Shift | KEY_RIGHT:
            if (!vis.isRunning()) {
                const int32_t before = getTime();
                // One battle tick with its effects; nothing once the end has played out.
                while (getTime() == before && !(vis.isOver() && !vis.hasEffects())) {
                    vis.animateFrame(true);
                }
            }
            return true;
        case '+':
            vis.changeSpeed(+1);
            return true;
        case '-':
            vis.changeSpeed(-1);
            return true;
        // The button answers to the small h; the capital is turned into the same command here.
        case 'H':
            postCommand(id_Rewind);
            return true;
        case key_Close:
            stop(0);
            // The key is posted again, so that it also reaches whatever runs once this window has
            // stopped.
            postKey(key_Close);
            return true;
        default:
            break;
    }
    if (UIGroup::handleEvent(event, secondPass)) {
        return true;
    }
    return !passesThrough(code);
}

// Returns false for a command it does not know, which handleEvent then passes to the group.
bool WVcrPlayWindow::handleCommand(int code)
{
    VcrSpriteVisualizer& vis = *m_visualizer;
    switch (code) {
        case id_Rewind:
            vis.seek(0, false);
            return true;
        case id_Back:
            // May be negative near the start: 12 - 20 = -8, which seek raises to 0.
            vis.seek(getTime() - SEEK_STEP, false);
            return true;
        case id_Forward:
            // The one seek that keeps a running battle running; the others leave it paused unless
            // effects remain.
            vis.seek(getTime() + SEEK_STEP, true);
            return true;
        case id_End:
            vis.seekToEnd();
            return true;
        case id_Play:
            if (vis.isRunning()) {
                vis.stop();
            } else {
                vis.start();
            }
            return true;
        default:
            return false;
    }
}
