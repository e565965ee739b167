// PNG output through libpng.
#include "tests/support/pngwriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace uitest {

namespace {

// Returns the raw pixel value in the surface's own format; writePng() has SDL_GetRGB turn it into
// channels, through the palette for indexed surfaces. The coordinates must lie inside the surface,
// and a surface that needs locking must be locked.
uint32_t readPixel(SDL_Surface* s, int x, int y)
{
    // The pitch is the row length in bytes and may include padding, so width times pixel size
    // would drift on later rows.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1:
            return p[0];
        case 2:
            return *reinterpret_cast<const uint16_t*>(p);
        case 3:
            // No integer type has three bytes, so the value is put together low byte first: 11 22
            // 33 (hex) gives 0x332211.
            return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
        default:
            return *reinterpret_cast<const uint32_t*>(p);
    }
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& path)
{
    if (surface == nullptr) {
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // The error code keeps this call from throwing. A folder that could not be made shows up
        // below, when fopen fails.
        std::filesystem::create_directories(parent, ec);
    }
    const int w = surface->w, h = surface->h;
    // Packed RGB without row padding: in a picture 10 wide, pixel (2, 1) starts at (1 * 10 + 2) *
    // 3 = 36.
    std::vector<png_byte> rows(size_t(w) * h * 3);
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(readPixel(surface, x, y), surface->format, &r, &g, &b);
            png_byte* out = &rows[(size_t(y) * w + x) * 3];
            out[0] = r;
            out[1] = g;
            out[2] = b;
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }

    // The picture goes to a temporary name first and is renamed once complete, so a failed write
    // leaves no partial file under the final name.
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot create %s\n", temp.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // With no error handlers given, libpng reports an error in the calls below by jumping back to
    // this setjmp, which then returns nonzero and enters the cleanup. The null tests must come
    // first because png_jmpbuf needs a valid struct.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(temp.c_str());
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, &rows[size_t(y) * w * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered data, so a full disk may show only here. The result therefore
    // has to be known before the rename.
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace uitest
