// Host tool: the pictures of velmor's resource set, drawn with velmor's own primitives.
//
//   mkpics RESOURCEDIR
//
// Needs font1.fnt and font2.fnt in RESOURCEDIR for the texts of the title and the help card.
// Writes only unnumbered names, so that a user's own client pictures, numbered by hull, are never
// mixed with these: winblue, cb1, cb2, radio1, radio2, ship, rship, velmor (the help card) as raw
// 8-bit ".gfx" sprites, vcr/ship, vcr/planet, vcr/ftr, vcr/torpedo likewise, and the true-colour
// vcr/bg.bmp, vcr/zorq.bmp (title), zorq/background.bmp and velmor.bmp (window icon).
#include <cstdio>
#include <string>

#include "arch/posix/filestream.h"
#include "gfx/font.h"
#include "tools/common/toolfile.h"
#include "tools/mkpics/picturecanvas.h"
#include "tools/mkpics/pictures.h"

namespace {

Ptr<GfxFont> loadFont(const std::string& path)
{
    return Ptr<GfxFont>(new GfxStdFont(openFileStreamChecked(simple_string(path.c_str()), open_Read), 0));
}

int mkpics(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpics RESOURCEDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Ptr<GfxFont> font1 = loadFont(dir + "/font1.fnt");
    Ptr<GfxFont> font2 = loadFont(dir + "/font2.fnt");
    makeToolDirectory(dir + "/vcr");
    makeToolDirectory(dir + "/zorq");

    saveRawPicture(dir + "/winblue.gfx", *drawWindowTile());
    saveRawPicture(dir + "/cb1.gfx", *drawCheckBox(false));
    saveRawPicture(dir + "/cb2.gfx", *drawCheckBox(true));
    saveRawPicture(dir + "/radio1.gfx", *drawRadioButton(false));
    saveRawPicture(dir + "/radio2.gfx", *drawRadioButton(true));
    saveRawPicture(dir + "/ship.gfx", *drawShip(105, 70));
    Ptr<GfxPixmap> battleShip = drawShip(120, 80);
    saveRawPicture(dir + "/rship.gfx", *battleShip);
    saveRawPicture(dir + "/vcr/ship.gfx", *battleShip);
    saveRawPicture(dir + "/vcr/planet.gfx", *drawPlanet(120));
    saveRawPicture(dir + "/vcr/ftr.gfx", *drawFighter());
    saveRawPicture(dir + "/vcr/torpedo.gfx", *drawTorpedo());
    saveRawPicture(dir + "/velmor.gfx", *drawHelpCard(*font1, *font2));

    saveBmpPicture(dir + "/vcr/bg.bmp", *drawStarField(640, 240, 1, 0));
    saveBmpPicture(dir + "/zorq/background.bmp", *drawStarField(640, 480, 2, 60));
    saveBmpPicture(dir + "/vcr/zorq.bmp", *drawTitle(*font2));
    saveBmpPicture(dir + "/velmor.bmp", *drawIcon());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return runTool("mkpics", mkpics, argc, argv);
}
