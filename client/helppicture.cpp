// The help picture.
#include "client/helppicture.h"

#include <SDL.h>

#include "gfx/affine.h"
#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "resmgr/manager.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/console.h"

namespace {

// Draws a picture over the whole screen in a key loop of its own, without going through the
// widgets. The loop keeps two edge vectors, redraws with them before it waits for each key, and
// lets the arrow keys move whichever vector is selected. Since this paints over the widgets, the
// UI root has to repaint the screen once the loop ends.
const char* const PICTURE_NAME = "velmor";

// The picture's corner on the screen, whatever the screen size.
constexpr int CORNER_X = 320;
constexpr int CORNER_Y = 240;
// How far one key press moves the selected edge.
constexpr int STEP = 10;

// An edge of the picture as an offset in pixels from the fixed corner. Nothing limits the values,
// so they may become zero or negative.
struct Edge {
    int x;
    int y;
};

void drawPicture(GfxCanvas& screen, GfxPixmap& picture, const Edge& a, const Edge& b)
{
    SDL_Surface* target = screen.getSurface();
    SDL_Surface* source = picture.getSurface();
    if (target == nullptr || source == nullptr) {
        return;
    }
    const GfxRect whole(target);
    screen.lock();
    picture.lock();
    drawSolidBar(screen, whole, standard_colors[2]);
    blitAffine(source, target, GfxRect(source), whole, CORNER_X, CORNER_Y, a.x, a.y, b.x, b.y);
    picture.unlock();
    screen.unlock();
    screen.update(whole);
}

}  // namespace

void showHelpPicture()
{
    if (ui_screen.ptr() == nullptr) {
        return;
    }
    Ptr<GfxPixmap> picture = resource_manager.getPixmap(ResId(PICTURE_NAME));
    // The conversion can give null as well, so the check after it covers both a missing picture
    // and one that cannot be converted.
    if (picture.ptr() != nullptr) {
        picture = picture->toDisplayFormat();
    }
    if (picture.ptr() == nullptr) {
        console().write(
            Console::Warning,
            formatText(translate("The help picture `%s' is missing or cannot be shown."), PICTURE_NAME));
        return;
    }

    // At the start a points 50 pixels right and b 50 pixels down. Six presses of the left key take
    // a.x from 50 to -10, so that edge then points left and the picture is mirrored.
    Edge a = {50, 0};
    Edge b = {0, 50};
    Edge* selected = &a;
    bool running = true;
    while (running) {
        drawPicture(*ui_screen, *picture, a, b);

        UIEvent event;
        // Events other than keys are taken from the queue and dropped. Each key then causes one
        // redraw, even when it changes nothing, unless it ends the loop.
        do {
            getEvent(event, false);
        } while (event.type != ev_Key);

        switch (event.code) {
            case SDLK_TAB:
                selected = selected == &a ? &b : &a;
                break;
            case SDLK_ESCAPE:
                running = false;
                break;
            case key_Close:
                // The loops below end on the close request too.
                postKey(key_Close);
                running = false;
                break;
            case SDLK_RIGHT:
                selected->x += STEP;
                break;
            case SDLK_LEFT:
                selected->x -= STEP;
                break;
            case SDLK_DOWN:
                selected->y += STEP;
                break;
            case SDLK_UP:
                selected->y -= STEP;
                break;
            default:
                break;
        }
    }

    ui_screen->lock();
    if (ui_root.ptr() != nullptr) {
        ui_root->redrawScreen();
    }
    ui_screen->unlock();
}
