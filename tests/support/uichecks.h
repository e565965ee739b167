// Looking at the screen and at widget trees in tests: colours in standard colour indices, the
// layout check, a widget and a canvas that count what they are asked to do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/clip.h"
#include "ui/event.h"
#include "ui/widget.h"

namespace uitest {

// The first standard colour index whose pixel value (on the current display) is `pixel`; -1
// when there is none. Several indices can share a value (0, 13, 14, 32 and 64 are all black):
// the smallest one is given.
int colorIndexOf(uint32_t pixel);

// The standard colour index of the screen pixel (ui_screen); -1 outside or when none matches.
int colorAt(int x, int y);

// The number of screen pixels inside the rectangle whose value is that of standard colour
// `index` (so colours sharing the value count alike).
int countColor(const GfxRect& rect, int index);

// The number of distinct pixel values inside the rectangle of the screen.
int countDistinctColors(const GfxRect& rect);

// The structural check of a window: it lies inside the 640 x 480 screen and every descendant
// lies inside its parent's extent. The failure message names each offender with its parent.
testing::AssertionResult checkLayout(UIWidget& window);

// A widget for tests: fills its extent with a standard colour, counts its draws, records the
// events offered to it and takes those its `takes` mask names (bit 1 << type: e.g.
// takes = 1 << ev_Key takes every key). It reports the layout info given to it.
class TestWidget : public UIWidget {
   public:
    explicit TestWidget(int id = 0, int color = 4);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    void getLayoutInfo(UIWidgetInfo& info) override;

    // Layout info reported: preferred and minimum sizes and flags.
    TestWidget& setLayoutInfo(int prefWidth, int prefHeight, int minWidth, int minHeight, int flags = 0);
    TestWidget& setTakes(int mask);
    TestWidget& setColor(int color);

    int draws = 0;
    // Every event offered, with the pass it came in (false first, true second).
    std::vector<UIEvent> events;
    std::vector<bool> passes;
    // The kinds of event taken (bits 1 << type).
    int takes = 0;
    int color;
    UIWidgetInfo info;
};

// A canvas in front of another one that counts the primitives reaching it and the pixels of
// the bars (after the parent's clipping).
class CountingCanvas : public GfxFilter {
   public:
    explicit CountingCanvas(GfxCanvas& parent) : GfxFilter(parent) {}

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override;
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override;
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override;
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override;
    GfxRect computeClipRect(const GfxRect& rect) override { return getParent().computeClipRect(rect); }

    int operations = 0;
    int64_t barPixels = 0;
};

}  // namespace uitest
