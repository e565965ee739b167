// The turned ship pictures of the isometric Zorq view.
#include "zorq/view/rotatedship.h"

#include <cmath>

#include "game/shiplist.h"
#include "gfx/affine.h"
#include "gfx/context.h"
#include "resmgr/manager.h"

namespace {

const char ROTATED_NAME[] = "ship.rotated";

// Turns the source by direction i into a new picture in the source's format.
Ptr<GfxPixmap> turnPicture(GfxPixmap& source, int i)
{
    const double pi = 3.141592653589793;
    const double a = i * 2 * pi * 0.0625;
    const int ax = int(std::trunc(std::cos(a) * 32));
    const int ay = int(std::trunc(std::sin(a) * 32));
    const int bx = int(std::trunc(std::cos(a - pi / 2) * 32));
    const int by = int(std::trunc(std::sin(a - pi / 2) * 32));
    const GfxRect bounds = getAffineBounds(ax, ay, bx, by);
    Ptr<GfxPixmap> turned(new GfxPixmap(bounds.w, bounds.h, source));
    if (!source.lock()) {
        return Ptr<GfxPixmap>();
    }
    if (!turned->lock()) {
        source.unlock();
        return Ptr<GfxPixmap>();
    }
    // What the turned picture does not cover gets the source's transparent colour: taken as the
    // key below, it then matches the source's own transparent pixels (otherwise those stay
    // opaque wherever the display format does not map them to 0, as on 8-bit screens).
    const int32_t sourceKey = source.getColorKey();
    if (sourceKey >= 0) {
        turned->drawBar(GfxRect(turned->getSurface()), uint32_t(sourceKey), GFX_NO_BACKGROUND, FILL_SOLID,
                        255);
    }
    blitAffine(source.getSurface(), turned->getSurface(), GfxRect(source.getSurface()),
               GfxRect(turned->getSurface()), -bounds.x, -bounds.y, ax, ay, bx, by);
    const uint32_t key = turned->getPixel(0, 0);
    turned->unlock();
    source.unlock();
    turned->setColorKey(int32_t(key));
    return turned->crop(key);
}

// The display-format copy of a picture with the key its transparent pixels really have there.
// SDL maps the key by its colour, which on an 8-bit screen can be another palette entry of the
// same colour than the one the pixels keep; the converted value of a transparent pixel is sure.
Ptr<GfxPixmap> toDisplayFormatKeepingKey(GfxPixmap& original)
{
    Ptr<GfxPixmap> converted = original.toDisplayFormat();
    const int32_t key = original.getColorKey();
    if (converted.ptr() == nullptr || key < 0 || converted->getWidth() != original.getWidth() ||
        converted->getHeight() != original.getHeight()) {
        return converted;
    }
    if (!original.lock()) {
        return converted;
    }
    if (!converted->lock()) {
        original.unlock();
        return converted;
    }
    int32_t convertedKey = converted->getColorKey();
    bool found = false;
    for (int y = 0; y < original.getHeight() && !found; ++y) {
        for (int x = 0; x < original.getWidth() && !found; ++x) {
            if (original.getPixel(x, y) == uint32_t(key)) {
                convertedKey = int32_t(converted->getPixel(x, y));
                found = true;
            }
        }
    }
    converted->unlock();
    original.unlock();
    converted->setColorKey(convertedKey);
    return converted;
}

}  // namespace

Ptr<GfxPixmap> getRotatedShipPixmap(int hull, int direction)
{
    if (hull < 1 || hull > getNumHulls() || direction < 0 || direction >= ZORQ_NUM_DIRECTIONS) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> result = resource_manager.getPixmap(ResId(ROTATED_NAME, hull, direction + 1));
    if (result.ptr() != nullptr) {
        return result;
    }

    Ptr<GfxPixmap> source = resource_manager.getPixmap(ResId("rship", getHull(hull).getPictureNumber()));
    if (source.ptr() != nullptr) {
        source = toDisplayFormatKeepingKey(*source);
    }
    for (int i = 0; i < ZORQ_NUM_DIRECTIONS; ++i) {
        // Without a source nothing is added: the misses the lookups above left in the manager's
        // cache remember that this hull has no pictures.
        if (source.ptr() != nullptr) {
            resource_manager.addPixmap(ResId(ROTATED_NAME, hull, i + 1), turnPicture(*source, i));
        }
    }
    return resource_manager.getPixmap(ResId(ROTATED_NAME, hull, direction + 1));
}
