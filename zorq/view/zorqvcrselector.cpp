// The Zorq battle summary and the "Combat Details" window.
#include "zorq/view/zorqvcrselector.h"

#include "game/racename.h"
#include "gfx/canvas.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/framegroup.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/keytranslator.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "ui/wraptext.h"
#include "zorq/view/zorqparticipantlist.h"
#include "zorq/view/zorqshipinfo.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Shows one battle of a recording as wrapped text and opens a modal window with its details. A
// change of the shown battle goes through setCurrent, which clamps the number, raises the signal
// and asks for a redraw; next and previous rely on that clamping at the ends of the list. Drawing
// asks getSummaryText for text to suit the current height, and showDetails builds its window from
// the same battle.
const int FONT = 1;
const int KEY_ENTER = 13;
const int KEY_ESC = 27;

// Owners outside the race list are drawn as the last player.
const simple_string& ownerAdjective(int owner)
{
    // Index 0 passes the test as well and reads its own entry; -1 and 13 both read entry 12.
    return race_names.getAdjective(owner >= 0 && owner <= 12 ? owner : 12);
}

}  // namespace

ZorqVcrSelector::ZorqVcrSelector(GZorqVcrDatabase& database) : UIWidget(0), m_database(database), m_current(0)
{
}

ZorqVcrSelector::~ZorqVcrSelector() = default;

void ZorqVcrSelector::setCurrent(int n)
{
    const int count = m_database.getNumBattles();
    // The order of the two tests matters: without battles, count - 1 is -1, which the second test
    // then lifts to 0.
    if (n >= count) {
        n = count - 1;
    }
    if (n < 0) {
        n = 0;
    }
    if (n == m_current) {
        return;
    }
    m_current = n;
    // m_current is already updated here, so a handler that calls getCurrent sees the new battle.
    sig_change.raise();
    requestRedraw();
}

void ZorqVcrSelector::next()
{
    setCurrent(m_current + 1);
}

void ZorqVcrSelector::previous()
{
    setCurrent(m_current - 1);
}

simple_string ZorqVcrSelector::getSummaryText(int height) const
{
    const int count = m_database.getNumBattles();
    // With an empty database m_current is still 0, so this test returns an empty text before an
    // entry is asked for.
    if (m_current < 0 || m_current >= count) {
        return simple_string();
    }
    const ZorqVcrEntry& entry = m_database.getEntry(m_current);
    const ZorqVcrRecordHeader& h = entry.header;
    const int32_t t = h.duration;
    simple_string text = formatText(
        translate("Battle %d of %d: %d ships in %d groups\n  Location: (%d,%d)\n  Time: %d:%02d\n"),
        m_current + 1, count, int(h.num_ships), int(h.num_fleets), int(h.x), int(h.y), int(t / 60),
        int(t % 60));
    const int lineHeight = ui_font_heights[FONT];
    // A height of 160 with 16-pixel lines gives 8 unit lines. A result of 0 or less lists no
    // units, and a line height of 0 is kept out of the division.
    const int maxUnits = lineHeight > 0 ? height / lineHeight - 2 : 0;
    const std::vector<std::unique_ptr<ZorqShip>>& ships = entry.battle.ships;
    // The last test bounds the loop by the ships the battle really holds, in case the header
    // counts more.
    for (int i = 0; i < h.num_ships && i < maxUnits && std::size_t(i) < ships.size(); ++i) {
        const ZorqShip::Data& d = ships[i]->data;
        const char* line = (d.flags & ZorqShip::FLAG_PLANET) != 0 ? "%s planet %d: %s\n" : "%s ship %d: %s\n";
        text += formatText(translate(line), ownerAdjective(d.player), int(d.id),
                           fromGameString(d.name, sizeof d.name));
    }
    return text;
}

void ZorqVcrSelector::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    skin->reset();
    skin->drawBackground(can, e);
    skin->setOpaque(false);
    skin->setColor(0);
    // A copy, so the font and background set below leave the skin's own context as it is.
    GfxContext ctx = skin->context;
    ctx.font = ui_fonts[FONT].ptr();
    ctx.bgColor = GFX_NO_BACKGROUND;
    const int lineHeight = ui_font_heights[FONT];
    // The line height is also a divisor below; without a usable font just the background appears.
    if (ctx.font != nullptr && lineHeight > 0) {
        drawWrappedTextBox(can, ctx, e.x, e.y, e.w, e.h / lineHeight, getSummaryText(e.h));
    }
    updateScreenRect(updateSurface, e);
}

void ZorqVcrSelector::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = 0;
    info.minWidth = info.prefWidth = 30 * ui_font_widths[FONT];
    info.minHeight = info.prefHeight = 10 * ui_font_heights[FONT];
}

void ZorqVcrSelector::showDetails()
{
    // The window needs both a battle to show and a root to run in.
    if (m_current < 0 || m_current >= m_database.getNumBattles() || ui_root.ptr() == nullptr) {
        return;
    }
    const ZorqBattle& battle = m_database.getEntry(m_current).battle;
    // The widgets below are registered with this holder, which stays in scope until the window has
    // been run and removed.
    ObjectHolder holder;
    UIWindow& window = *holder.add(new UIWindow(translate("Combat Details"), 0, 2, 5));
    window.setLayout(&UIVBoxLayout::instance5);

    UIGroup& row1 = *holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    UIFrameGroup& frame = *holder.add(new UIFrameGroup(&UIHBoxLayout::instance0, 1));
    ZorqParticipantList& list = *holder.add(new ZorqParticipantList(battle));
    ZorqShipInfo& info = *holder.add(new ZorqShipInfo(battle));
    frame.add(&list);
    row1.add(&frame);
    row1.add(&info);
    // Connected before the window runs, so a selection in the list reaches the card from the
    // start.
    list.sig_ship.add(&info, &ZorqShipInfo::setShip);

    static const UIKeyTranslator::Entry keys[] = {{KEY_ESC, cmd_Cancel}, {' ', cmd_Cancel}};
    UIGroup& row2 = *holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    row2.add(holder.add(new UISpacer()));
    row2.add(holder.add(new UIButton(cmd_Cancel, translate("Close"), KEY_ENTER, bm_Stop)));
    row2.add(holder.add(new UIKeyTranslator(keys, 2)));

    window.add(&row1);
    window.add(&row2);
    window.pack();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    ui_root->run();
    // The root was given the window's address, so the window must come off it before the holder
    // goes out of scope.
    ui_root->remove(&window);
}
