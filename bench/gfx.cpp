// Drawing speed on a 640 x 480 screen at 16 and 32 bits per pixel: opaque solid bars and blits
// beside memset/memcpy of the same bytes, patterned and translucent bars per pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "gfx/context.h"
#include "gfx/surface.h"

namespace {

const int W = 640;
const int H = 480;

// Takes bytes, not bits, per pixel: 2 gives a 5-6-5 layout and other values give 32 bits. The true
// hands the new surface to the GfxSurface, which frees it.
std::unique_ptr<GfxSurface> makeScreen(int bytes)
{
    SDL_Surface* s = bytes == 2 ? SDL_CreateRGBSurface(0, W, H, 16, 0xF800, 0x07E0, 0x001F, 0)
                                : SDL_CreateRGBSurface(0, W, H, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    return std::make_unique<GfxSurface>(s, true);
}

// Uses the pitch because rows may be padded. Without padding this is 614400 bytes at 16 bits and
// 1228800 at 32.
std::size_t screenBytes(GfxSurface& s)
{
    return std::size_t(s.getSurface()->pitch) * std::size_t(s.getSurface()->h);
}

void perPixel(benchmark::State& state)
{
    // The rate is pixels per iteration times iterations over time, and kInvert turns it into
    // seconds per pixel. A screen of 307200 pixels drawn in 307.2 microseconds shows as 1 ns.
    state.counters["per_pixel"] = benchmark::Counter(
        double(W) * H, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void bar(benchmark::State& state, const uint8_t* pattern, uint8_t alpha)
{
    auto s = makeScreen(int(state.range(0)));
    uint32_t color = 0x123456;
    for (auto _ : state) {
        s->drawBar(GfxRect(0, 0, W, H), color, GFX_NO_BACKGROUND, pattern, alpha);
        // Switches between 0x123456 and 0x12CBA9, so each pass writes other pixels than the one
        // before. ClobberMemory then keeps the compiler from dropping the writes.
        color ^= 0x00FFFF;
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_SolidBar(benchmark::State& state)
{
    bar(state, FILL_SOLID, 255);
}

// The baseline for BM_SolidBar: it writes the same number of bytes without colour conversion or
// clipping.
void BM_SolidBarMemset(benchmark::State& state)
{
    auto s = makeScreen(int(state.range(0)));
    int value = 0x12;
    for (auto _ : state) {
        std::memset(s->getSurface()->pixels, value, screenBytes(*s));
        value ^= 0xFF;
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_Gray50Bar(benchmark::State& state)
{
    bar(state, FILL_GRAY50, 255);
}

void BM_AlphaBar(benchmark::State& state)
{
    bar(state, FILL_SOLID, 128);
}

void BM_Blit(benchmark::State& state)
{
    auto dst = makeScreen(int(state.range(0)));
    auto src = makeScreen(int(state.range(0)));
    // The source is filled before the timing starts, and both surfaces have the same format, so
    // the blit needs no pixel conversion.
    src->drawBar(GfxRect(0, 0, W, H), 0x654321, GFX_NO_BACKGROUND, FILL_GRAY50, 255);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dst->blitSurface(0, 0, src->getSurface(), GfxRect(0, 0, W, H)));
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_BlitMemcpy(benchmark::State& state)
{
    auto dst = makeScreen(int(state.range(0)));
    auto src = makeScreen(int(state.range(0)));
    for (auto _ : state) {
        // One size serves both surfaces because makeScreen gave them the same dimensions and
        // depth.
        std::memcpy(dst->getSurface()->pixels, src->getSurface()->pixels, screenBytes(*dst));
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

}  // namespace

// Argument: bytes per pixel (2 = 16 bits, 4 = 32 bits).
BENCHMARK(BM_SolidBar)->Arg(2)->Arg(4);
BENCHMARK(BM_SolidBarMemset)->Arg(2)->Arg(4);
BENCHMARK(BM_Gray50Bar)->Arg(2)->Arg(4);
BENCHMARK(BM_AlphaBar)->Arg(2)->Arg(4);
BENCHMARK(BM_Blit)->Arg(2)->Arg(4);
BENCHMARK(BM_BlitMemcpy)->Arg(2)->Arg(4);

BENCHMARK_MAIN();
