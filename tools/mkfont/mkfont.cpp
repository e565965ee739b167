// Host tool: the five bitmap fonts of velmor's resource set, rendered with FreeType.
//
//   mkfont RESOURCEDIR SANS SANSBOLD LICENCE
//
// Writes RESOURCEDIR/font1.fnt to font5.fnt (one font of type 3 each, glyphs indexed by
// display-charset byte) from the regular and the bold face, and RESOURCEDIR/font-licence.txt with
// the fonts' licence text taken from LICENCE.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/toolfile.h"
#include "tools/mkfont/glyphrenderer.h"
#include "tools/writers/fontwriter.h"

namespace {

struct FontSpec {
    const char* file;
    int height;
    bool bold;
};

// Font 1 is the normal text of windows and buttons, font 2 the list font (one 15-pixel list
// step per line), font 3 the small buttons and status panels, font 4 the battle's time and
// distance displays, font 5 small print.
const FontSpec FONTS[] = {
    {"font1.fnt", 20, false}, {"font2.fnt", 15, false}, {"font3.fnt", 13, true},
    {"font4.fnt", 16, true},  {"font5.fnt", 13, false},
};

const char LICENCE_FILE[] = "font-licence.txt";
const char LICENCE_HEAD[] =
    "font1.fnt to font5.fnt are bitmap renderings of the DejaVu Sans and DejaVu Sans Bold\n"
    "typefaces, renamed as their licence below requires. The licence text follows.\n\n";

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the licence text");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> fontFile(const RenderedFont& font)
{
    FontWriter w;
    const int n = w.addFont(FontWriter::type_ExtraPixels, font.height);
    for (int c = 0; c < 256; ++c) {
        const RenderedGlyph& g = font.glyphs[c];
        if (g.width == 0) {
            continue;
        }
        std::vector<FontWriter::ExtraPixel> extra;
        for (const RenderedGlyph::Pixel& p : g.extras) {
            extra.push_back({p.dx, p.dy});
        }
        w.setGlyph(n, uint8_t(c), g.width, g.bits, extra);
    }
    return w.getBytes();
}

int mkfont(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkfont RESOURCEDIR SANS SANSBOLD LICENCE\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string regular = argv[2];
    const std::string bold = argv[3];
    const std::string licence = readText(argv[4]);
    makeToolDirectory(dir);
    for (const FontSpec& f : FONTS) {
        writeToolFile(dir + "/" + f.file, fontFile(renderFont(f.bold ? bold : regular, f.height)));
    }
    writeToolFile(dir + "/" + LICENCE_FILE, std::string(LICENCE_HEAD) + licence);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return runTool("mkfont", mkfont, argc, argv);
}
