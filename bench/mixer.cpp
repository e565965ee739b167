// Cost of mixing 32 playing channels into 44100 Hz signed 16-bit stereo buffers, as a share of
// one core: the time to mix a buffer over the time the buffer plays.
#include "sound/mixer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/sfxmixer.h"

namespace {

constexpr int frequency = 44100;

void BM_Mix32Channels(benchmark::State& state)
{
    const int frames = SfxMixer::getBufferSamples(frequency);  // 2048
    SfxMixer mixer;
    mixer.setFormat(AUDIO_S16LSB, 2, frequency, 0);

    // 32 different one-second sounds, started at different points, panned across the field.
    std::vector<std::unique_ptr<SfxSampleData>> samples;
    for (int i = 0; i < SfxMixer::numChannels; ++i) {
        std::vector<uint8_t> bytes(2 * frequency);
        uint32_t x = 12345u + i * 7919u;
        for (size_t k = 0; k < bytes.size(); k += 2) {
            x = x * 1103515245u + 12345u;
            bytes[k] = static_cast<uint8_t>(x >> 16);
            bytes[k + 1] = static_cast<uint8_t>(x >> 24);
        }
        samples.push_back(std::make_unique<SfxSampleData>(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    auto restart = [&] {
        for (int i = 0; i < SfxMixer::numChannels; ++i) {
            SfxChannel& ch = mixer.channel(i);
            ch.sample = samples[i].get();
            ch.position = static_cast<uint32_t>(i * 997);
            ch.priority = 10;
            ch.age = 0;
            ch.volume = static_cast<uint8_t>(60 + 6 * i);
            ch.pan = static_cast<uint8_t>(i * 255 / 31);
        }
    };
    restart();

    std::vector<uint8_t> buffer(static_cast<size_t>(frames) * 4);
    int64_t buffers = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixAudio(&mixer, buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        // Keeps all 32 playing: a sound about to end starts again (a few stores per buffer).
        for (int i = 0; i < SfxMixer::numChannels; ++i) {
            SfxChannel& ch = mixer.channel(i);
            if (!ch.sample || ch.position + frames > static_cast<uint32_t>(frequency)) {
                ch.sample = samples[i].get();
                ch.position = 0;
            }
        }
        ++buffers;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    state.SetItemsProcessed(buffers * frames);
    // Time spent mixing per time the mixed sound plays: the percentage of one core that the
    // output takes (target: below 1).
    const double soundSeconds = static_cast<double>(buffers) * frames / frequency;
    state.counters["core_percent"] = soundSeconds > 0 ? 100.0 * elapsed.count() / soundSeconds : 0.0;
}

BENCHMARK(BM_Mix32Channels);

}  // namespace

BENCHMARK_MAIN();
