// Tests of the software mixer on fabricated channels: what a buffer holds after mixing, when a
// channel ends, and which channel a new sound gets.
#include "sound/sfxmixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/mixer.h"
#include "tests/sound/sound_helpers.h"

using soundtest::decode;
using soundtest::makeSample;

namespace {

// One channel as it stands before the mix. The test writes it straight into the mixer without
// going through start(), so merging and the choice of a channel play no part.
struct ChannelSetup {
    std::vector<int> values;  // the sample's values in the output format
    uint8_t volume;
    // Counts in stereo only. Mono takes the volume alone as its gain: volume 128 turns 1000 into
    // 1000 x 128 / 256 = 500, with pan 0.
    uint8_t pan;
    // Counted in values, not bytes. From position 1, a mono 16-bit buffer of 4 bytes takes two
    // values and leaves the position at 3.
    uint32_t position;
    int extraBytes;  // appended to the sample: a stray byte makes a 16-bit sample odd
};

// The position is compared only for a channel that is still active; for a freed one it is just a
// filler.
struct ChannelAfter {
    bool active;
    uint32_t position;
};

struct MixCase {
    const char* name;
    uint16_t format;
    int outputChannels;
    // The byte that stands for silence in the format: 0x80 for unsigned 8-bit, where the unused
    // rest of a buffer must decode to 128.
    uint8_t silence;
    // In bytes, so expected needs bufferBytes divided by the bytes per value: 8 bytes hold four
    // 16-bit values, which is two stereo frames.
    int bufferBytes;
    std::vector<ChannelSetup> channels;
    // Limits apply to the sum of the channels: 30000 at volume 255 adds 30000 x 255 / 256 = 29882,
    // and two of them make 59764, cut to 32767. Unsigned formats scale the distance from the
    // midpoint: 228 in 8 bits gives 128 + 100 x 255 / 256 = 227.
    std::vector<int> expected;             // output values
    // The default lets a row leave this out. Channels beyond the end of the list are not checked.
    std::vector<ChannelAfter> after = {};  // channel states to check, from channel 0
};

// The result becomes part of the test's name, so each row needs a name of its own made of letters,
// digits and underscores.
std::string formatCase(const MixCase& c)
{
    return c.name;
}

// GoogleTest finds this by its signature and uses it in failure messages; without it the row would
// be printed as raw bytes.
void PrintTo(const MixCase& c, std::ostream* os)
{
    *os << c.name;
}

class MixTable : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixTable, GivesTheChannelSums)
{
    const MixCase& c = GetParam();
    SfxMixer mixer;
    mixer.setFormat(c.format, c.outputChannels, 22500, c.silence);
    // The channels hold plain pointers, so the samples are kept here until the mixing and the
    // checks are done.
    std::vector<std::unique_ptr<SfxSampleData>> samples;
    for (size_t i = 0; i < c.channels.size(); ++i) {
        const ChannelSetup& s = c.channels[i];
        std::vector<uint8_t> bytes = soundtest::encode(c.format, s.values);
        bytes.insert(bytes.end(), s.extraBytes, 0x55);
        samples.push_back(std::make_unique<SfxSampleData>(bytes.data(), static_cast<uint32_t>(bytes.size())));
        SfxChannel& ch = mixer.channel(static_cast<int>(i));
        ch.sample = samples.back().get();
        ch.volume = s.volume;
        ch.pan = s.pan;
        ch.position = s.position;
        // Any age would do as long as it is known: one mixed buffer must make it 8 for a channel
        // that goes on playing.
        ch.age = 7;
    }

    // A guard byte behind the buffer shows writes past its end.
    std::vector<uint8_t> buffer(c.bufferBytes + 1, 0xA5);
    // The whole buffer holds 0xA5 beforehand, so bytes that the mixer fails to write show up as
    // wrong values in the comparison below.
    mixAudio(&mixer, buffer.data(), c.bufferBytes);

    EXPECT_EQ(decode(c.format, buffer.data(), c.bufferBytes), c.expected);
    EXPECT_EQ(buffer[c.bufferBytes], 0xA5) << "written past the buffer";
    for (size_t i = 0; i < c.after.size(); ++i) {
        const SfxChannel& ch = mixer.channel(static_cast<int>(i));
        EXPECT_EQ(ch.sample != nullptr, c.after[i].active) << "channel " << i;
        if (c.after[i].active) {
            EXPECT_EQ(ch.position, c.after[i].position) << "channel " << i;
            EXPECT_EQ(ch.age, 8) << "channel " << i;
        }
    }
}

// clang-format off
// Gains: stereo gL = pan x volume / 255, gR = volume x (255 - pan) / 255; a value adds
// value x gain / 256, truncated towards zero.
INSTANTIATE_TEST_SUITE_P(
    Mixer, MixTable,
    ::testing::Values(
        MixCase{"s16_mono_volume_scales_and_truncates_towards_zero",
                AUDIO_S16LSB, 1, 0, 8,
                {{{1000, -1001, 255, -255}, 128, 0, 0, 0}},
                {500, -500, 127, -127},
                {{false, 0}}},
        MixCase{"s16_mono_rest_of_buffer_is_silent",
                AUDIO_S16LSB, 1, 0, 8,
                {{{256, 512}, 255, 0, 0, 0}},
                {255, 510, 0, 0},
                {{false, 0}}},
        MixCase{"s16_mono_long_sample_continues_next_buffer",
                AUDIO_S16LSB, 1, 0, 4,
                {{{256, 512, 768, 1024, 1280}, 255, 0, 1, 0}},
                {510, 765},
                {{true, 3}}},
        MixCase{"s16_stereo_pan_255_all_left",
                AUDIO_S16LSB, 2, 0, 8,
                {{{1000, 2000}, 255, 255, 0, 0}},
                {996, 0, 1992, 0},
                {{false, 0}}},
        MixCase{"s16_stereo_pan_0_all_right",
                AUDIO_S16LSB, 2, 0, 8,
                {{{1000, 2000}, 255, 0, 0, 0}},
                {0, 996, 0, 1992}},
        MixCase{"s16_stereo_gains_by_whole_number_division",
                // vol 200, pan 128: gL = 25600 / 255 = 100, gR = 25400 / 255 = 99
                AUDIO_S16LSB, 2, 0, 4,
                {{{2560}, 200, 128, 0, 0}},
                {1000, 990}},
        MixCase{"s16_two_channels_add_up",
                AUDIO_S16LSB, 2, 0, 8,
                {{{1000, 1000}, 255, 255, 0, 0}, {{-400, 400}, 128, 0, 0, 0}},
                {996, -200, 996, 200}},
        MixCase{"s16_overflow_limited",
                AUDIO_S16LSB, 1, 0, 4,
                {{{30000, -30000}, 255, 0, 0, 0}, {{30000, -30000}, 255, 0, 0, 0}},
                {32767, -32768}},
        MixCase{"s16_odd_length_sample_ends",
                // 3 whole values and a stray byte: used up after the third value
                AUDIO_S16LSB, 1, 0, 16,
                {{{256, 256, 256}, 255, 0, 0, 1}},
                {255, 255, 255, 0, 0, 0, 0, 0},
                {{false, 0}}},
        MixCase{"s16_odd_length_sample_at_its_end_is_freed",
                AUDIO_S16LSB, 2, 0, 8,
                {{{256, 256, 256}, 255, 255, 3, 1}},
                {0, 0, 0, 0},
                {{false, 0}}},
        MixCase{"s16_odd_length_sample_spanning_buffers",
                AUDIO_S16LSB, 1, 0, 4,
                {{{256, 256, 256}, 255, 0, 0, 1}},
                {255, 255},
                {{true, 2}}},
        MixCase{"u16_midpoint_is_silence",
                AUDIO_U16LSB, 2, 0, 8,
                {{{32768 + 1000, 32768 - 1000}, 255, 255, 0, 0}},
                {32768 + 996, 32768, 32768 - 996, 32768}},
        MixCase{"u16_limited_to_0_and_65535",
                AUDIO_U16LSB, 1, 0, 4,
                {{{65535, 0}, 255, 0, 0, 0}, {{65535, 0}, 255, 0, 0, 0}},
                {65535, 0}},
        MixCase{"s8_mono_scaled_and_limited",
                AUDIO_S8, 1, 0, 4,
                {{{100, -100, 100, -128}, 255, 0, 0, 0}, {{0, 0, 100, -128}, 255, 0, 0, 0}},
                {99, -99, 127, -128}},
        MixCase{"s8_stereo_silence_and_pan",
                AUDIO_S8, 2, 0, 6,
                {{{64, -64}, 255, 255, 0, 0}},
                {63, 0, -63, 0, 0, 0}},
        MixCase{"u8_silence_byte_and_scaled",
                AUDIO_U8, 1, 0x80, 4,
                {{{228, 28}, 255, 0, 0, 0}},
                {227, 29, 128, 128}},
        MixCase{"u8_limited_to_0_and_255",
                AUDIO_U8, 2, 0x80, 4,
                {{{255, 0}, 255, 255, 0, 0}, {{255, 0}, 255, 255, 0, 0}},
                {255, 128, 0, 128}},
        MixCase{"u8_two_channels_limited_at_top",
                AUDIO_U8, 1, 0x80, 1,
                {{{255}, 255, 0, 0, 0}, {{255}, 255, 0, 0, 0}},
                {255}}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return formatCase(info.param); });
// clang-format on

// Starting sounds on a mixer whose channels are set up by hand.
class StartRules : public ::testing::Test {
   protected:
    // The tests tell the sounds apart by pointer: a is the one being started, b stands for some
    // other sound that occupies a channel.
    StartRules() : a(makeSample(AUDIO_S16LSB, {1, 2, 3})), b(makeSample(AUDIO_S16LSB, {4, 5, 6})) {}

    // Every channel busy with sample b, age 10 and a priority no volume exceeds, unless changed
    // after.
    void fillAll()
    {
        for (int i = 0; i < SfxMixer::numChannels; ++i) {
            SfxChannel& ch = mixer.channel(i);
            ch.sample = b.get();
            // A new sound's volume is at most 255, and a channel gives way only when its priority
            // is below that volume, so 300 holds against everything.
            ch.priority = 300;
            ch.age = 10;
            ch.volume = 50;
            ch.pan = 10;
            // Position, pan and volume are set to values a new sound does not bring, so that
            // anything left over after a takeover would be noticed.
            ch.position = 2;
        }
    }

    // This mixer belongs to the test alone and no audio callback runs on it, so its channels are
    // used without the audio lock.
    SfxMixer mixer;
    std::unique_ptr<SfxSampleData> a, b;
};

TEST_F(StartRules, TakesTheFirstFreeChannel)
{
    mixer.channel(0).sample = b.get();
    mixer.channel(0).age = 5;
    // The arguments after the sample are volume, pan and priority. Channel 0 holds a different
    // sample, so there is nothing to merge with and the result is the next channel.
    EXPECT_EQ(mixer.start(a.get(), 100, 20, 10), 1);
    const SfxChannel& ch = mixer.channel(1);
    EXPECT_EQ(ch.sample, a.get());
    EXPECT_EQ(ch.position, 0u);
    EXPECT_EQ(ch.priority, 10);
    EXPECT_EQ(ch.age, 0);
    EXPECT_EQ(ch.volume, 100);
    EXPECT_EQ(ch.pan, 20);
}

TEST_F(StartRules, SameSampleWithinThreeBuffersIsMerged)
{
    struct Case {
        int oldVolume, oldPan, age, newVolume, newPan;
        int channel, volume, pan;  // result
    };
    // The pan is weighted with the full sum of the volumes, not the limited one. In the second row
    // (200 x 100 + 50 x 200) / 300 = 100, whereas dividing by 255 would give 117.
    const Case cases[] = {
        // volume-weighted pan: (200 x 100 + 100 x 250) / 200 = 225
        {100, 200, 0, 100, 250, 0, 200, 225},
        {100, 200, 2, 200, 50, 0, 255, 100},  // volumes add up to at most 255
        {10, 0, 1, 30, 255, 0, 40, 191},
        {100, 200, 3, 100, 250, 1, 100, 250},  // age 3 is too old: a channel of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "old " << c.oldVolume << "/" << c.oldPan << " age " << c.age);
        mixer.clear();
        SfxChannel& old = mixer.channel(0);
        old.sample = a.get();
        old.volume = static_cast<uint8_t>(c.oldVolume);
        old.pan = static_cast<uint8_t>(c.oldPan);
        old.age = c.age;
        // Position 7 lies beyond the three values of the sample, which does no harm because
        // nothing is mixed here. It only marks the channel.
        old.position = 7;
        old.priority = 3;
        EXPECT_EQ(mixer.start(a.get(), static_cast<uint8_t>(c.newVolume), static_cast<uint8_t>(c.newPan), 99),
                  c.channel);
        const SfxChannel& ch = mixer.channel(c.channel);
        EXPECT_EQ(ch.volume, c.volume);
        EXPECT_EQ(ch.pan, c.pan);
        // A merge changes volume and pan only. The sound goes on from where it was and keeps its
        // old priority, so the 99 passed to start() has no effect, and no second channel is taken.
        if (c.channel == 0) {
            EXPECT_EQ(ch.position, 7u);
            EXPECT_EQ(ch.priority, 3);
            EXPECT_FALSE(mixer.channel(1).sample);
        }
    }
}

TEST_F(StartRules, MergesIntoTheFirstYoungChannelOfTheSample)
{
    mixer.channel(0).sample = a.get();
    mixer.channel(0).age = 5;
    mixer.channel(0).volume = 10;
    mixer.channel(2).sample = a.get();
    mixer.channel(2).age = 1;
    mixer.channel(2).volume = 10;
    mixer.channel(3).sample = a.get();
    mixer.channel(3).age = 0;
    mixer.channel(3).volume = 10;
    // Channel 0 is too old to merge with and channel 1 is free, yet channel 2 is chosen: a merge
    // comes before a free channel. Channel 3 is younger still, but the first match wins.
    EXPECT_EQ(mixer.start(a.get(), 20, 0, 1), 2);
    EXPECT_EQ(mixer.channel(2).volume, 30);
    EXPECT_EQ(mixer.channel(3).volume, 10);
}

TEST_F(StartRules, TakeOverWhenEveryChannelIsBusy)
{
    // Changes made to single channels after fillAll(); the others keep priority 300 and age 10.
    struct Tweak {
        int channel, priority, age;
    };
    struct Case {
        const char* name;
        std::vector<Tweak> tweaks;
        int volume;    // of the new sound; priorities are weighed against it
        int expected;  // channel taken, -1 dropped
    };
    // A channel can be taken when its priority is below the new volume and its age is at least 4.
    // Among those the lowest priority wins, then the greatest age, then the lowest number.
    const Case cases[] = {
        {"nothing below the volume", {}, 100, -1},
        {"lowest priority below the volume", {{5, 60, 10}, {9, 40, 10}, {12, 80, 10}}, 100, 9},
        {"priority equal to the volume does not give way", {{4, 100, 10}}, 100, -1},
        {"greatest age among equal priorities", {{3, 40, 5}, {7, 40, 20}, {8, 40, 6}}, 100, 7},
        {"first among equal priority and age", {{6, 40, 9}, {2, 40, 9}}, 100, 2},
        {"age 3 is too young", {{1, 0, 3}}, 255, -1},
        {"age 4 is old enough", {{1, 0, 4}}, 255, 1},
        {"a young low channel is passed over", {{0, 1, 2}, {1, 50, 4}}, 255, 1},
        // the new sound's own priority plays no part
        {"loud sound of low priority takes over", {{11, 90, 10}}, 200, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mixer.clear();
        fillAll();
        for (const Tweak& t : c.tweaks) {
            mixer.channel(t.channel).priority = t.priority;
            mixer.channel(t.channel).age = t.age;
        }
        // With priority -5 the new sound would lose to every channel here if its own priority were
        // weighed. It must still be stored unchanged in the channel it takes.
        EXPECT_EQ(mixer.start(a.get(), static_cast<uint8_t>(c.volume), 77, -5), c.expected);
        if (c.expected >= 0) {
            const SfxChannel& ch = mixer.channel(c.expected);
            EXPECT_EQ(ch.sample, a.get());
            EXPECT_EQ(ch.priority, -5);
            EXPECT_EQ(ch.age, 0);
            EXPECT_EQ(ch.position, 0u);
            EXPECT_EQ(ch.pan, 77);
        }
        // Makes sure that a dropped sound has left no trace and that a takeover touched one
        // channel only.
        int withA = 0;
        for (int i = 0; i < SfxMixer::numChannels; ++i) {
            withA += mixer.channel(i).sample == a.get();
        }
        EXPECT_EQ(withA, c.expected >= 0 ? 1 : 0);
    }
}

TEST_F(StartRules, AgeCountsMixedBuffersAndEndsMerging)
{
    // Started, then three buffers mixed: a second start no longer merges.
    std::unique_ptr<SfxSampleData> longSample = makeSample(AUDIO_S16LSB, std::vector<int>(1000, 100));
    mixer.setFormat(AUDIO_S16LSB, 2, 22500, 0);
    uint8_t buffer[64];
    ASSERT_EQ(mixer.start(longSample.get(), 50, 128, 1), 0);
    mixer.mix(buffer, sizeof buffer);
    mixer.mix(buffer, sizeof buffer);
    // After two buffers the age is 2, so this start still merges and the volumes add up to 50 + 50
    // = 100.
    EXPECT_EQ(mixer.start(longSample.get(), 50, 128, 1), 0);
    EXPECT_EQ(mixer.channel(0).volume, 100);
    mixer.mix(buffer, sizeof buffer);
    // The merge in between did not set the age back: it counts from the first start, so repeated
    // starts cannot keep a channel open for merging.
    EXPECT_EQ(mixer.channel(0).age, 3);
    EXPECT_EQ(mixer.start(longSample.get(), 50, 128, 1), 1);
}

TEST(BufferSize, DoublesWhileThirtyTimesItIsBelowTheRate)
{
    // The size starts at 512 and stops doubling at 32768. A rate of 15360 equals 30 x 512 and
    // stays at 512, while 15361 is above it and gets 1024. Zero and negative rates get the
    // smallest size.
    const std::pair<int, int> cases[] = {
        {4000, 512},     {11025, 512},    {15360, 512},        {15361, 1024}, {22050, 1024},
        {22500, 1024},   {44100, 2048},   {48000, 2048},       {96000, 4096}, {192000, 8192},
        {983040, 32768}, {983041, 32768}, {2000000000, 32768}, {0, 512},      {-5, 512},
    };
    for (auto [frequency, samples] : cases) {
        EXPECT_EQ(SfxMixer::getBufferSamples(frequency), samples) << frequency << " Hz";
    }
}

}  // namespace
