// The race list of the "Choose Game" window.
#include "client/gameracechooser.h"

#include <exception>

#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/stream.h"
#include "ormund/assert.h"
#include "ui/gui.h"

namespace {

// Lines are drawn in the small font over the list's line height.
constexpr int LINE_FONT = 2;

}  // namespace

// The list starts with all eleven lines, but no race is available until a directory is loaded. The
// null directory keeps loadRaceNames from calling refresh, which is pure virtual and has no
// override to reach while this constructor runs.
WGameRaceChooser::WGameRaceChooser(int id) : UIListbox(id, NUM_RACES, 270, NUM_RACES), m_availableMask(0)
{
    loadRaceNames(Ptr<Directory>());
}

WGameRaceChooser::~WGameRaceChooser() {}

bool WGameRaceChooser::isAccessible(int index)
{
    return index >= 0 && index < NUM_RACES && (m_availableMask & (1 << (index + 1))) != 0;
}

void WGameRaceChooser::loadRaceNames(const Ptr<Directory>& directory)
{
    bool loaded = false;
    if (directory.ptr() != nullptr) {
        Ptr<Stream> file = openFileInDirectoryOrNull(directory, "race.nm", open_Read);
        if (file.ptr() != nullptr) {
            try {
                m_raceNames.load(*file);
                loaded = true;
            } catch (std::exception&) {
                // A damaged file shows the names of the current game instead.
            }
        }
    }
    // Also taken for a null directory or a missing file. The assignment replaces whatever a load
    // that threw halfway left in m_raceNames.
    if (!loaded) {
        m_raceNames = race_names;
    }

    // Texts and mask are emptied before refresh because setInfo only adds bits: otherwise races of
    // the previous directory would stay available.
    for (simple_string& info : m_info) {
        info = simple_string();
    }
    m_availableMask = 0;
    if (directory.ptr() != nullptr) {
        refresh(directory);
    }

    setTop(0);
    setCount(NUM_RACES);
    if (m_availableMask != 0) {
        setState(st_Disabled, false);
        setCurrent(0, +1);
    } else {
        setState(st_Disabled, true);
    }
    requestRedraw();
}

void WGameRaceChooser::setInfo(int race, const simple_string& text, bool available)
{
    if (!(race > 0 && race <= NUM_RACES)) {
        assertionFailed("player > 0 && player <= NUM_PLAYERS", "client/gameracechooser", __LINE__);
    }
    // False leaves the race's bit as it is and does not clear it; only loadRaceNames resets the
    // mask.
    if (available) {
        m_availableMask |= 1 << race;
    }
    m_info[race - 1] = text;
}

const simple_string& WGameRaceChooser::getInfo(int race) const
{
    ORMUND_ASSERT(race > 0 && race <= NUM_RACES, "client/gameracechooser");
    return m_info[race - 1];
}

void WGameRaceChooser::drawItems(GfxCanvas& can, int first, int end)
{
    const GfxRect& e = getExtent();
    const int lineHeight = getLineHeight();
    GfxContext ctx;
    ctx.font = ui_fonts[LINE_FONT].ptr();
    ctx.textAlignX = 0;
    ctx.textAlignY = 0;
    for (int line = first; line < end; ++line) {
        const int item = getTop() + line;
        const GfxRect r(e.x, e.y + line * lineHeight, e.w, lineHeight);
        if (item < 0 || item >= NUM_RACES) {
            drawSolidBar(can, r, standard_colors[2]);
            continue;
        }
        const bool isCurrent = item == getCurrent();
        const bool focused = hasState(st_Focused);
        const bool greyed = hasState(st_Disabled) || !isAccessible(item);
        int text = 0, background = 2;
        // Greyed is tested first, so a line that cannot be chosen gets neither the highlight here
        // nor the frame below, even when it is current.
        if (greyed) {
            text = 1;
        } else if (isCurrent && focused) {
            text = 15;
            background = 0;
        }
        // The small font is lower than a list line: the whole line gets the background.
        drawSolidBar(can, r, standard_colors[background]);
        ctx.color = int(standard_colors[text]);
        ctx.bgColor = int(standard_colors[background]);
        const simple_string name = simple_string(" ") + m_raceNames.getShortName(item + 1);
        const simple_string& info = m_info[item];
        if (info.empty()) {
            outTextF(can, ctx, e.x, r.y, e.w, name);
        } else {
            const int nameWidth = e.w > INFO_WIDTH ? e.w - INFO_WIDTH : 0;
            outTextF(can, ctx, e.x, r.y, nameWidth, name);
            outTextF(can, ctx, e.x + nameWidth, r.y, e.w - nameWidth, info);
        }
        if (!greyed && isCurrent && !focused) {
            ctx.color = int(standard_colors[0]);
            drawRectangle(can, ctx, r);
        }
    }
}
