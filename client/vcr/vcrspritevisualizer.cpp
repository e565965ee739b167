// The classic battle arena.
#include "client/vcr/vcrspritevisualizer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "client/vcr/vcrbeamsprite.h"
#include "client/vcr/vcrdistancesprite.h"
#include "client/vcr/vcrexplsprite.h"
#include "client/vcr/vcrresultsprite.h"
#include "client/vcr/vcrtimesprite.h"
#include "client/vcr/vcrtorpsprite.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "resmgr/manager.h"
#include "sound/mixer.h"
#include "ui/container.h"
#include "ui/gui.h"
#include "util/console.h"

// Turns the events of a classic battle into sprites, gauges and sounds in an arena of 640 by 240
// pixels. The constructor loads the resources, works out where shots leave the units and places
// the gauges; battleInitialized() then creates the unit sprites that later events rely on. Units
// and fighters sit in slots that are emptied when they are gone, so a shot can look up both its
// ends. While m_seeking is set, beams, torpedoes and sounds are left out, but unit and fighter
// sprites are still kept up to date.
int frame_delay = 2;

namespace {

const GfxRect ARENA(0, 0, 640, 240);
const int ARENA_WIDTH = 640;
const int ARENA_HEIGHT = 240;
const int PRIORITY = 10;
// Fighter bays count as this many weapons when the bar height is chosen.
const int BAY_WEIGHT = 5;

int screenBytesPerPixel()
{
    // Without a screen object SDL's own video surface is asked; with neither, 4 is assumed, which
    // lets the constructor load the background.
    SDL_Surface* s = ui_screen.ptr() != nullptr ? ui_screen->getSurface() : SDL_GetVideoSurface();
    return s != nullptr && s->format != nullptr ? s->format->BytesPerPixel : 4;
}

// Owners outside the players' range are drawn as player 12.
int pictureOwner(int owner)
{
    return owner >= 0 && owner <= 12 ? owner : 12;
}

// A mirrored copy, or null.
Ptr<GfxPixmap> mirrored(const Ptr<GfxPixmap>& pic)
{
    if (pic.ptr() == nullptr) {
        return pic;
    }
    // The flip is done on a clone, because loadPictures() goes on using the unflipped picture for
    // the other direction.
    Ptr<GfxPixmap> copy = pic->clone();
    if (copy.ptr() != nullptr) {
        copy->flipHorizontal();
    }
    return copy;
}

Ptr<GfxPixmap> copied(const Ptr<GfxPixmap>& pic)
{
    return pic.ptr() != nullptr ? pic->clone() : pic;
}

GfxPoint centerOf(const GfxSprite3D& s)
{
    const GfxRect& r = s.getRect();
    return GfxPoint(r.x + r.w / 2, r.y + r.h / 2);
}

void play(SfxSampleRef ref, int volume, int x)
{
    // The stereo position follows the x coordinate at which the event happens.
    playSample(ref, uint8_t(volume), uint8_t(getSoundPan(x)), PRIORITY);
}

}  // namespace

// Draws a plain block of 40 by 24 pixels. The outer two pixels on each side carry the colour key
// and are transparent, then comes an edge of one pixel around the fill. computeHitPoints()
// therefore finds 20 usable rows in it, y 2 to 21.
Ptr<GfxPixmap> makeStandInUnitPicture()
{
    const int w = 40, h = 24;
    Ptr<GfxPixmap> pix = new GfxPixmap(w, h, 8, 0, 0, 0, 0);
    SDL_Surface* sfc = pix->getSurface();
    SDL_SetColors(sfc, const_cast<SDL_Color*>(standard_palette), 0, 256);
    pix->setColorKey(255);
    SDL_LockSurface(sfc);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the surface's pitch, which may be larger than the width.
        uint8_t* row = static_cast<uint8_t*>(sfc->pixels) + y * sfc->pitch;
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= 2 && y >= 2 && x < w - 2 && y < h - 2;
            const bool edge = inside && (x == 2 || y == 2 || x == w - 3 || y == h - 3);
            row[x] = !inside ? 255 : edge ? 28 : 22;
        }
    }
    SDL_UnlockSurface(sfc);
    return pix;
}

VcrSpriteVisualizer::VcrSpriteVisualizer(const TVcrRecord& record, UIWidgetContainer* window,
                                         VcrPlayer& player)
    : m_running(true),
      m_over(false),
      m_seeking(false),
      m_countdown(0),
      m_ticksPerStatus(50),
      m_record(record),
      m_window(window),
      m_vcrPlayer(player),
      m_sprites(ARENA)
{
    // This has to come first: computeHitPoints() reads the pixels of the unit pictures, and
    // loadPictures() puts a picture in both slots.
    loadPictures();

    if (screenBytesPerPixel() > 1) {
        Ptr<GfxPixmap> bg = resource_manager.getPixmap(ResId("vcr.bg"));
        if (bg.ptr() != nullptr) {
            m_sprites.add(Ptr<GfxSprite3D>(new GfxPixmapSprite3D(0, 0, z_Background, bg)));
        }
    }

    m_sprites.add(Ptr<GfxSprite3D>(new VcrTimeSprite(ARENA_WIDTH, ARENA_HEIGHT, z_Text, player)));
    m_sprites.add(Ptr<GfxSprite3D>(new VcrDistanceSprite(0, ARENA_HEIGHT, z_Text, player)));
    m_sprites.add(Ptr<GfxSprite3D>(
        new VcrResultSprite(GfxRect(0, 10, ARENA_WIDTH, ui_font_heights[0]), z_Text, player, m_record)));

    computeHitPoints(0);
    computeHitPoints(1);

    m_countdown = frame_delay;

    for (int side = 0; side < 2; ++side) {
        // These widgets are created even without a window, because moveUnits() redraws them
        // without a null check.
        m_shieldWidgets[side] = new WVcrShieldWidget(player, side);
        m_damageWidgets[side] = new WVcrDamageWidget(player, side, side == 1 && isPlanetBattle());
    }
    if (m_window != nullptr) {
        m_window->addAt(GfxRect(19, 400, 107, 20), m_shieldWidgets[0].ptr());
        m_window->addAt(GfxRect(514, 400, 107, 20), m_shieldWidgets[1].ptr());
        m_window->addAt(GfxRect(19, 422, 107, 34), m_damageWidgets[0].ptr());
        m_window->addAt(GfxRect(514, 422, 107, isPlanetBattle() ? 18 : 34), m_damageWidgets[1].ptr());
    }
    placeWeaponDisplays(0, 136);
    placeWeaponDisplays(1, 399);

    loadSounds();
}

VcrSpriteVisualizer::~VcrSpriteVisualizer() = default;

void VcrSpriteVisualizer::loadPictures()
{
    // Units: the unit's own picture, else the shared one (mirrored for the right side), else a
    // stand-in, since the unit sprites and hit points need a picture.
    Ptr<GfxPixmap> left = resource_manager.getPixmap(ResId("rship", m_record.object[0].picture));
    if (left.ptr() == nullptr) {
        left = resource_manager.getPixmap(ResId("vcr.ship"));
    }
    Ptr<GfxPixmap> right;
    if (isPlanetBattle()) {
        right = resource_manager.getPixmap(ResId("vcr.planet"));
    } else {
        right = resource_manager.getPixmap(ResId("lship", m_record.object[1].picture));
        if (right.ptr() == nullptr) {
            right = mirrored(resource_manager.getPixmap(ResId("vcr.ship")));
        }
    }
    m_unitPictures[0] = left.ptr() != nullptr ? left : makeStandInUnitPicture();
    m_unitPictures[1] = right.ptr() != nullptr ? right : makeStandInUnitPicture();

    for (int side = 0; side < 2; ++side) {
        Ptr<GfxPixmap> pic =
            resource_manager.getPixmap(ResId("vcr.ftr", pictureOwner(m_record.object[side].owner)));
        Ptr<GfxPixmap> mirror = mirrored(pic);
        // The pair is swapped between the sides: index 0 is the plain picture on the left and the
        // mirrored one on the right. Both are null when the resource is missing.
        m_fighterPictures[side][0] = side == 0 ? pic : mirror;
        m_fighterPictures[side][1] = side == 0 ? mirror : pic;
    }

    Ptr<GfxPixmap> torp = resource_manager.getPixmap(ResId("vcr.torpedo"));
    // The left side gets a copy as well, so neither torpedo picture is the resource manager's own
    // pixmap.
    m_torpedoPictures[0] = copied(torp);
    m_torpedoPictures[1] = mirrored(torp);
}

void VcrSpriteVisualizer::loadSounds()
{
    for (int side = 0; side < 2; ++side) {
        const TVcrObject& o = m_record.object[side];
        if (o.beamType > 0) {
            m_beamSounds[side] = resource_manager.getSound(ResId("vcr.beam", o.beamType));
        }
        if (o.torpType > 0) {
            m_launchSounds[side] = resource_manager.getSound(ResId("vcr.tlaun", o.torpType));
        }
    }
    m_fighterLaunchSound = resource_manager.getSound(ResId("vcr.flaun"));
    m_fighterShotSound = resource_manager.getSound(ResId("vcr.beam"));
    m_fighterDestroyedSound = resource_manager.getSound(ResId("vcr.bangf"));
    m_unitDestroyedSound = resource_manager.getSound(ResId("vcr.bang"));
    m_torpedoHitSound = resource_manager.getSound(ResId("vcr.thit"));
}

int VcrSpriteVisualizer::getNumBeams(int side) const
{
    // The limit keeps a recorded count within the hit point tables. Displays, hit points and
    // status updates all use this number and so agree on it.
    return std::clamp(int(m_record.object[side].beamCount), 0, MAX_WEAPONS);
}

int VcrSpriteVisualizer::getNumLaunchers(int side) const
{
    return std::clamp(int(m_record.launchers[side]), 0, MAX_WEAPONS);
}

// Finds the outermost visible pixel of each picture row on the side facing the enemy and spreads
// the weapons over these rows. The points are relative to the picture's corner; weaponFired() and
// torpedoFired() add the sprite's position.
void VcrSpriteVisualizer::computeHitPoints(int side)
{
    GfxPixmap& pic = *m_unitPictures[side];
    const int w = pic.getWidth();
    const int h = pic.getHeight();
    // Until the picture says otherwise, shots leave from its centre; launchers too, so that a
    // picture without any pixel still fires its torpedoes from somewhere sensible.
    for (int i = 0; i < MAX_WEAPONS; ++i) {
        m_beamHitPoints[side][i] = GfxPoint(w / 2, h / 2);
        m_launcherHitPoints[side][i] = GfxPoint(w / 2, h / 2);
    }

    // The row edges facing the enemy, top to bottom.
    const int32_t key = pic.getColorKey();
    std::vector<GfxPoint> edges;
    pic.lock();
    for (int y = 0; y < h; ++y) {
        int found = -1;
        if (side == 0) {
            for (int x = w - 1; x >= 0; --x) {
                if (int64_t(pic.getPixel(x, y)) != key) {
                    // One pixel beyond the visible one, so shots of the left unit start just
                    // outside it. For the right unit the visible pixel itself is taken.
                    found = x + 1;
                    break;
                }
            }
        } else {
            for (int x = 0; x < w; ++x) {
                if (int64_t(pic.getPixel(x, y)) != key) {
                    found = x;
                    break;
                }
            }
        }
        // Fully transparent rows are left out, so weapons are spread over the visible part only.
        if (found >= 0) {
            edges.push_back(GfxPoint(found, y));
        }
    }
    pic.unlock();

    // The centre points set above stay in force, and the empty list is not indexed below.
    if (edges.empty()) {
        console().write(Console::Warning, translate("VCR: object pixmap is empty?"));
        return;
    }
    const int last = int(edges.size()) - 1;
    auto pick = [&](GfxPoint* points, int count) {
        for (int i = 0; i < count; ++i) {
            // Takes the middle of each weapon's share of the rows. With 20 edges and 2 weapons
            // last is 19, the shares run from 0 to 9 and from 9 to 19, and entries 4 and 14 are
            // used. With more weapons than rows, some share an entry. A count of 0 skips the loop
            // and so the division.
            points[i] = edges[size_t(((i * last) / count + ((i + 1) * last) / count) / 2)];
        }
    };
    pick(m_beamHitPoints[side], getNumBeams(side));
    pick(m_launcherHitPoints[side], getNumLaunchers(side));
}

void VcrSpriteVisualizer::placeWeaponDisplays(int side, int x)
{
    const TVcrObject& o = m_record.object[side];
    const int beams = getNumBeams(side);
    const int launchers = getNumLaunchers(side);
    const bool bays = o.bays > 0;
    const int n = beams + launchers + (bays ? BAY_WEIGHT : 0);
    // The bars get thinner as the weapons grow in number: 10 beams, 10 launchers and bays make 25
    // and still get height 3, one more beam makes 26 and gives 2, and from 34 on it is 1.
    const int barHeight = n < 26 ? 3 : n < 34 ? 2 : 1;

    int y = 300;
    // Displays are stacked downwards from y 300 with a gap of 2 pixels, and a missing kind takes
    // no room. Its pointer stays null, which is why the update methods check before they use a
    // display.
    if (beams > 0) {
        m_beamDisplays[side] = new WVcrBeamDisplay(beams, o.beamType, barHeight);
        const int h = m_beamDisplays[side]->getHeight();
        if (m_window != nullptr) {
            m_window->addAt(GfxRect(x, y, 103, h), m_beamDisplays[side].ptr());
        }
        y += h + 2;
    }
    if (launchers > 0) {
        m_torpDisplays[side] = new WVcrTorpDisplay(launchers, o.torpType, barHeight);
        const int h = m_torpDisplays[side]->getHeight();
        if (m_window != nullptr) {
            m_window->addAt(GfxRect(x, y, 103, h), m_torpDisplays[side].ptr());
        }
        y += h + 2;
    }
    if (bays) {
        m_fighterDisplays[side] = new WVcrFighterDisplay(o.bays, m_record.fighters[side]);
        if (m_window != nullptr) {
            m_window->addAt(GfxRect(x, y, 103, 2 * ui_font_heights[2] + 6), m_fighterDisplays[side].ptr());
        }
    }
}

Ptr<VcrFighterSprite> VcrSpriteVisualizer::getFighterSprite(int side, int track) const
{
    if (track < 0 || track >= NUM_TRACKS) {
        // A track out of range gives the same null as an empty slot, so callers need only one
        // check.
        return Ptr<VcrFighterSprite>();
    }
    return m_fighterSprites[side & 1][track];
}

GfxPoint VcrSpriteVisualizer::getBeamHitPoint(int side, int beam) const
{
    return beam >= 0 && beam < MAX_WEAPONS ? m_beamHitPoints[side & 1][beam] : GfxPoint();
}

GfxPoint VcrSpriteVisualizer::getLauncherHitPoint(int side, int launcher) const
{
    return launcher >= 0 && launcher < MAX_WEAPONS ? m_launcherHitPoints[side & 1][launcher] : GfxPoint();
}

GfxPoint VcrSpriteVisualizer::getUnitPosition(int side)
{
    GfxPixmap& pic = *m_unitPictures[side];
    const int x = m_vcrPlayer.getObjectX(side);
    // The player's x is the edge facing the enemy. At x 100 a left picture 40 pixels wide starts
    // at 60, while a right one starts at 100 itself.
    return GfxPoint(side == 0 ? x - pic.getWidth() : x, UNIT_Y - pic.getHeight() / 2);
}

GfxPoint VcrSpriteVisualizer::getUnitCenter(int side)
{
    // Without a sprite the centre is worked out from the player's position and the picture, so
    // fighterLaunched() has a starting point in either case.
    if (m_unitSprites[side].ptr() != nullptr) {
        return centerOf(*m_unitSprites[side]);
    }
    GfxPoint p = getUnitPosition(side);
    return GfxPoint(p.x + m_unitPictures[side]->getWidth() / 2, p.y + m_unitPictures[side]->getHeight() / 2);
}

void VcrSpriteVisualizer::createUnitSprites()
{
    for (int side = 0; side < 2; ++side) {
        if (m_unitSprites[side].ptr() != nullptr) {
            // Sprites of an earlier battle are still in m_sprites and must be killed, or they
            // would be shown beside the new ones.
            m_unitSprites[side]->kill();
        }
        const GfxPoint p = getUnitPosition(side);
        m_unitSprites[side] = new GfxPixmapSprite3D(p.x, p.y, z_Unit, m_unitPictures[side]);
        m_sprites.add(m_unitSprites[side]);
    }
}

void VcrSpriteVisualizer::moveUnits()
{
    for (int side = 0; side < 2; ++side) {
        if (m_unitSprites[side].ptr() != nullptr) {
            const GfxPoint p = getUnitPosition(side);
            m_unitSprites[side]->moveTo(p.x, p.y);
        }
    }
    // The gauges are redrawn even when a unit's sprite is gone, since they read their values from
    // the player.
    for (int side = 0; side < 2; ++side) {
        m_shieldWidgets[side]->redraw(true);
        m_damageWidgets[side]->redraw(true);
    }
}

void VcrSpriteVisualizer::refreshFighterDisplay(int side)
{
    if (!m_seeking && m_fighterDisplays[side].ptr() != nullptr) {
        m_fighterDisplays[side]->setCount(m_vcrPlayer.getNumFighters(side));
    }
}

// Fetches the gauge values from the player again. The status methods called here do nothing while
// m_seeking is set, so the flag must be cleared before this can bring the gauges up to date.
void VcrSpriteVisualizer::refreshWidgets()
{
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < getNumBeams(side); ++i) {
            beamStatusChanged(side, i);
        }
        for (int i = 0; i < getNumLaunchers(side); ++i) {
            launcherStatusChanged(side, i);
        }
        if (m_torpDisplays[side].ptr() != nullptr) {
            m_torpDisplays[side]->setCount(m_vcrPlayer.getNumTorpedoes(side));
        }
        refreshFighterDisplay(side);
    }
}

void VcrSpriteVisualizer::battleInitialized()
{
    createUnitSprites();
    refreshWidgets();
}

void VcrSpriteVisualizer::fighterLaunched(int side, int track)
{
    if (track < 0 || track >= NUM_TRACKS) {
        return;
    }
    side &= 1;
    const GfxPoint c = getUnitCenter(side);
    // A reference into the table, so the assignment below fills the slot itself. A sprite left on
    // this track is killed first, because nothing could reach it once the slot is overwritten.
    Ptr<VcrFighterSprite>& slot = m_fighterSprites[side][track];
    if (slot.ptr() != nullptr) {
        slot->kill();
    }
    slot = new VcrFighterSprite(c.x, c.y, z_Fighter, side, track, m_vcrPlayer, m_fighterPictures[side][0],
                                m_fighterPictures[side][1]);
    m_sprites.add(slot);
    refreshFighterDisplay(side);
    // Only the sound depends on seeking. The sprite is created regardless, so the fighters in
    // flight are present when normal play goes on.
    if (!m_seeking) {
        play(m_fighterLaunchSound, 100, c.x);
    }
}

void VcrSpriteVisualizer::fighterLanded(int side, int track)
{
    if (track < 0 || track >= NUM_TRACKS) {
        return;
    }
    side &= 1;
    Ptr<VcrFighterSprite>& slot = m_fighterSprites[side][track];
    if (slot.ptr() != nullptr) {
        slot->kill();
        // With the slot empty, later shots from or at this track find no sprite and draw no beam.
        slot = Ptr<VcrFighterSprite>();
    }
    refreshFighterDisplay(side);
}

void VcrSpriteVisualizer::fighterDestroyed(int side, int track)
{
    if (track < 0 || track >= NUM_TRACKS) {
        return;
    }
    side &= 1;
    Ptr<VcrFighterSprite>& slot = m_fighterSprites[side][track];
    // Unlike a landing, a destruction requires a sprite on this track, because the slot is
    // dereferenced below.
    if (slot.ptr() == nullptr) {
        assertionFailed("fighters[side][track]", "client/vcrvis", __LINE__);
    }
    if (m_seeking) {
        slot->kill();
    } else {
        const GfxPoint c = centerOf(*slot);
        // The sprite shows its own explosion, while the slot is emptied below at once so that no
        // later shot is tied to the dying fighter.
        slot->explode();
        play(m_fighterDestroyedSound, 30, c.x);
    }
    slot = Ptr<VcrFighterSprite>();
    refreshFighterDisplay(side);
}

void VcrSpriteVisualizer::weaponFired(int side, int weapon, int target, int hit, int damage, int kill)
{
    if (m_seeking) {
        return;
    }
    side &= 1;
    const int enemy = 1 - side;

    // A shot needs both ends: a destroyed unit or a fighter without sprite draws no beam.
    bool haveStart = false;
    GfxPoint start;
    // Negative weapon numbers stand for the unit's own beams, all others for the fighter on that
    // track.
    if (weapon < 0) {
        if (m_unitSprites[side].ptr() != nullptr) {
            const GfxRect& r = m_unitSprites[side]->getRect();
            // The complement turns -1, -2 and -3 into beams 0, 1 and 2. A number beyond the table
            // fires from the middle of the sprite.
            const int beam = ~weapon;
            const GfxPoint hp = beam < MAX_WEAPONS ? m_beamHitPoints[side][beam] : GfxPoint(r.w / 2, r.h / 2);
            start = GfxPoint(r.x + hp.x, r.y + hp.y);
            haveStart = true;
        }
    } else if (Ptr<VcrFighterSprite> f = getFighterSprite(side, weapon); f.ptr() != nullptr) {
        start = centerOf(*f);
        haveStart = true;
    }

    bool haveEnd = false;
    GfxPoint end;
    // Any negative target means the enemy unit; its exact value does not matter.
    if (target < 0) {
        if (m_unitSprites[enemy].ptr() != nullptr) {
            end = centerOf(*m_unitSprites[enemy]);
            haveEnd = true;
        }
    } else if (Ptr<VcrFighterSprite> f = getFighterSprite(enemy, target); f.ptr() != nullptr) {
        end = centerOf(*f);
        haveEnd = true;
    }

    if (haveStart && haveEnd) {
        Ptr<VcrBeamSprite> beam = new VcrBeamSprite(start.x, start.y, end.x, end.y, z_Beam, damage, kill);
        m_sprites.add(beam);
        // Only a hit on the unit itself gets an impact; a negative hit value is a miss.
        if (target < 0 && hit >= 0) {
            beam->setImpact(m_vcrPlayer, enemy);
        }
    }
    // The sound needs just the shooter, so it is played even when the target has no sprite and no
    // beam is drawn.
    if (haveStart) {
        play(weapon < 0 ? m_beamSounds[side] : m_fighterShotSound, 100, start.x);
    }
}

void VcrSpriteVisualizer::torpedoFired(int side, int hit, int launcher)
{
    if (m_seeking) {
        return;
    }
    side &= 1;
    const int enemy = 1 - side;
    // Without a unit sprite there is no starting point, so the shot gets neither torpedo nor
    // sound.
    if (m_unitSprites[side].ptr() == nullptr) {
        return;
    }
    const GfxRect& own = m_unitSprites[side]->getRect();
    const GfxPoint lp = launcher >= 0 && launcher < MAX_WEAPONS ? m_launcherHitPoints[side][launcher]
                                                                : GfxPoint(own.w / 2, own.h / 2);
    const GfxPoint start(own.x + lp.x, own.y + lp.y);

    Ptr<VcrTorpSprite> torp;
    if (hit >= 0 && m_unitSprites[enemy].ptr() != nullptr) {
        const GfxRect& other = m_unitSprites[enemy]->getRect();
        // Carries the launcher's relative height over to the enemy's picture: row 10 of a picture
        // 40 high becomes 20 pixels below the top of one 80 high. The lower limit of 1 avoids a
        // division by zero.
        const int endY = lp.y * other.h / std::max(int(own.h), 1) + other.y;
        torp = new VcrTorpSprite(start.x, start.y, other.x + other.w / 2, endY, z_Torpedo,
                                 m_torpedoPictures[side], enemy, m_torpedoHitSound);
        torp->setImpact(m_vcrPlayer, enemy);
    } else {
        // A miss, or a shot at a unit without sprite, flies to a random height at the far edge of
        // the arena. It has no target side and no impact.
        const int endY = std::rand() % ARENA_HEIGHT;
        torp = new VcrTorpSprite(start.x, start.y, side == 0 ? ARENA_WIDTH : 0, endY, z_Torpedo,
                                 m_torpedoPictures[side], -1, m_torpedoHitSound);
    }
    m_sprites.add(torp);
    if (m_torpDisplays[side].ptr() != nullptr) {
        // The count is taken from the player instead of being counted down here, so the display
        // cannot drift from the battle.
        m_torpDisplays[side]->setCount(m_vcrPlayer.getNumTorpedoes(side));
    }
    play(m_launchSounds[side], 100, start.x);
}

void VcrSpriteVisualizer::beamStatusChanged(int side, int beam)
{
    side &= 1;
    // The range matches the number of beams the display was built with, so setValue() gets no
    // index beyond its bars.
    if (!m_seeking && m_beamDisplays[side].ptr() != nullptr && beam >= 0 && beam < getNumBeams(side)) {
        m_beamDisplays[side]->setValue(beam, m_vcrPlayer.getBeamStatus(side, beam));
    }
}

void VcrSpriteVisualizer::launcherStatusChanged(int side, int launcher)
{
    side &= 1;
    // One display serves both the launcher bars and the torpedo count; this changes only the bar
    // of a single launcher.
    if (!m_seeking && m_torpDisplays[side].ptr() != nullptr && launcher >= 0 &&
        launcher < getNumLaunchers(side)) {
        m_torpDisplays[side]->setLauncher(launcher, m_vcrPlayer.getLauncherStatus(side, launcher));
    }
}

void VcrSpriteVisualizer::unitDestroyed(int side)
{
    side &= 1;
    // A repeated report for a ship ends here, as its sprite was removed the first time.
    if (m_unitSprites[side].ptr() == nullptr) {
        return;
    }
    const GfxPoint c = centerOf(*m_unitSprites[side]);
    m_sprites.add(Ptr<GfxSprite3D>(new VcrExplSprite(c.x, c.y, z_Effect, 48, 1)));
    if (!m_seeking) {
        play(m_unitDestroyedSound, 100, c.x);
    }
    // A destroyed planet stays on the screen.
    if (!(side == 1 && isPlanetBattle())) {
        // With the slot empty, weaponFired() draws no more beams from or to this unit, and
        // torpedoes aimed at it fly past as misses.
        m_unitSprites[side]->kill();
        m_unitSprites[side] = Ptr<GfxPixmapSprite3D>();
    }
}

// Nothing needs to be triggered: the result sprite polls the player in its own tick() and shows
// the text by itself.
void VcrSpriteVisualizer::battleFinished() {}
