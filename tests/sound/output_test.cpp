// Tests of the sound output on SDL's dummy driver: opening and closing, the settings and their
// keys, the sound generation and its hook, playing samples, and loading WAV samples.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "io/exceptions.h"
#include "sound/mixer.h"
#include "sound/settings.h"
#include "tests/sound/sound_helpers.h"
#include "tools/writers/wavwriter.h"
#include "util/config.h"

using soundtest::ConsoleCapture;
using soundtest::makeSample;

namespace {

// Counts the flushes of the sound cache and advances the generation as the resource manager's
// flush does.
struct FlushCounter {
    int calls = 0;
    // When false, the hook only counts, which lets a test see whether the output moves the
    // generation on by itself.
    bool advance = true;
    static void hook(void* context)
    {
        // The hook is a plain function pointer without an object, so the counter arrives through
        // the context pointer given at registration. That counter has to live as long as the
        // registration does.
        FlushCounter* self = static_cast<FlushCounter*>(context);
        ++self->calls;
        if (self->advance) {
            nextSoundGeneration();
        }
    }
};

// Every test starts closed, with the default settings and a counting flush hook.
class SoundOutput : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The counting hook is registered last. The close and the disabled settings before it run
        // without a hook, so a test body starts with flushes.calls at 0.
        setSoundFlushHook(nullptr, nullptr);
        closeAudio();
        SfxSettings off;
        // Only this field differs from the defaults. A change of enabled is one of the reasons to
        // reopen, so a later open() with default settings really opens the output.
        off.enabled = false;
        applySoundSettings(off);
        setSoundFlushHook(&FlushCounter::hook, &flushes);
    }
    void TearDown() override
    {
        // Replacing the hook closes an open output and flushes through the old hook, so this has
        // to happen while the flushes member still exists.
        setSoundFlushHook(nullptr, nullptr);
        // Needed when a test has removed the hook itself and then opened again: setting the same
        // null hook once more does nothing, and the output would stay open while the samples are
        // freed.
        closeAudio();
    }

    // Opens with the settings; the test fails when the output stays closed.
    void open(const SfxSettings& settings = SfxSettings())
    {
        applySoundSettings(settings);
        // A failed ASSERT leaves only this helper. The test body carries on with the failure
        // recorded, so a test must not rely on open() to stop it.
        ASSERT_TRUE(isSoundOpen());
    }

    // The reference carries the generation at the time of this call. One made before a reopen is
    // stale afterwards and has to be made again.
    SfxSampleRef ref(SfxSampleData* sample) { return SfxSampleRef{sample, getSoundGeneration()}; }

    // The channels that play something, looked at under the audio lock.
    std::vector<SfxChannel> activeChannels()
    {
        std::vector<SfxChannel> result;
        // The lock keeps the audio callback from changing channels during the copy. The channels
        // are returned by value, so callers can check them after the unlock.
        SDL_LockAudio();
        for (int i = 0; i < SfxMixer::numChannels; ++i) {
            if (getSoundMixer().channel(i).sample) {
                result.push_back(getSoundMixer().channel(i));
            }
        }
        SDL_UnlockAudio();
        return result;
    }

    // A sample kept by the fixture, which frees it only after TearDown has closed the output:
    // the audio thread may still be mixing it when the test body ends.
    SfxSampleData* keep(std::unique_ptr<SfxSampleData> sample)
    {
        // The vector may move its unique_ptrs when it grows, but the samples themselves stay where
        // they are, so pointers returned earlier remain good.
        m_samples.push_back(std::move(sample));
        return m_samples.back().get();
    }

    // Long enough to stay on its channel while a test looks at it (10 s).
    SfxSampleData* longSample()
    {
        // The length follows the mixer's present rate, at one value per frame: 22500 Hz gives
        // 225000 values. Call it after open() so that the rate is the one the sample is played at.
        return keep(makeSample(AUDIO_S16LSB, std::vector<int>(getSoundMixer().getFrequency() * 10, 0)));
    }

    FlushCounter flushes;

   private:
    std::vector<std::unique_ptr<SfxSampleData>> m_samples;
};

TEST_F(SoundOutput, OpensPausedWithTheDefaultSettings)
{
    ConsoleCapture log;
    const SfxSettings defaults;
    EXPECT_EQ(defaults.frequency, 22500);
    EXPECT_TRUE(defaults.stereo && defaults.bits16 && defaults.enabled);
    EXPECT_FALSE(defaults.headphone || defaults.reverse);

    open();
    const SDL_AudioSpec& spec = getSoundOutputSpec();
    EXPECT_EQ(spec.freq, 22500);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 2);
    // This agrees with the doubling rule in the BufferSize test: 30 x 512 = 15360 is below 22500,
    // so 512 doubles; 30 x 1024 = 30720 is not, so it stays at 1024.
    EXPECT_EQ(spec.samples, 1024);
    EXPECT_EQ(getSoundMixer().getFormat(), AUDIO_S16LSB);
    EXPECT_EQ(getSoundMixer().getOutputChannels(), 2);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    EXPECT_TRUE(
        log.has(Console::Info, "Sound driver: dummy (22500 Hz, 2 channels, 16 bit, signed; 1024 samples)"))
        << log.all();
    // The fixture was closed before, so there is only the flush of the open itself and none for a
    // close.
    EXPECT_EQ(flushes.calls, 1);

    // The first sound starts the output; it is not paused again when the sound ends.
    SfxSampleData* tick = keep(makeSample(AUDIO_S16LSB, {1000, 1000}));
    playSample(ref(tick), 100, 128, 10);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    // Waits at most 500 x 10 ms = 5 s and leaves as soon as the two values are used up. The
    // channel is freed by the audio thread, so the moment cannot be known in advance.
    for (int i = 0; i < 500 && !activeChannels().empty(); ++i) {
        SDL_Delay(10);
    }
    EXPECT_TRUE(activeChannels().empty());
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
}

TEST_F(SoundOutput, EightBitMonoAsked)
{
    SfxSettings s;
    s.frequency = 11025;
    s.stereo = false;
    s.bits16 = false;
    open(s);
    const SDL_AudioSpec& spec = getSoundOutputSpec();
    EXPECT_EQ(spec.freq, 11025);
    EXPECT_EQ(spec.format, AUDIO_S8);
    EXPECT_EQ(spec.channels, 1);
    // 30 x 512 = 15360 already exceeds 11025, so the smallest buffer size is kept.
    EXPECT_EQ(spec.samples, 512);
    EXPECT_EQ(getSoundMixer().getFormat(), AUDIO_S8);
    EXPECT_EQ(getSoundMixer().getOutputChannels(), 1);
}

TEST_F(SoundOutput, FrequencyOutsideTheUsableRangeKeepsSoundClosed)
{
    struct Case {
        int frequency;
        bool opens;
    };
    // 983041 and beyond would never finish choosing a buffer size.
    const Case cases[] = {{3999, false},   {4000, true},        {192000, true}, {192001, false},
                          {983041, false}, {2000000000, false}, {0, false},     {-22500, false}};
    // The table has both sides of each limit: 4000 and 192000 still open, 3999 and 192001 do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        ConsoleCapture log;
        // Each round starts closed, so isSoundOpen() below tells the result of this frequency and
        // not of the one before.
        closeAudio();
        SfxSettings s;
        s.frequency = c.frequency;
        applySoundSettings(s);
        EXPECT_EQ(isSoundOpen(), c.opens);
        EXPECT_EQ(log.has(Console::Info, "Sound disabled: "), !c.opens) << log.all();
        if (c.opens) {
            EXPECT_EQ(getSoundOutputSpec().freq, c.frequency);
        }
    }
}

TEST_F(SoundOutput, NoAudioDeviceKeepsSoundClosed)
{
    ConsoleCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    applySoundSettings(SfxSettings());
    // The driver name is put back before any check, so the bad name does not stay in the
    // environment for later tests, whatever the checks find.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(isSoundOpen());
    EXPECT_TRUE(log.has(Console::Info, "Sound disabled: ")) << log.all();
    // An open that fails flushes nothing, and the output was closed beforehand, so there was no
    // flush for a close either.
    EXPECT_EQ(flushes.calls, 0);
    // closed, nothing plays
    playSample(ref(keep(makeSample(AUDIO_S16LSB, {1, 2}))), 100, 0, 0);
    EXPECT_TRUE(activeChannels().empty());
    // SDL keeps its audio side initialised without a driver; start it afresh for the others
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SoundOutput, DisabledStaysClosedWithoutMessage)
{
    ConsoleCapture log;
    SfxSettings s;
    s.enabled = false;
    applySoundSettings(s);
    EXPECT_FALSE(isSoundOpen());
    EXPECT_TRUE(log.lines().empty()) << log.all();
    // Asking for the output directly makes no difference: the enabled setting holds for
    // openAudio() too, not just for applySoundSettings().
    openAudio();
    EXPECT_FALSE(isSoundOpen());
}

TEST_F(SoundOutput, ReopensOnlyForFrequencyStereoBitsOrEnabled)
{
    open();
    struct Case {
        const char* name;
        void (*change)(SfxSettings&);
        bool reopens;
    };
    const Case cases[] = {
        {"headphone", [](SfxSettings& s) { s.headphone = !s.headphone; }, false},
        {"reverse", [](SfxSettings& s) { s.reverse = !s.reverse; }, false},
        {"nothing", [](SfxSettings&) {}, false},
        {"frequency", [](SfxSettings& s) { s.frequency = s.frequency == 22500 ? 44100 : 22500; }, true},
        {"stereo", [](SfxSettings& s) { s.stereo = !s.stereo; }, true},
        {"16 bits", [](SfxSettings& s) { s.bits16 = !s.bits16; }, true},
    };
    // The changes pile up, because each round starts from the settings the last one left. After
    // the table the output runs at 44100 Hz in mono with 8 bits, and headphone and reverse are on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SfxSettings s = getSoundSettings();
        c.change(s);
        // Counter and generation are compared as differences, since the open() above and the
        // earlier rounds have already advanced both.
        const int before = flushes.calls;
        const int generation = getSoundGeneration();
        applySoundSettings(s);
        EXPECT_TRUE(isSoundOpen());
        EXPECT_EQ(getSoundSettings().headphone, s.headphone);
        EXPECT_EQ(getSoundSettings().reverse, s.reverse);
        EXPECT_EQ(getSoundSettings().frequency, s.frequency);
        // a reopen flushes on close and on open
        EXPECT_EQ(flushes.calls - before, c.reopens ? 2 : 0);
        // The hook advances the generation in each of the two flushes, and the output then adds
        // nothing of its own, so a reopen comes to 2 and not 4.
        EXPECT_EQ(getSoundGeneration() - generation, c.reopens ? 2 : 0);
    }
    EXPECT_EQ(getSoundOutputSpec().freq, getSoundSettings().frequency);
    EXPECT_EQ(getSoundOutputSpec().channels, getSoundSettings().stereo ? 2 : 1);

    SfxSettings off = getSoundSettings();
    off.enabled = false;
    applySoundSettings(off);
    EXPECT_FALSE(isSoundOpen());
    SfxSettings on = off;
    on.enabled = true;
    applySoundSettings(on);
    EXPECT_TRUE(isSoundOpen());
}

TEST_F(SoundOutput, EveryOpenAndCloseAdvancesTheGeneration)
{
    // With a hook that does not advance it, the output advances it itself, once.
    flushes.advance = false;
    // The generation carries on from test to test, so only its distance from this starting value
    // can be checked.
    int generation = getSoundGeneration();
    open();
    EXPECT_EQ(getSoundGeneration(), generation + 1);
    closeAudio();
    EXPECT_EQ(getSoundGeneration(), generation + 2);
    closeAudio();  // already closed: nothing
    EXPECT_EQ(getSoundGeneration(), generation + 2);
    EXPECT_EQ(flushes.calls, 2);

    // Without a hook.
    setSoundFlushHook(nullptr, nullptr);
    // Read again after the hook is gone, so that the step of one below belongs to the open without
    // a hook alone.
    generation = getSoundGeneration();
    open();
    EXPECT_EQ(getSoundGeneration(), generation + 1);
}

TEST_F(SoundOutput, ChangingTheHookClosesTheOutputFirst)
{
    open();
    FlushCounter other;
    const int before = flushes.calls;
    setSoundFlushHook(&FlushCounter::hook, &flushes);  // the same hook: nothing happens
    EXPECT_TRUE(isSoundOpen());
    setSoundFlushHook(&FlushCounter::hook, &other);
    EXPECT_FALSE(isSoundOpen());
    // Exactly one flush: setting the same hook again caused none, and the change to the other
    // counter closed the output through the old one.
    EXPECT_EQ(flushes.calls, before + 1);  // the old cache was flushed
    EXPECT_EQ(other.calls, 0);
    open();
    EXPECT_EQ(other.calls, 1);
    // The hook must go before the test returns, because other is a local variable. Left
    // registered, it would be called by the close in TearDown after its life had ended.
    setSoundFlushHook(nullptr, nullptr);
    EXPECT_FALSE(isSoundOpen());
    EXPECT_EQ(other.calls, 2);
}

TEST_F(SoundOutput, PlaysOnlyCurrentReferences)
{
    open();
    // Taken at 22500 Hz. The change to 44100 Hz below closes and opens the output, so this
    // reference falls two generations behind although its sample still exists.
    const SfxSampleRef old = ref(longSample());

    // reopened: the old reference is stale
    SfxSettings s = getSoundSettings();
    s.frequency = 44100;
    applySoundSettings(s);
    SfxSampleData* current = longSample();
    playSample(old, 100, 128, 10);
    EXPECT_TRUE(activeChannels().empty());
    // A refused reference does not start the output either: it is still paused, as after any open.
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);

    // Two more requests that take no channel, both with a current generation: one without a sample
    // and one with volume 0.
    playSample(ref(nullptr), 100, 128, 10);
    playSample(ref(current), 0, 128, 10);
    EXPECT_TRUE(activeChannels().empty());

    playSample(ref(current), 100, 128, 10);
    std::vector<SfxChannel> active = activeChannels();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].sample, current);
    EXPECT_EQ(active[0].volume, 100);
    EXPECT_EQ(active[0].priority, 10);

    // closing frees every channel; closed, nothing plays
    SfxSampleRef late = ref(current);
    closeAudio();
    EXPECT_TRUE(activeChannels().empty());
    // The close has advanced the generation. Bringing the reference up to date leaves the closed
    // output as the only reason for nothing to play.
    late.generation = getSoundGeneration();
    playSample(late, 100, 128, 10);
    EXPECT_TRUE(activeChannels().empty());
}

TEST_F(SoundOutput, HeadphoneAndReverseMoveThePan)
{
    struct Case {
        bool headphone, reverse;
        int pan, expected;
    };
    // Headphone narrows the range 0 to 255 to 38 to 217. Reverse mirrors the pan, so 55 becomes
    // 255 - 55 = 200. With both, the ends of the narrowed range change places: pan 0 gives 255 -
    // 38 = 217.
    const Case cases[] = {
        {false, false, 0, 0},    {false, false, 200, 200}, {true, false, 0, 38},  {true, false, 255, 217},
        {true, false, 128, 127}, {false, true, 0, 255},    {false, true, 255, 0}, {false, true, 55, 200},
        {true, true, 0, 217},    {true, true, 255, 38},
    };
    open();
    SfxSampleData* sample = longSample();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "headphone " << c.headphone << " reverse " << c.reverse << " pan " << c.pan);
        SfxSettings s = getSoundSettings();
        s.headphone = c.headphone;
        s.reverse = c.reverse;
        applySoundSettings(s);
        ASSERT_TRUE(isSoundOpen());
        SDL_LockAudio();
        // Without this the same sample, started again within three buffers, would merge with the
        // last round's channel. Pan 0 followed by pan 200, both at volume 100, would show (0 x 100
        // + 200 x 100) / 200 = 100 instead of 200.
        getSoundMixer().clear();
        SDL_UnlockAudio();
        playSample(ref(sample), 100, static_cast<uint8_t>(c.pan), 10);
        std::vector<SfxChannel> active = activeChannels();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active[0].pan, c.expected);
    }
}

TEST_F(SoundOutput, SettingsKeys)
{
    // Keys read over the current settings; an unusable value gets the current one stored back.
    userConfig.set("sound.frequency", 44100);
    // The odd capitals here and in SOUND.REVERSE below check that keys are found whatever their
    // case.
    userConfig.set("Sound.Stereo", "no");
    userConfig.set("sound.16bits", "no");
    userConfig.set("sound.enabled", "yes");
    userConfig.set("sound.headphone", "yes");
    userConfig.set("sound.reverse", "maybe");
    SfxSettings start;
    // The opposite of the default, so that a value kept after the unusable "maybe" is seen to come
    // from the current settings. Enabled starts as false for a similar reason: only the loaded key
    // can open the output.
    start.reverse = true;
    start.enabled = false;
    applySoundSettings(start);
    loadSoundSettings();
    const SfxSettings& s = getSoundSettings();
    EXPECT_EQ(s.frequency, 44100);
    EXPECT_FALSE(s.stereo);
    EXPECT_FALSE(s.bits16);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.headphone);
    EXPECT_TRUE(s.reverse);
    simple_string text;
    ASSERT_TRUE(userConfig.get("SOUND.REVERSE", text));
    EXPECT_STREQ(text.c_str(), "yes");
    // loading applies: the output is open with them
    EXPECT_TRUE(isSoundOpen());
    EXPECT_EQ(getSoundOutputSpec().freq, 44100);
    EXPECT_EQ(getSoundOutputSpec().channels, 1);

    SfxSettings changed = s;
    changed.frequency = 11025;
    changed.stereo = true;
    changed.headphone = false;
    applySoundSettings(changed);
    saveSoundSettings();
    // Frequency, stereo and headphone are the values changed just above; the other three still
    // come from the load.
    const std::pair<const char*, const char*> expected[] = {
        {"sound.frequency", "11025"}, {"sound.stereo", "yes"},   {"sound.16bits", "no"},
        {"sound.enabled", "yes"},     {"sound.headphone", "no"}, {"sound.reverse", "yes"},
    };
    for (auto [key, value] : expected) {
        // The same text object serves every key. Stopping at a missing key avoids comparing the
        // value left over from the one before.
        ASSERT_TRUE(userConfig.get(key, text)) << key;
        EXPECT_STREQ(text.c_str(), value) << key;
    }
}

// WAV samples are converted to the output's format and rate with one channel.
class WavSample : public SoundOutput {
   protected:
    std::unique_ptr<SfxSampleData> load(const WavWriter& wav, const char* name = "sample.wav")
    {
        // The conversion to the output's format happens in this constructor, so the output has to
        // be open already and at the rate the test wants.
        return std::make_unique<SfxSampleData>(soundtest::memoryStream(name, wav.getBytes()));
    }
};

TEST_F(WavSample, EightBitStereoIsConvertedToTheOutput)
{
    // left +64, right +32 (unsigned 8-bit): one channel at their mean, +48 in 16 bits.
    const uint32_t frames = 1103;
    WavWriter wav(11025, 2, 8);
    for (uint32_t i = 0; i < frames; ++i) {
        wav.add({128 + 64, 128 + 32});
    }
    struct Case {
        int frequency;
        bool bits16;
        int value;
    };
    const Case cases[] = {
        {22050, true, 48 * 256}, {22500, true, 48 * 256}, {11025, false, 48}, {44100, true, 48 * 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        SfxSettings s;
        s.frequency = c.frequency;
        s.bits16 = c.bits16;
        open(s);
        std::unique_ptr<SfxSampleData> sample = load(wav);
        const int b = c.bits16 ? 2 : 1;
        // For 22500 Hz this gives 1103 x 22500 / 11025, about 2251 values, while conversion to
        // 22050 Hz gives about 2206. The gap of 45 lies within the 3 percent allowed below, which
        // is about 67.
        const double expectedValues = double(frames) * c.frequency / 11025;
        const uint32_t values = sample->getLength() / b;
        // SDL's converter changes the rate by powers of two, so 22500 Hz comes out as 22050 Hz.
        EXPECT_NEAR(values, expectedValues, expectedValues * 0.03);
        EXPECT_EQ(sample->getLength() % b, 0u);
        std::vector<int> decoded =
            soundtest::decode(c.bits16 ? AUDIO_S16LSB : AUDIO_S8, sample->getData(), sample->getLength());
        // Wrong values are counted so that a bad conversion gives one failure and not thousands.
        int off = 0;
        for (int v : decoded) {
            off += v != c.value;
        }
        EXPECT_EQ(off, 0) << "first value " << (decoded.empty() ? 0 : decoded[0]);
    }
}

TEST_F(WavSample, SixteenBitMonoAtTheOutputRateIsCopied)
{
    open();
    // Rate, width and channel count equal those of the default output apart from its stereo, so
    // the values must come through exactly, both 16-bit extremes included.
    WavWriter wav(22500, 1, 16);
    wav.add({0, 1, -1, 32767, -32768, 1234});
    std::unique_ptr<SfxSampleData> sample = load(wav);
    EXPECT_EQ(soundtest::decode(AUDIO_S16LSB, sample->getData(), sample->getLength()),
              (std::vector<int>{0, 1, -1, 32767, -32768, 1234}));
}

TEST_F(WavSample, BadFilesAreFormatErrorsNamingTheStream)
{
    // With the output open, the errors below must come from reading the file. A closed output
    // gives the different message tested in NoConversionWhileClosed.
    open();
    WavWriter good(11025, 1, 8);
    for (int i = 0; i < 100; ++i) {
        good.add(100 + i);
    }
    const std::vector<uint8_t> bytes = good.getBytes();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The good file has its data length at bytes 40 to 43 and its 100 data bytes from byte 44.
    // Cutting at 20 ends inside the header, and cutting at 60 leaves 16 of the 100 data bytes.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a wav", std::vector<uint8_t>(64, 'x')},
        {"header only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20)},
        {"data cut short", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60)},
    };
    {
        // a data chunk announcing far more than there is
        std::vector<uint8_t> huge = bytes;
        // WAV numbers are little-endian, so these four bytes announce 0x7FFFFFFF bytes of data,
        // the greatest positive 32-bit length.
        huge[40] = huge[41] = huge[42] = 0xFF;
        huge[43] = 0x7F;
        cases.push_back({"data length beyond the file", huge});
        // an unknown encoding
        std::vector<uint8_t> coded = bytes;
        coded[20] = 0x55;
        cases.push_back({"unknown encoding", coded});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SfxSampleData sample(soundtest::memoryStream("bad.wav", c.bytes));
            ADD_FAILURE() << "loaded";
        } catch (FileFormatException& e) {
            // rfind with position 0 can match only at the start, so this checks the prefix and
            // leaves the cause that follows it open.
            EXPECT_EQ(std::string(e.what()).rfind("Unable to load sample `bad.wav': ", 0), 0u) << e.what();
        }
    }
}

TEST_F(WavSample, NoConversionWhileClosed)
{
    WavWriter wav(22500, 1, 16);
    wav.add({1, 2, 3});
    // The WAV would suit the default output as it stands, and it is refused all the same. SetUp
    // leaves the output closed, and the test means nothing otherwise.
    ASSERT_FALSE(isSoundOpen());
    try {
        SfxSampleData sample(soundtest::memoryStream("quiet.wav", wav.getBytes()));
        ADD_FAILURE() << "converted";
    } catch (FileFormatException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Unable to convert sample `quiet.wav': ", 0), 0u) << e.what();
    }
}

}  // namespace
