// End to end: two sounds played through SDL's disk audio driver, whose file holds exactly what
// the mixer sent to the device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sound/mixer.h"
#include "sound/settings.h"
#include "tests/sound/sound_helpers.h"
#include "tests/support/tempdir.h"

namespace {

// Points SDL's audio at the disk driver while it lives; the dummy driver afterwards.
class DiskDriver {
   public:
    explicit DiskDriver(const std::string& file)
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }
    ~DiskDriver()
    {
        closeAudio();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

int clamp16(int v)
{
    return v < -32768 ? -32768 : v > 32767 ? 32767 : v;
}

TEST(DiskOutput, FileHoldsTheSumsOfTheChannels)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("out.raw");
    std::vector<int> fileValues;
    std::vector<int> a, b;
    // Two distinct shapes; a starts loud so that the first sound frame is not silent.
    for (int k = 0; k < 3000; ++k) {
        a.push_back(12000 - (k * 37) % 9000);
    }
    for (int k = 0; k < 1700; ++k) {
        b.push_back(((k * 101) % 16000) - 8000);
    }
    const int volA = 180, panA = 200, volB = 90, panB = 40;
    uint16_t bufferFrames = 0;
    // Declared before the driver, so that even a failed assertion closes the output before
    // the samples are freed.
    std::unique_ptr<SfxSampleData> sa = soundtest::makeSample(AUDIO_S16LSB, a);
    std::unique_ptr<SfxSampleData> sb = soundtest::makeSample(AUDIO_S16LSB, b);
    {
        DiskDriver driver(file);
        closeAudio();
        applySoundSettings(SfxSettings());
        ASSERT_TRUE(isSoundOpen());
        ASSERT_EQ(getSoundOutputSpec().format, AUDIO_S16LSB);
        ASSERT_EQ(getSoundOutputSpec().channels, 2);
        bufferFrames = getSoundOutputSpec().samples;

        // Let a few silent buffers reach the file, then start both sounds in the same buffer.
        const uintmax_t bufferBytes = 4u * bufferFrames;
        for (int i = 0; i < 200; ++i) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= 3 * bufferBytes && !ec) {
                break;
            }
            SDL_Delay(10);
        }
        SDL_LockAudio();
        playSample(SfxSampleRef{sa.get(), getSoundGeneration()}, volA, panA, 10);
        playSample(SfxSampleRef{sb.get(), getSoundGeneration()}, volB, panB, 10);
        SDL_UnlockAudio();

        bool playing = true;
        for (int i = 0; i < 500 && playing; ++i) {
            SDL_Delay(10);
            SDL_LockAudio();
            playing = getSoundMixer().hasActiveChannel();
            SDL_UnlockAudio();
        }
        ASSERT_FALSE(playing) << "the sounds never ended";
        SDL_Delay(20);
    }
    EXPECT_FALSE(isSoundOpen());

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fileValues = soundtest::decode(AUDIO_S16LSB, bytes.data(), bytes.size());

    size_t start = 0;
    while (start < fileValues.size() && fileValues[start] == 0) {
        ++start;
    }
    ASSERT_LT(start, fileValues.size()) << "the file is silent";
    EXPECT_EQ(start % (2u * bufferFrames), 0u) << "the sounds start inside a buffer";
    EXPECT_GT(start, 0u) << "no leading silence: the output was not paused";

    const int gLA = panA * volA / 255, gRA = volA * (255 - panA) / 255;
    const int gLB = panB * volB / 255, gRB = volB * (255 - panB) / 255;
    std::vector<int> expected;
    for (size_t k = 0; k < a.size(); ++k) {
        int left = a[k] * gLA / 256, right = a[k] * gRA / 256;
        if (k < b.size()) {
            left = clamp16(left + b[k] * gLB / 256);
            right = clamp16(right + b[k] * gRB / 256);
        }
        expected.push_back(left);
        expected.push_back(right);
    }
    ASSERT_GE(fileValues.size() - start, expected.size()) << "the file ends inside the sounds";
    std::vector<int> played(fileValues.begin() + start, fileValues.begin() + start + expected.size());
    EXPECT_EQ(played, expected);
    size_t tailNoise = 0;
    for (size_t i = start + expected.size(); i < fileValues.size(); ++i) {
        tailNoise += fileValues[i] != 0;
    }
    EXPECT_EQ(tailNoise, 0u) << "sound after the samples ended";
}

}  // namespace
