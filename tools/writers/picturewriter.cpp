// Writer of the program's own picture formats ("QX", "QY", raw 8-bit), plain or run-length packed.
#include "tools/writers/picturewriter.h"

#include <stdexcept>
#include <string>

#include "tools/writers/rlewriter.h"
#include "tools/writers/writerbytes.h"

namespace {

// Turns an 8-bit picture into the bytes of one of three formats: a two-byte signature, width and
// height, in two formats a slice of the palette, then the pixels row by row. The format decides
// how a pixel is coded and which values are allowed; what doesn't fit throws
// std::invalid_argument. Writing to a stream or a file builds the complete image first, so a
// rejected picture produces no output.
const int MAX_PICTURE_SIZE = 1000;
const int QX_FIRST_COLOR = 10;
const int QX_NUM_COLORS = 5;
const int QX_MAX_PIXEL = 15;
const int QY_FIRST_COLOR = 160;
const int QY_NUM_COLORS = 64;
// The last stored colour, 160 + 64 - 1. It is also the largest value that still fits a byte after
// the shift by 32 below.
const int QY_MAX_PIXEL = 223;

using writerbytes::putU16;
using writerbytes::saveFile;
using writerbytes::writeAll;

// A component 0 to 255 as 0 to 63; the reader scales c to c * 255 / 63, which this inverts.
uint8_t storedComponent(uint8_t v)
{
    // Adding 127 rounds to the nearest step: 128 becomes 8191 / 255 = 32, and 255 becomes 63.
    return uint8_t((v * 63 + 127) / 255);
}

void putColors(std::vector<uint8_t>& out, SDL_Surface* s, int first, int count)
{
    const SDL_Palette* pal = s->format->palette;
    for (int i = first; i < first + count; ++i) {
        SDL_Color c = {0, 0, 0, 0};
        // Colours the palette lacks are written as black, so the block keeps its fixed length and
        // the pixels their position.
        if (pal != nullptr && i < pal->ncolors) {
            c = pal->colors[i];
        }
        out.push_back(storedComponent(c.r));
        out.push_back(storedComponent(c.g));
        out.push_back(storedComponent(c.b));
    }
}

[[noreturn]] void unfit(const char* what)
{
    throw std::invalid_argument(std::string("picture does not fit the format: ") + what);
}

}  // namespace

PictureWriter::PictureWriter(Format format, bool packed) : m_format(format), m_packed(packed) {}

std::vector<uint8_t> PictureWriter::getBytes(GfxPixmap& pix) const
{
    SDL_Surface* s = pix.getSurface();
    if (s->format->BitsPerPixel != 8) {
        unfit("not 8 bits per pixel");
    }
    const int width = s->w, height = s->h;
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIZE || height > MAX_PICTURE_SIZE) {
        unfit("size");
    }

    std::vector<uint8_t> out;
    switch (m_format) {
        case fmt_QX:
            out.push_back('Q');
            out.push_back('X');
            break;
        case fmt_QY:
            out.push_back('Q');
            out.push_back('Y');
            break;
        case fmt_Raw8:
            out.push_back(0x00);
            out.push_back(0x08);
            break;
    }
    putU16(out, unsigned(width));
    putU16(out, unsigned(height));
    if (m_format == fmt_QX) {
        putColors(out, s, QX_FIRST_COLOR, QX_NUM_COLORS);
    } else if (m_format == fmt_QY) {
        putColors(out, s, QY_FIRST_COLOR, QY_NUM_COLORS);
    }

    // The pixels are read just between lock and unlock; the throwing branches in the loop unlock
    // first for the same reason.
    if (!pix.lock()) {
        unfit("cannot lock");
    }
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which can be more than the width.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < width; ++x) {
            const uint8_t p = row[x];
            if (m_format == fmt_QX) {
                if (p > QX_MAX_PIXEL) {
                    pix.unlock();
                    unfit("pixel above 15");
                }
                // Even pixels in the low nibble; an odd width leaves the last high nibble 0.
                if ((x & 1) == 0) {
                    out.push_back(p);
                } else {
                    // Completes the byte pushed for the pixel before: 5 followed by 10 gives 0xA5.
                    // Each row starts a new byte, because x = 0 always pushes.
                    out.back() |= uint8_t(p << 4);
                }
            } else if (m_format == fmt_QY) {
                if (p > QY_MAX_PIXEL) {
                    pix.unlock();
                    unfit("pixel above 223");
                }
                // Values 0 to 15 stay, 16 to 223 move up to 48 to 255, so the first stored colour,
                // 160, is written as 192. Bytes 16 to 47 don't occur among the pixels.
                out.push_back(p < 16 ? p : uint8_t(p + 32));
            } else {
                out.push_back(p);
            }
        }
    }
    pix.unlock();

    if (m_packed) {
        // Packing covers the whole image, signature, size and colours included, not just the
        // pixels.
        return RleWriter().add(out).getBytes();
    }
    return out;
}

bool PictureWriter::write(Stream& out, GfxPixmap& pix) const
{
    return writeAll(out, getBytes(pix));
}

void PictureWriter::save(const simple_string& fileName, GfxPixmap& pix) const
{
    saveFile(fileName, getBytes(pix));
}
