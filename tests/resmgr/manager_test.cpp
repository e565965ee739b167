// Tests of the resource manager with call-counting fake providers.
#include "resmgr/manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/animation.h"
#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "resmgr/simpleprovider.h"
#include "sound/mixer.h"
#include "tests/resmgr/res_helpers.h"
#include "util/random.h"

namespace {

// Runs ResManager against fake providers and checks which item comes back, from whom, and how
// often the providers were asked. A lookup goes to the attached providers, which add what they
// hold to the manager, and the recorded calls then show whether the next lookup came from the
// cache. Pictures, sounds and animations go through that cache; fonts are asked for anew. The
// random state, the audio output and this counter are shared by the tests, so each test sets the
// ones it depends on before it checks them. The counter rises with every FakeProvider destroyed,
// including those on the stack.
int destroyedProviders = 0;

// The tests compare pictures by pointer, so the width serves only as a label.
Ptr<GfxPixmap> picture(int width)
{
    return new GfxPixmap(width, 1, 8, 0, 0, 0, 0);
}

// The least a GfxFont needs to be created; the tests look at which font object comes back and do
// not draw with it.
class FakeFont : public GfxFont {
   public:
    void outText(GfxCanvas&, const GfxContext&, int, int, const simple_string&) override {}
    int getTextWidth(const simple_string&) override { return 0; }
    int getTextHeight(const simple_string&) override { return 0; }
};

// Delivers what its tables say, by id text, and records every call as "kind text".
class FakeProvider : public ResSimpleProvider {
   public:
    // Counts deletions by a manager as well as ordinary ends of scope, so a test has to reset the
    // counter just before the part it measures.
    ~FakeProvider() override { ++destroyedProviders; }

    void loadPixmap(ResManager& manager, ResId id) override
    {
        const std::string key = record("pixmap", id);
        // An id missing from the table gets an empty list from operator[], so the loop adds
        // nothing, and that is how a miss looks to the manager.
        for (const Ptr<GfxPixmap>& p : pixmaps[key]) {
            manager.addPixmap(id, p);
        }
        // Throwing after the loop leaves a partial delivery behind, which the manager then has to
        // take back.
        throwIfAsked(key);
    }
    void loadSound(ResManager& manager, ResId id) override
    {
        const std::string key = record("sound", id);
        for (const std::string& bytes : sounds[key]) {
            manager.addSound(id, new SfxSampleData(bytes.data(), uint32_t(bytes.size())));
        }
        throwIfAsked(key);
    }
    void loadAnimation(ResManager& manager, ResId id) override
    {
        const std::string key = record("animation", id);
        for (const Ptr<GfxAnimation>& a : animations[key]) {
            manager.addAnimation(id, a);
        }
        throwIfAsked(key);
    }
    Ptr<GfxFont> getFont(ResId id) override
    {
        const std::string key = record("font", id);
        // A font is delivered by being returned, so here the exception takes the place of the
        // result and does not follow it.
        throwIfAsked(key);
        // An id without an entry yields a null pointer, which tells the manager to go on to the
        // next provider.
        return fonts[key];
    }

    // Several pictures under one id are alternatives, and their order here is the order in which
    // they are added.
    std::map<std::string, std::vector<Ptr<GfxPixmap>>> pixmaps;
    std::map<std::string, std::vector<std::string>> sounds;
    std::map<std::string, std::vector<Ptr<GfxAnimation>>> animations;
    std::map<std::string, Ptr<GfxFont>> fonts;
    // Ids whose lookup throws after delivering.
    std::set<std::string> damaged;
    std::vector<std::string> calls;

   private:
    // Turns the id into the key the tables use and logs the call on the way. A first number of 0
    // does not show in the text: ("ship", 15) gives "ship15", ("vcr.ftr", 3, 2) gives "vcr.ftr3_2"
    // and ("ship", 0, 5) gives "ship_5".
    std::string record(const char* kind, ResId id)
    {
        const std::string key = id.toString().c_str();
        calls.push_back(std::string(kind) + " " + key);
        return key;
    }
    void throwIfAsked(const std::string& key)
    {
        // The key carries no kind, so a damaged "boom" fails as a picture, a sound and an
        // animation alike.
        if (damaged.count(key) != 0) {
            throw FileFormatException("damaged picture");
        }
    }
};

using Calls = std::vector<std::string>;

TEST(ResManager, AlternativesOfSeveralProvidersAreChosenByTheRandomGenerator)
{
    ResManager manager;
    FakeProvider older, newer;
    Ptr<GfxPixmap> a = picture(1), b = picture(2), c = picture(3);
    older.pixmaps["ship15"] = {a};
    newer.pixmaps["ship15"] = {b, c};
    manager.attachProvider(&older);
    manager.attachProvider(&newer);

    // Alternatives accumulate newest provider first, each provider's in its order.
    const GfxPixmap* const inOrder[] = {b.ptr(), c.ptr(), a.ptr()};
    for (uint32_t state : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        // The same state is set before the expected list and again before the lookups. The two
        // lists agree only if a lookup draws from the generator as randomNumber(3) does, once per
        // call; an extra draw would shift everything after it.
        setRandomState(state);
        std::vector<const GfxPixmap*> expected;
        for (int i = 0; i < 30; ++i) {
            expected.push_back(inOrder[randomNumber(3)]);
        }
        setRandomState(state);
        std::vector<const GfxPixmap*> got;
        for (int i = 0; i < 30; ++i) {
            got.push_back(manager.getPixmap(ResId("ship", 15)).ptr());
        }
        EXPECT_EQ(got, expected) << "random state " << state;
        // Guards against a list that matches but leaves an alternative out: 30 draws from each
        // state must reach all three pictures.
        EXPECT_EQ(std::set<const GfxPixmap*>(got.begin(), got.end()).size(), 3u) << "random state " << state;
    }
    // There were 4 x 30 = 120 lookups, yet each provider was asked once, so the choice is made
    // among cached alternatives.
    EXPECT_EQ(older.calls, Calls{"pixmap ship15"});
    EXPECT_EQ(newer.calls, Calls{"pixmap ship15"});
    manager.detachProvider(&older);
    manager.detachProvider(&newer);
}

TEST(ResManager, NumberedNamesFallBackToTheirParentsAndStayCached)
{
    ResManager manager;
    FakeProvider p;
    Ptr<GfxPixmap> general = picture(1), specific = picture(2), fighter = picture(3);
    p.pixmaps["ship"] = {general};
    p.pixmaps["ship7"] = {specific};
    p.pixmaps["vcr.ftr"] = {fighter};
    manager.attachProvider(&p);

    EXPECT_EQ(manager.getPixmap(ResId("ship", 15)).ptr(), general.ptr());
    // The numbered id is tried first, and its parent is asked only after that came back empty.
    EXPECT_EQ(p.calls, (Calls{"pixmap ship15", "pixmap ship"}));
    EXPECT_EQ(manager.getPixmap(ResId("ship", 15)).ptr(), general.ptr());
    EXPECT_EQ(manager.getPixmap(ResId("ship")).ptr(), general.ptr());
    EXPECT_EQ(p.calls.size(), 2u) << "the fallback is cached for both ids";

    // A specific picture is found before the general one.
    EXPECT_EQ(manager.getPixmap(ResId("ship", 7)).ptr(), specific.ptr());
    // This id reads "ship_5". Its parent "ship" is already cached, so only one call is added to
    // the list.
    EXPECT_EQ(manager.getPixmap(ResId("ship", 0, 5)).ptr(), general.ptr());
    EXPECT_EQ(p.calls, (Calls{"pixmap ship15", "pixmap ship", "pixmap ship7", "pixmap ship_5"}));

    // Two numbers fall back one at a time, and every id on the way is cached.
    p.calls.clear();
    EXPECT_EQ(manager.getPixmap(ResId("vcr.ftr", 3, 2)).ptr(), fighter.ptr());
    EXPECT_EQ(p.calls, (Calls{"pixmap vcr.ftr3_2", "pixmap vcr.ftr3", "pixmap vcr.ftr"}));
    EXPECT_EQ(manager.getPixmap(ResId("vcr.ftr", 3)).ptr(), fighter.ptr());
    EXPECT_EQ(manager.getPixmap(ResId("vcr.ftr", 3, 2)).ptr(), fighter.ptr());
    EXPECT_EQ(p.calls.size(), 3u);

    // Flushing releases the shared nodes once each and asks again.
    manager.flushPixmaps();
    EXPECT_EQ(manager.getPixmap(ResId("vcr.ftr", 3)).ptr(), fighter.ptr());
    // The flush dropped all three cached ids, so this lookup asks for "vcr.ftr3" and then
    // "vcr.ftr" again: 3 + 2 = 5.
    EXPECT_EQ(p.calls.size(), 5u);
    manager.detachProvider(&p);
}

TEST(ResManager, MissesStayCachedUntilAFlush)
{
    ResManager manager;
    FakeProvider p;
    manager.attachProvider(&p);

    EXPECT_EQ(manager.getPixmap(ResId("nothing")).ptr(), nullptr);
    EXPECT_EQ(manager.getPixmap(ResId("nothing")).ptr(), nullptr);
    EXPECT_EQ(manager.getPixmap(ResId("ship", 4)).ptr(), nullptr);
    EXPECT_EQ(manager.getPixmap(ResId("ship", 4)).ptr(), nullptr);
    EXPECT_EQ(manager.getAnimation(ResId("boom")).ptr(), nullptr);
    EXPECT_EQ(manager.getAnimation(ResId("boom")).ptr(), nullptr);
    // Six lookups lead to four calls. The miss for "ship4" is stored together with the miss of its
    // parent "ship", so the repeated lookup asks for neither.
    EXPECT_EQ(p.calls, (Calls{"pixmap nothing", "pixmap ship4", "pixmap ship", "animation boom"}));

    Ptr<GfxPixmap> now = picture(5);
    p.pixmaps["nothing"] = {now};
    // The provider has the picture by now, but the stored miss still answers until the flush.
    EXPECT_EQ(manager.getPixmap(ResId("nothing")).ptr(), nullptr);
    manager.flushPixmaps();
    EXPECT_EQ(manager.getPixmap(ResId("nothing")).ptr(), now.ptr());
    // The four calls from before plus one: the id itself delivers, so no parent is asked.
    EXPECT_EQ(p.calls.size(), 5u);
    manager.detachProvider(&p);
}

TEST(ResManager, AddedItemsAnswerWithoutAskingAndNullIsIgnored)
{
    ResManager manager;
    FakeProvider p;
    manager.attachProvider(&p);

    // What the playback builds itself is stored once and found later.
    Ptr<GfxAnimation> built = new GfxAnimation();
    manager.addAnimation(ResId("explosion", 2), built);
    EXPECT_EQ(manager.getAnimation(ResId("explosion", 2)).ptr(), built.ptr());

    // A missing animation is cached as missing; adding one afterwards makes it known.
    EXPECT_EQ(manager.getAnimation(ResId("explosion", 3)).ptr(), nullptr);
    manager.addAnimation(ResId("explosion", 3), built);
    EXPECT_EQ(manager.getAnimation(ResId("explosion", 3)).ptr(), built.ptr());

    // Adding null must not make the id known as missing. The lookups below still reach the
    // provider, which the recorded "pixmap ship9" and "animation explosion4" prove.
    manager.addPixmap(ResId("ship", 9), Ptr<GfxPixmap>());
    manager.addAnimation(ResId("explosion", 4), Ptr<GfxAnimation>());
    manager.addSound(ResId("boom"), nullptr);
    EXPECT_EQ(manager.getPixmap(ResId("ship", 9)).ptr(), nullptr);
    EXPECT_EQ(manager.getAnimation(ResId("explosion", 4)).ptr(), nullptr);
    // "explosion2" does not appear because it was added before it was looked up. "explosion4" is
    // asked for without its parent, since the lookup of "explosion3" had already stored
    // "explosion" as missing.
    EXPECT_EQ(p.calls, (Calls{"animation explosion3", "animation explosion", "pixmap ship9", "pixmap ship",
                              "animation explosion4"}));
    manager.detachProvider(&p);
}

TEST(ResManager, ThrowingProviderIsLoggedAndCountsAsNothingDelivered)
{
    ResManager manager;
    FakeProvider good, bad;
    Ptr<GfxPixmap> fine = picture(1), partial = picture(2), general = picture(3);
    good.pixmaps["ship15"] = {fine};
    bad.pixmaps["ship15"] = {partial};
    // Damage applies by id, so "base2" fails in this provider while the parent "base" can still be
    // delivered by the other one.
    bad.damaged = {"ship15", "base2"};
    bad.pixmaps["base2"] = {partial};
    good.pixmaps["base"] = {general};
    manager.attachProvider(&good);
    manager.attachProvider(&bad);

    // Only lines written while the watch lives are recorded, so it has to exist before the first
    // failing lookup.
    restest::ConsoleWatch watch;
    // A partial picture left in the list would be one of two alternatives and could turn up for
    // some states; trying ten of them makes that show.
    for (uint32_t state = 0; state < 10; ++state) {
        setRandomState(state);
        EXPECT_EQ(manager.getPixmap(ResId("ship", 15)).ptr(), fine.ptr()) << "random state " << state;
    }
    // The only provider of a numbered name failing: the parent stands in.
    EXPECT_EQ(manager.getPixmap(ResId("base", 2)).ptr(), general.ptr());
    // Ten lookups of "ship15" leave a single line, because the result is cached and the failing
    // provider is not asked again.
    EXPECT_EQ(watch.lines(),
              (std::vector<std::string>{"2:ship15: damaged picture", "2:base2: damaged picture"}));

    // The same for sounds and animations.
    bad.damaged.insert("boom");
    bad.animations["boom"] = {new GfxAnimation()};
    // The animation was added before the exception, so a null result means that it was taken back.
    EXPECT_EQ(manager.getAnimation(ResId("boom")).ptr(), nullptr);
    EXPECT_TRUE(watch.has(2, "boom: damaged picture"));

    // Fonts pass their errors on.
    bad.damaged.insert("font1");
    // The failing provider was attached last and is asked first, so its exception ends the lookup.
    EXPECT_THROW(manager.getFont(ResId("font", 1)), FileFormatException);
    manager.detachProvider(&good);
    manager.detachProvider(&bad);
}

TEST(ResManager, FontsAreAskedEveryTimeInListOrder)
{
    ResManager manager;
    FakeProvider older, newer;
    Ptr<GfxFont> oldFont = new FakeFont(), newFont = new FakeFont();
    older.fonts["font1"] = oldFont;
    manager.attachProvider(&older);
    manager.attachProvider(&newer);

    EXPECT_EQ(manager.getFont(ResId("font", 1)).ptr(), oldFont.ptr());
    EXPECT_EQ(manager.getFont(ResId("font", 1)).ptr(), oldFont.ptr());
    // Neither the null from the newer provider nor the font from the older one is remembered: both
    // are asked on each of the two lookups.
    EXPECT_EQ(newer.calls, (Calls{"font font1", "font font1"}));
    EXPECT_EQ(older.calls, (Calls{"font font1", "font font1"}));

    newer.fonts["font1"] = newFont;
    EXPECT_EQ(manager.getFont(ResId("font", 1)).ptr(), newFont.ptr());
    // The count stays at 2 because the newer provider now has the font and the search stops there.
    EXPECT_EQ(older.calls.size(), 2u);
    // No fallback for fonts.
    EXPECT_EQ(manager.getFont(ResId("font", 9)).ptr(), nullptr);
    manager.detachProvider(&older);
    manager.detachProvider(&newer);
}

TEST(ResManager, SoundsAreNullWhileClosedAndCarryTheGeneration)
{
    // The output is global, so it is closed here whatever an earlier test left behind.
    closeAudio();
    ASSERT_FALSE(isSoundOpen());
    ResManager manager;
    FakeProvider p;
    p.sounds["boom"] = {"abcd"};
    manager.attachProvider(&p);

    SfxSampleRef closed = manager.getSound(ResId("boom"));
    EXPECT_EQ(closed.sample, nullptr);
    EXPECT_EQ(closed.generation, getSoundGeneration());
    // With the output closed the manager returns the null sample without asking the provider.
    EXPECT_TRUE(p.calls.empty());

    manager.flushSounds();
    // A flush raises the generation by one even while the output is closed, so references handed
    // out earlier can be told from new ones.
    EXPECT_EQ(getSoundGeneration(), closed.generation + 1);
    EXPECT_EQ(manager.getSound(ResId("boom")).generation, closed.generation + 1);
    manager.detachProvider(&p);
}

TEST(ResManager, SoundsAreLookedUpWhileOpenAndGoStaleWhenClosed)
{
    openAudio();
    if (!isSoundOpen()) {
        GTEST_SKIP() << "no audio output on this machine";
    }
    ResManager manager;
    FakeProvider p;
    p.sounds["boom"] = {"abcd"};
    manager.attachProvider(&p);

    SfxSampleRef ref = manager.getSound(ResId("boom", 3));
    ASSERT_NE(ref.sample, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ref.sample->getData()), ref.sample->getLength()),
              "abcd");
    EXPECT_EQ(ref.generation, getSoundGeneration());
    // The same sample pointer comes back, so the sound was cached and not loaded a second time.
    EXPECT_EQ(manager.getSound(ResId("boom", 3)).sample, ref.sample);
    EXPECT_EQ(p.calls, (Calls{"sound boom3", "sound boom"}));

    closeAudio();
    // The generation moves on although this test did not connect its manager to the output. A
    // reference with a lower number is stale, and its sample must not be used any more.
    EXPECT_LT(ref.generation, getSoundGeneration());
    manager.detachProvider(&p);
}

TEST(ResManager, ConnectedManagerClosesTheOutputBeforeItsSamplesGo)
{
    {
        ResManager manager;
        // Created with new because addProvider() hands ownership to the manager, which deletes it
        // at its end.
        FakeProvider* p = new FakeProvider();
        p->sounds["boom"] = {"abcd"};
        manager.addProvider(p);
        manager.connectSoundOutput();
        openAudio();
        if (!isSoundOpen()) {
            // Connecting the local manager displaced the global one, so the global one is
            // connected again before the test leaves early.
            resource_manager.connectSoundOutput();
            GTEST_SKIP() << "no audio output on this machine";
        }
        SfxSampleRef ref = manager.getSound(ResId("boom"));
        ASSERT_NE(ref.sample, nullptr);
        // A sample has been started when the output closes, so the flush meets one that was really
        // in use.
        playSample(ref, 100, 128, 10);

        // Opening and closing flush the connected manager's cache.
        closeAudio();
        openAudio();
        // Closing and opening empty the cache but load nothing themselves; the second call comes
        // with the next lookup.
        EXPECT_EQ(p->calls, Calls{"sound boom"});
        EXPECT_NE(manager.getSound(ResId("boom")).sample, nullptr);
        EXPECT_EQ(p->calls, (Calls{"sound boom", "sound boom"}));
    }
    // The block ended with the output open, so only the end of its manager can have closed it.
    EXPECT_FALSE(isSoundOpen());

    // A manager that was connected before another one leaves the other connected.
    {
        ResManager earlier;
        earlier.connectSoundOutput();
        // Connecting the global manager last also restores the connection for tests that run
        // later.
        resource_manager.connectSoundOutput();
    }
    openAudio();
    EXPECT_EQ(isSoundOpen(), true);
    closeAudio();
}

TEST(ResManager, ProvidersAreAttachedNewestFirstAndOwnedOnesDeleted)
{
    FakeProvider* kept = new FakeProvider();
    destroyedProviders = 0;
    {
        ResManager first;
        first.attachProvider(kept);
        EXPECT_EQ(kept->getManager(), &first);
        {
            ResManager manager;
            FakeProvider* owned1 = new FakeProvider();
            FakeProvider* owned2 = new FakeProvider();
            manager.addProvider(owned1);
            manager.attachProvider(kept);
            manager.addProvider(owned2);
            // Attaching to a second manager took the provider out of the first one's list, so it
            // belongs to one manager at a time.
            EXPECT_TRUE(first.getProviders().empty());
            EXPECT_EQ(manager.getProviders(), (std::vector<ResProvider*>{owned2, kept, owned1}));
            EXPECT_EQ(kept->getManager(), &manager);

            // A provider that goes away leaves the list.
            FakeProvider* temporary = new FakeProvider();
            manager.attachProvider(temporary);
            // Deleted without being detached first: the provider has to remove itself, or the list
            // would keep a dangling pointer.
            delete temporary;
            EXPECT_EQ(manager.getProviders().size(), 3u);
            // The deletion of the temporary provider was counted too, so the count starts afresh
            // for the end of the manager.
            destroyedProviders = 0;

            manager.detachProvider(kept);
            // Detaching a provider that is no longer in the list has no effect.
            manager.detachProvider(kept);
            EXPECT_EQ(kept->getManager(), nullptr);
            // Attached once more so that the manager ends with both kinds in its list: the two
            // owned providers are deleted, while this one survives with its manager pointer
            // cleared.
            manager.attachProvider(kept);
        }
        EXPECT_EQ(destroyedProviders, 2);
        EXPECT_EQ(kept->getManager(), nullptr);
    }
    delete kept;
}

}  // namespace
