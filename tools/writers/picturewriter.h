// Writer of the program's own picture formats ("QX", "QY", raw 8-bit), plain or run-length packed.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/pixmap.h"
#include "io/stream.h"
#include "ormund/sstring.h"

// Encodes an 8-bit picture. The pixels and colours must fit the format:
// - fmt_QX: pixels 0 to 15; palette entries 10 to 14 are stored, the others are the standard ones;
// - fmt_QY: pixels 0 to 223; palette entries 160 to 223 are stored, the others are the standard
//   ones;
// - fmt_Raw8: any pixel; the standard palette is implied and pixel 255 is transparent.
// Width and height must be 1 to 1000. Colours are stored as components 0 to 63, so a colour
// that a reader produced is written back unchanged.
class PictureWriter {
   public:
    enum Format { fmt_QX, fmt_QY, fmt_Raw8 };

    // With packed set the file is run-length compressed as a whole.
    explicit PictureWriter(Format format, bool packed = false);

    // The file for the picture; throws std::invalid_argument when the picture does not fit the
    // format.
    std::vector<uint8_t> getBytes(GfxPixmap& pix) const;

    // Writes the file to the stream; false when the stream took less.
    bool write(Stream& out, GfxPixmap& pix) const;

    // Writes the file under the name, replacing it; throws FileOpenException or FileIOException.
    void save(const simple_string& fileName, GfxPixmap& pix) const;

   private:
    Format m_format;
    bool m_packed;
};
