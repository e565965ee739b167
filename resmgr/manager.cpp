// The resource manager: looks resources up by id in its providers and caches what they deliver.
#include "resmgr/manager.h"

#include <exception>
#include <memory>

#include "gfx/animation.h"
#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "ormund/assert.h"
#include "resmgr/provider.h"
#include "sound/mixer.h"
#include "util/console.h"
#include "util/random.h"

// A node is shared by every cache entry that fell back to it; refs counts those entries.
struct ResManager::PixmapNode {
    int refs = 0;
    std::vector<Ptr<GfxPixmap>> items;
};

struct ResManager::SoundNode {
    int refs = 0;
    std::vector<std::unique_ptr<SfxSampleData>> items;
};

struct ResManager::AnimationNode {
    int refs = 0;
    std::vector<Ptr<GfxAnimation>> items;
};

ResManager resource_manager;

namespace {

// The manager whose sound cache the output flushes, if any.
ResManager* sound_output_manager = nullptr;

// The process-wide manager's sound cache is the one the sound output flushes.
struct SoundOutputConnection {
    SoundOutputConnection() { resource_manager.connectSoundOutput(); }
} sound_output_connection;

}  // namespace

ResManager::ResManager() : m_soundOutputConnected(false) {}

ResManager::~ResManager()
{
    // The output may still be mixing samples of this cache: disconnecting closes it first.
    if (m_soundOutputConnected) {
        setSoundFlushHook(nullptr, nullptr);
        m_soundOutputConnected = false;
        sound_output_manager = nullptr;
    }
    flushPixmaps();
    flushSounds();
    flushCache(m_animations);
    while (!m_providers.empty()) {
        if (m_providers.front()->m_manager != this) {
            assertionFailed("provider_list.front()->manager == this", "resmgr/resmgr", __LINE__);
        }
        detachProvider(m_providers.front());
    }
}

void ResManager::attachProvider(ResProvider* provider)
{
    if (provider->m_manager != nullptr) {
        provider->m_manager->detachProvider(provider);
    }
    m_providers.insert(m_providers.begin(), provider);
    provider->m_manager = this;
}

void ResManager::addProvider(ResProvider* provider)
{
    m_ownedProviders.add(provider);
    attachProvider(provider);
}

void ResManager::detachProvider(ResProvider* provider)
{
    for (auto it = m_providers.begin(); it != m_providers.end(); ++it) {
        if (*it == provider) {
            m_providers.erase(it);
            provider->m_manager = nullptr;
            return;
        }
    }
}

template <class Node>
Node*& ResManager::nodeFor(Cache<Node>& cache, ResId id)
{
    Node*& node = cache[id];
    if (node == nullptr) {
        node = new Node;
        node->refs = 1;
    }
    return node;
}

void ResManager::addPixmap(ResId id, const Ptr<GfxPixmap>& pixmap)
{
    if (pixmap.ptr() != nullptr) {
        nodeFor(m_pixmaps, id)->items.push_back(pixmap);
    }
}

void ResManager::addSound(ResId id, SfxSampleData* sample)
{
    if (sample != nullptr) {
        std::unique_ptr<SfxSampleData> owned(sample);
        nodeFor(m_sounds, id)->items.push_back(std::move(owned));
    }
}

void ResManager::addAnimation(ResId id, const Ptr<GfxAnimation>& animation)
{
    if (animation.ptr() != nullptr) {
        nodeFor(m_animations, id)->items.push_back(animation);
    }
}

template <class Node, class Load>
Node* ResManager::findNode(Cache<Node>& cache, ResId id, Load load)
{
    // A miss stays cached as a null entry until the next flush.
    auto found = cache.find(id);
    if (found != cache.end()) {
        return found->second;
    }
    Node*& entry = cache[id];  // references into a map stay valid while it grows
    entry = nullptr;

    // By index: a provider may attach or detach others while it loads.
    for (size_t i = 0; i < m_providers.size(); ++i) {
        Node* before = entry;
        const size_t count = before != nullptr ? before->items.size() : 0;
        try {
            load(*m_providers[i], id);
        } catch (std::exception& e) {
            // A damaged resource of one provider is reported and counts as nothing delivered, so
            // that it cannot end whatever asked for it.
            console().write(Console::Warning, simple_string(id.toString() + ": " + e.what()));
            if (entry != before) {
                releaseNode(entry);
                entry = before;
            } else if (entry != nullptr && entry->items.size() > count) {
                entry->items.erase(entry->items.begin() + count, entry->items.end());
            }
        }
    }
    if (entry != nullptr || id.getNumberCount() == 0) {
        return entry;
    }

    Node* parent = findNode(cache, id.toParent(), load);
    if (parent != nullptr && entry == nullptr) {
        entry = parent;
        ++parent->refs;
    }
    return entry;
}

template <class Node>
void ResManager::releaseNode(Node* node)
{
    if (node != nullptr && --node->refs == 0) {
        delete node;
    }
}

template <class Node>
void ResManager::flushCache(Cache<Node>& cache)
{
    for (auto& entry : cache) {
        releaseNode(entry.second);
    }
    cache.clear();
}

template <class Node>
int ResManager::chooseAlternative(const Node* node)
{
    if (node == nullptr || node->items.empty()) {
        return -1;
    }
    if (node->items.size() == 1) {
        return 0;
    }
    return randomNumber(uint32_t(node->items.size()));
}

Ptr<GfxPixmap> ResManager::getPixmap(ResId id)
{
    PixmapNode* node = findNode(m_pixmaps, id, [this](ResProvider& p, ResId i) { p.loadPixmap(*this, i); });
    const int index = chooseAlternative(node);
    return index < 0 ? Ptr<GfxPixmap>() : node->items[index];
}

Ptr<GfxAnimation> ResManager::getAnimation(ResId id)
{
    AnimationNode* node =
        findNode(m_animations, id, [this](ResProvider& p, ResId i) { p.loadAnimation(*this, i); });
    const int index = chooseAlternative(node);
    return index < 0 ? Ptr<GfxAnimation>() : node->items[index];
}

SfxSampleRef ResManager::getSound(ResId id)
{
    SfxSampleRef ref;
    if (isSoundOpen()) {
        SoundNode* node = findNode(m_sounds, id, [this](ResProvider& p, ResId i) { p.loadSound(*this, i); });
        const int index = chooseAlternative(node);
        if (index >= 0) {
            ref.sample = node->items[index].get();
        }
    }
    ref.generation = getSoundGeneration();
    return ref;
}

Ptr<GfxFont> ResManager::getFont(ResId id)
{
    for (size_t i = 0; i < m_providers.size(); ++i) {
        Ptr<GfxFont> font = m_providers[i]->getFont(id);
        if (font.ptr() != nullptr) {
            return font;
        }
    }
    return Ptr<GfxFont>();
}

void ResManager::flushPixmaps()
{
    flushCache(m_pixmaps);
}

void ResManager::flushSounds()
{
    flushCache(m_sounds);
    nextSoundGeneration();
}

void ResManager::connectSoundOutput()
{
    // Only the manager connected last may disconnect the output when it goes.
    if (sound_output_manager != nullptr) {
        sound_output_manager->m_soundOutputConnected = false;
    }
    setSoundFlushHook(flushSoundHook, this);
    m_soundOutputConnected = true;
    sound_output_manager = this;
}

void ResManager::flushSoundHook(void* context)
{
    static_cast<ResManager*>(context)->flushSounds();
}
