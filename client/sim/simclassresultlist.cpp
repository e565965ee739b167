// The list of outcome classes of the simulation results.
#include "client/sim/simclassresultlist.h"

#include <algorithm>

#include "client/sim/simtext.h"
#include "game/simresult.h"
#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ormund/format.h"
#include "ui/defaultskin.h"
#include "ui/gui.h"
#include "ui/skin.h"

namespace {

// Shows a simulation summary as a table with one row per outcome class and one column per player
// in the mask. setExtent derives the column widths from the width of the list; draw for the header
// and drawItems for the rows then walk the mask in the same player order with these widths, which
// keeps headings and numbers in line. The results are read from the summary at each drawing, but
// the number of rows is taken over in refresh, so that has to be called when classes were added.
constexpr int NUM_PLAYERS = 12;

// Players count from 1, so bit 0 stands for nobody: players 1 and 3 give the mask 2 + 8 = 10.
bool hasPlayer(int mask, int player)
{
    return (mask & (1 << player)) != 0;
}

int countPlayers(int mask)
{
    int n = 0;
    for (int p = 1; p <= NUM_PLAYERS; ++p) {
        if (hasPlayer(mask, p)) {
            ++n;
        }
    }
    return n;
}

int textWidth(const simple_string& text)
{
    GfxFont* font = ui_fonts[1].ptr();
    // Without a font the text counts as 0 wide, which leaves the first column just its margin.
    return font != nullptr ? font->getTextWidth(text) : 0;
}

}  // namespace

WSimClassResultList::WSimClassResultList(const GSimResultSummary& summary, int playerMask)
    : UIListbox(0, 15, 40 * ui_font_widths[1], 0),
      m_summary(&summary),
      m_playerMask(playerMask),
      m_firstColumnWidth(0),
      m_playerColumnWidth(0)
{
    // Reserves one line at the top for the player names; drawItems adds the same height to the y
    // of each row.
    setHeaderHeight(getLineHeight());
}

void WSimClassResultList::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    UISkin& skin = getSkin() != nullptr ? *getSkin() : *UIDefaultSkin::getInstance();
    const GfxRect& e = getExtent();
    skin.reset();
    // The header is drawn field by field; what lies left of and beyond the fields is cleared so
    // that a repaint of the list alone leaves nothing old behind.
    skin.drawBackground(can, makeRect(e.x, e.y, e.w, std::min(getHeaderHeight(), int(e.h))));
    skin.context.textAlignX = 0;
    skin.context.textAlignY = 0;
    skin.setColor(0);
    int x = e.x + m_firstColumnWidth;
    for (int p = 1; p <= NUM_PLAYERS; ++p) {
        if (hasPlayer(m_playerMask, p)) {
            skin.drawTextF(can, 1, x, e.y, m_playerColumnWidth, getPlayerAdjective(p));
            x += m_playerColumnWidth;
        }
    }
    UIListbox::draw(can, updateSurface);
}

void WSimClassResultList::setExtent(const GfxRect& rect, bool silent)
{
    UIListbox::setExtent(rect, silent);
    const int players = countPlayers(m_playerMask);
    // Without players there is nothing to divide the width by, so the column widths keep their
    // former values, 0 at the start.
    if (players == 0) {
        return;
    }
    const int width = getExtent().w;
    // The first column fits the sample text and a margin of 10, but never exceeds the list. The
    // players share the rest: 400 wide with a first column of 110 and 4 players gives 290 / 4 = 72
    // each, or 7 em widths if that is less. The lower bound of 1 holds when the first column takes
    // everything, and the inner max keeps the bounds of clamp in order when the em width is 0.
    m_firstColumnWidth = std::min(textWidth("999x (100.0%)") + 10, width);
    m_playerColumnWidth =
        std::clamp((width - m_firstColumnWidth) / players, 1, std::max(1, 7 * ui_font_widths[1]));
}

simple_string WSimClassResultList::formatClassWeight(int index) const
{
    const GSimResultSummary::ClassResult& c = m_summary->getClass(index);
    const GSimWeightSum total = m_summary->getCumulativeWeight();
    // Weights are 128-bit sums: the share is taken in floating point, and an empty sum has none.
    const double share = total != 0 ? double(c.getWeight()) * 100.0 / double(total) : 0.0;
    // A weight of 3 in a total of 8 gives a share of 37.5; the doubled percent sign prints one.
    return formatText("%s (%.1f%%)", formatWeightSum(c.getWeight()), share);
}

void WSimClassResultList::drawItems(GfxCanvas& can, int first, int end)
{
    const GfxRect& e = getExtent();
    const int lineHeight = getLineHeight();
    const int numClasses = m_summary->getNumClasses();
    for (int line = first; line < end; ++line) {
        const int item = getTop() + line;
        if (item >= numClasses) {
            drawItem(can, 0, line, simple_string());
            continue;
        }
        // The scheme is a table of colour indexes, of which entry 0 is used for the text and entry
        // 10 for the background. The current class gets the focused scheme whether or not the list
        // has the focus.
        const uint8_t* scheme = item == getCurrent() ? ui_current_focused_scheme : ui_default_scheme;
        GfxContext ctx;
        ctx.font = ui_fonts[1].ptr();
        ctx.color = int(standard_colors[scheme[0]]);
        ctx.bgColor = int(standard_colors[scheme[10]]);
        ctx.textAlignY = 0;
        if (ctx.font == nullptr) {
            continue;
        }
        const int y = e.y + getHeaderHeight() + line * lineHeight;
        ctx.textAlignX = 0;
        outTextF(can, ctx, e.x, y, m_firstColumnWidth, formatClassWeight(item));

        const GSimResultSummary::ClassResult& c = m_summary->getClass(item);
        int x = e.x + m_firstColumnWidth;
        ctx.textAlignX = 2;
        for (int p = 1; p <= NUM_PLAYERS; ++p) {
            if (hasPlayer(m_playerMask, p)) {
                const int units = c.getNumUnits(p);
                // Advanced before drawing because the numbers are right-aligned and x names the
                // right edge: with columns of 110 and 72, the first number ends at e.x + 182.
                x += m_playerColumnWidth;
                outTextF(can, ctx, x, y, m_playerColumnWidth,
                         units != 0 ? formatText("%d", units) : simple_string("-"));
            }
        }
        // The columns rarely fill the width exactly: in 400 pixels, 110 + 4 * 72 leaves 2, and
        // more when the em limit applies. The rest is painted so that the row's background has no
        // gap.
        if (x < e.x + int(e.w)) {
            drawSolidBar(can, makeRect(x, y, e.x + int(e.w) - x, lineHeight), uint32_t(ctx.bgColor));
        }
    }
}

void WSimClassResultList::refresh()
{
    // The count comes first because the position is adjusted to it, and listeners are told last,
    // when both are settled.
    setCount(m_summary->getNumClasses());
    adjustPosition();
    requestRedraw();
    sig_change.raise(getId());
}
