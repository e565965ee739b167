// Tests of the sounds of velmor's resource set that the build synthesises: each loads through a
// resource manager on the resource folder while the (dummy) output is open, and is not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "arch/posix/diskdir.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"
#include "sound/mixer.h"
#include "sound/settings.h"

namespace {

const std::string RESOURCE_DIR = VELMOR_RESOURCE_DIR;

class ResourceSounds : public ::testing::Test {
   protected:
    void SetUp() override
    {
        m_manager = new ResManager();
        m_manager->addProvider(new ResDirectory(openDirectoryPath(simple_string(RESOURCE_DIR.c_str()))));
        m_manager->connectSoundOutput();
        applySoundSettings(SfxSettings());
        ASSERT_TRUE(isSoundOpen());
    }
    void TearDown() override
    {
        // Closing flushes the manager's samples while nothing is mixed.
        closeAudio();
        delete m_manager;
    }

    // True when some byte of the sample differs from the output's silence.
    static bool isAudible(const SfxSampleData& s)
    {
        const SDL_AudioSpec& spec = getSoundOutputSpec();
        const bool is16 = (spec.format & 0xFF) == 16;
        int loudest = 0;
        for (uint32_t i = 0; i + (is16 ? 1 : 0) < s.getLength(); i += is16 ? 2 : 1) {
            const uint8_t* p = s.getData() + i;
            const int v =
                is16 ? std::abs(int(int16_t(p[0] | p[1] << 8))) : std::abs(int(p[0]) - int(spec.silence));
            loudest = std::max(loudest, v);
        }
        return loudest > (is16 ? 3000 : 12);
    }

    ResManager* m_manager = nullptr;
};

}  // namespace

TEST_F(ResourceSounds, EachLoadsAndIsNotSilent)
{
    for (const char* name : {"vcr.beam", "vcr.tlaun", "vcr.flaun", "vcr.bang", "vcr.bangf", "vcr.thit"}) {
        SCOPED_TRACE(name);
        SfxSampleRef ref = m_manager->getSound(ResId(name));
        ASSERT_TRUE(ref.sample != nullptr);
        EXPECT_EQ(ref.generation, getSoundGeneration());
        EXPECT_GT(ref.sample->getLength(), 0u);
        EXPECT_TRUE(isAudible(*ref.sample));
    }
}

TEST_F(ResourceSounds, LongAndShortExplosions)
{
    SfxSampleRef bang = m_manager->getSound(ResId("vcr.bang"));
    SfxSampleRef bangf = m_manager->getSound(ResId("vcr.bangf"));
    SfxSampleRef click = m_manager->getSound(ResId("vcr.thit"));
    ASSERT_TRUE(bang.sample != nullptr && bangf.sample != nullptr && click.sample != nullptr);
    EXPECT_GT(bang.sample->getLength(), 2 * bangf.sample->getLength());
    EXPECT_GT(bangf.sample->getLength(), 2 * click.sample->getLength());
}

TEST_F(ResourceSounds, NumberedNamesFallBackToOurs)
{
    SfxSampleRef ours = m_manager->getSound(ResId("vcr.beam"));
    ASSERT_TRUE(ours.sample != nullptr);
    EXPECT_EQ(m_manager->getSound(ResId("vcr.beam", 4)).sample, ours.sample);
    EXPECT_EQ(m_manager->getSound(ResId("vcr.tlaun", 7)).sample,
              m_manager->getSound(ResId("vcr.tlaun")).sample);
}
