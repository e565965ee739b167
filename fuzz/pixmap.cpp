// Fuzz target of the own picture formats: the input is read as a "QX", "QY" or raw 8-bit
// picture, then as run-length compressed data holding one; each gives a picture, nothing, or
// the readers' exceptions. SDL_image's loaders are not part of it. A picture that is read is
// cropped and mirrored.
#include "gfx/pixmap.h"

#include <cstdint>

#include "fuzz/inputstream.h"
#include "io/exceptions.h"
#include "io/rlestream.h"

namespace {

void exercise(const Ptr<GfxPixmap>& pix)
{
    if (pix.ptr() != nullptr) {
        pix->crop(pix->getPixel(0, 0));
        pix->flipHorizontal();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        FuzzInputStream plain("fuzz.pic", data, size);
        exercise(loadPixmapFormat(plain, true));
    } catch (FileFormatException&) {
    }
    try {
        Ptr<Stream> packed(new RleReaderStream(Ptr<Stream>(new FuzzInputStream("fuzz.pic", data, size))));
        exercise(loadPixmapFormat(*packed, true));
    } catch (FileFormatException&) {
    } catch (FileIOException&) {
    }
    return 0;
}
