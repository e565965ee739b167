// Screen inspection, the layout check and the counting helpers.
#include "tests/support/uichecks.h"

#include <set>
#include <sstream>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/container.h"
#include "ui/gui.h"
#include "ui/window.h"

namespace uitest {

namespace {

// Walks the tree depth first and compares each child with its direct parent, so a misplaced box is
// reported against the widget that holds it. A widget that is not a container ends the recursion.
// A child that fails is still descended into, so faults deeper down are counted as well.
void collectLayoutErrors(UIWidget& parent, std::ostringstream& errors, int& count)
{
    auto* container = dynamic_cast<UIWidgetContainer*>(&parent);
    if (container == nullptr) {
        return;
    }
    for (UIWidget* w = container->getFirstChild(); w != nullptr; w = w->getNext()) {
        GfxRect inside = w->getExtent();
        const GfxRect& outer = parent.getExtent();
        // An empty child has no pixels; its place still has to lie within the parent.
        bool fits = inside.isEmpty() ? inside.x >= outer.x && inside.y >= outer.y &&
                                           inside.x <= outer.getRight() && inside.y <= outer.getBottom()
                                     : outer.contains(inside);
        if (!fits) {
            ++count;
            errors << "\n  " << w->toString().c_str() << "\n    is not inside " << parent.getExtent();
        }
        collectLayoutErrors(*w, errors, count);
    }
}

}  // namespace

int colorIndexOf(uint32_t pixel)
{
    for (int i = 0; i < 256; ++i) {
        if (standard_colors[i] == pixel) {
            return i;
        }
    }
    return -1;
}

int colorAt(int x, int y)
{
    if (ui_screen.ptr() == nullptr) {
        return -1;
    }
    SDL_Surface* s = ui_screen->getSurface();
    // The far edges are exclusive: on a surface 640 pixels wide x = 639 is read and x = 640 gives
    // -1. Testing first keeps getPixel away from coordinates off the surface.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return -1;
    }
    return colorIndexOf(ui_screen->getPixel(x, y));
}

int countColor(const GfxRect& rect, int index)
{
    if (ui_screen.ptr() == nullptr) {
        return 0;
    }
    GfxRect r = rect;
    // Clipping a copy leaves the caller's rectangle alone and keeps both loops on the surface; a
    // part hanging off the screen adds nothing.
    r.clipToSurface(ui_screen->getSurface());
    // The mask wraps the index into the 256 entries of the table: 256 reads entry 0 and -1 reads
    // entry 255.
    uint32_t pixel = standard_colors[index & 0xFF];
    int n = 0;
    for (int y = r.y; y < r.getBottom(); ++y) {
        for (int x = r.x; x < r.getRight(); ++x) {
            n += ui_screen->getPixel(x, y) == pixel;
        }
    }
    return n;
}

int countDistinctColors(const GfxRect& rect)
{
    if (ui_screen.ptr() == nullptr) {
        return 0;
    }
    GfxRect r = rect;
    r.clipToSurface(ui_screen->getSurface());
    // The set keeps one copy of each value, so its size is the answer: an area of a single colour
    // gives 1, a rectangle clipped to nothing gives 0.
    std::set<uint32_t> seen;
    for (int y = r.y; y < r.getBottom(); ++y) {
        for (int x = r.x; x < r.getRight(); ++x) {
            seen.insert(ui_screen->getPixel(x, y));
        }
    }
    return int(seen.size());
}

// Collects the faults instead of stopping at the first one, so a single run shows them together.
// It reads the extents the widgets have at that moment, so lay out and place the window before the
// call.
testing::AssertionResult checkLayout(UIWidget& window)
{
    std::ostringstream errors;
    int count = 0;
    const GfxRect screen(0, 0, 640, 480);
    if (!screen.contains(window.getExtent())) {
        ++count;
        errors << "\n  " << window.toString().c_str() << "\n    is not inside the 640 x 480 screen";
    }
    collectLayoutErrors(window, errors, count);
    if (count == 0) {
        return testing::AssertionSuccess();
    }
    std::string name;
    // The title is added just for a UIWindow; another kind of widget can be checked too and is
    // reported without a name.
    if (auto* w = dynamic_cast<UIWindow*>(&window)) {
        name = std::string(" \"") + w->getTitle().c_str() + "\"";
    }
    return testing::AssertionFailure()
           << "layout of window" << name << " has " << count << " fault(s):" << errors.str();
}

TestWidget::TestWidget(int id, int color) : UIWidget(id), color(color) {}

void TestWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    ++draws;
    drawSolidBar(can, getExtent(), standard_colors[color & 0xFF]);
    updateScreenRect(updateSurface, getExtent());
}

bool TestWidget::handleEvent(const UIEvent& event, bool secondPass)
{
    // Recorded before the decision below, so refused events are logged too. Both vectors grow
    // together: passes[i] belongs to events[i].
    events.push_back(event);
    passes.push_back(secondPass);
    // The range test guards the shift, which is undefined for negative counts. With takes = 8, an
    // event of type 3 gives 8 & 8 and is taken, while type 2 gives 4 & 8 and is refused.
    return event.type >= 0 && event.type < 31 && (takes & (1 << event.type)) != 0;
}

void TestWidget::getLayoutInfo(UIWidgetInfo& out)
{
    out = info;
}

TestWidget& TestWidget::setLayoutInfo(int prefWidth, int prefHeight, int minWidth, int minHeight, int flags)
{
    info.prefWidth = prefWidth;
    info.prefHeight = prefHeight;
    info.minWidth = minWidth;
    info.minHeight = minHeight;
    info.flags = flags;
    return *this;
}

TestWidget& TestWidget::setTakes(int mask)
{
    takes = mask;
    return *this;
}

TestWidget& TestWidget::setColor(int c)
{
    color = c;
    return *this;
}

void CountingCanvas::drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    // Counted before it is passed on, so a primitive that the parent clips away entirely still
    // counts as one operation.
    ++operations;
    getParent().drawHLine(x1, y, x2, color, pattern, alpha);
}

void CountingCanvas::drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    ++operations;
    getParent().drawVLine(x, y1, y2, color, pattern, alpha);
}

void CountingCanvas::drawPixel(int x, int y, uint32_t color, uint8_t alpha)
{
    ++operations;
    getParent().drawPixel(x, y, color, alpha);
}

void CountingCanvas::drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                             uint8_t alpha)
{
    ++operations;
    // This rectangle serves the pixel count alone; the parent still receives the unclipped one and
    // clips it itself. A 10 x 4 bar with three columns cut off adds 7 * 4 = 28.
    GfxRect r = getParent().computeClipRect(rect);
    if (!r.isEmpty()) {
        // Widening the first factor makes the product 64 bits wide.
        barPixels += int64_t(r.w) * r.h;
    }
    getParent().drawBar(rect, color, bgColor, pattern, alpha);
}

int CountingCanvas::blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source)
{
    ++operations;
    return getParent().blitSurface(x, y, surface, source);
}

void CountingCanvas::drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                                uint32_t color, int32_t bgColor, uint8_t alpha)
{
    // One operation whatever the size; barPixels stays unchanged because it measures bars.
    ++operations;
    getParent().drawBitmap(rect, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
}

}  // namespace uitest
