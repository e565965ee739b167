// The resource manager: looks resources up by id in its providers and caches what they deliver.
#pragma once

#include <map>
#include <vector>

#include "gfx/animation.h"
#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "ormund/holder.h"
#include "ormund/ptr.h"
#include "resmgr/resid.h"
#include "sound/sample.h"

class ResProvider;

// Asks its providers, newest first, for pictures, sounds and animations and caches the result
// per id until a flush, misses included. A numbered id that nobody provides falls back to the id
// with one number fewer. Where several alternatives were delivered, each lookup picks one at
// random. Main thread only.
class ResManager {
   public:
    struct PixmapNode;
    struct SoundNode;
    struct AnimationNode;

    ResManager();
    // Flushes the caches, detaches every provider and deletes the owned ones. The process-wide
    // manager first disconnects from the sound output, which closes it before its samples go.
    ~ResManager();

    ResManager(const ResManager&) = delete;
    ResManager& operator=(const ResManager&) = delete;

    // Moves the provider from whatever manager it is attached to to the front of this one's list.
    void attachProvider(ResProvider* provider);
    // As attachProvider, and the manager owns the provider from now on.
    void addProvider(ResProvider* provider);
    // Removes the provider from the list, if it is in it.
    void detachProvider(ResProvider* provider);

    // Add one more alternative for the id (what providers call when asked); null is ignored.
    // The manager owns the sample.
    void addPixmap(ResId id, const Ptr<GfxPixmap>& pixmap);
    void addSound(ResId id, SfxSampleData* sample);
    void addAnimation(ResId id, const Ptr<GfxAnimation>& animation);

    // Null when nothing is found.
    Ptr<GfxPixmap> getPixmap(ResId id);
    Ptr<GfxAnimation> getAnimation(ResId id);
    // A null sample while the sound output is closed (providers are not asked); always the
    // current sound generation.
    SfxSampleRef getSound(ResId id);
    // The first font a provider gives, in list order; not cached. A damaged font throws.
    Ptr<GfxFont> getFont(ResId id);

    // Empty a cache, so that every id is looked up afresh.
    void flushPixmaps();
    // Frees the samples: only while nothing is mixed. Then the sound generation moves on, so
    // older references are ignored when played.
    void flushSounds();

    // Makes this manager's sound cache the one the sound output flushes when it opens and closes
    // (the process-wide manager does this when the program starts).
    void connectSoundOutput();

    // The providers, newest first.
    const std::vector<ResProvider*>& getProviders() const { return m_providers; }

   private:
    template <class Node>
    using Cache = std::map<ResId, Node*>;

    template <class Node, class Load>
    Node* findNode(Cache<Node>& cache, ResId id, Load load);
    template <class Node>
    static void releaseNode(Node* node);
    template <class Node>
    static void flushCache(Cache<Node>& cache);
    template <class Node>
    static Node*& nodeFor(Cache<Node>& cache, ResId id);
    template <class Node>
    static int chooseAlternative(const Node* node);

    static void flushSoundHook(void* context);

    Cache<PixmapNode> m_pixmaps;
    Cache<SoundNode> m_sounds;
    Cache<AnimationNode> m_animations;
    std::vector<ResProvider*> m_providers;
    ObjectHolder m_ownedProviders;
    bool m_soundOutputConnected;
};

// The process-wide resource manager.
extern ResManager resource_manager;
