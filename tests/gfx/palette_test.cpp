// The standard palette and the display's pixel values of its entries.
#include "gfx/palette.h"

#include <gtest/gtest.h>

namespace {

// Opens the dummy display at the given depth for one test.
class DummyDisplay {
   public:
    explicit DummyDisplay(int bpp)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            m_screen = SDL_SetVideoMode(64, 48, bpp, SDL_SWSURFACE);
        }
    }
    ~DummyDisplay() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    SDL_Surface* get() const { return m_screen; }

   private:
    SDL_Surface* m_screen = nullptr;
};

TEST(StandardPalette, EightBitDisplayGetsPaletteAndIdentityColors)
{
    DummyDisplay display(8);
    ASSERT_NE(display.get(), nullptr) << SDL_GetError();
    ASSERT_EQ(display.get()->format->BytesPerPixel, 1);
    setStandardPalette(display.get());
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(standard_colors[i], uint32_t(i)) << "entry " << i;
    }
    const SDL_Palette* pal = display.get()->format->palette;
    ASSERT_NE(pal, nullptr);
    ASSERT_EQ(pal->ncolors, 256);
    for (int i : {1, 4, 15, 47, 151}) {
        EXPECT_EQ(pal->colors[i].r, standard_palette[i].r) << "entry " << i;
        EXPECT_EQ(pal->colors[i].g, standard_palette[i].g) << "entry " << i;
        EXPECT_EQ(pal->colors[i].b, standard_palette[i].b) << "entry " << i;
    }
}

TEST(StandardPalette, SixteenBitDisplayMapsColors)
{
    DummyDisplay display(16);
    ASSERT_NE(display.get(), nullptr) << SDL_GetError();
    ASSERT_EQ(display.get()->format->BytesPerPixel, 2);
    setStandardPalette(display.get());
    EXPECT_EQ(standard_colors[4], 0xF800u);   // pure red
    EXPECT_EQ(standard_colors[15], 0xFFFFu);  // white
    EXPECT_EQ(standard_colors[0], 0u);
    EXPECT_EQ(standard_colors[200], 0u);  // past the defined entries: black
}

TEST(StandardPalette, TableLandmarks)
{
    // Black and white at the ends of the basic colours, and the ramps the effects use.
    EXPECT_EQ(standard_palette[0].r + standard_palette[0].g + standard_palette[0].b, 0);
    EXPECT_EQ(standard_palette[15].r & standard_palette[15].g & standard_palette[15].b, 0xFF);
    for (int i = 17; i <= 31; ++i) {
        EXPECT_GT(standard_palette[i].r, standard_palette[i - 1].r) << "grey ramp at " << i;
    }
    for (int i = 152; i < 256; ++i) {
        EXPECT_EQ(standard_palette[i].r | standard_palette[i].g | standard_palette[i].b, 0) << "entry " << i;
    }
}

}  // namespace
