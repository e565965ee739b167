// The provider of the game client's battle pictures (the "wpvcr" file of left- and right-facing
// ship pictures).
#pragma once

#include <cstdint>

#include "io/substream.h"
#include "resmgr/simpleprovider.h"

// "rship" N (right-facing, side 0) and "lship" N (left-facing, side 1) for N from 1 to 160. The
// pixel at (0, 0) of each picture is its transparent colour.
//
// File layout (little-endian), per side s: at 1000 s, 160 positions of 4 bytes, each one more
// than the picture's file offset; at 1000 s + 649, 160 sizes of 2 bytes. A picture is present
// when both its stored position and its size are not 0, and it must end within the file.
class ResProviderClientVcr : public ResSimpleProvider {
   public:
    static constexpr int NUM_PICTURES = 160;
    static constexpr int SIDE_SPACING = 1000;
    static constexpr int SIZES_OFFSET = 649;

    // Opens the file (the name's case need not match) and reads both tables; throws what
    // opening the file throws, and FileFormatException "File `NAME' is invalid" when a table
    // cannot be read.
    explicit ResProviderClientVcr(const simple_string& fileName);
    ~ResProviderClientVcr() override;

    void loadPixmap(ResManager& manager, ResId id) override;

    // The picture's stored position (0: none) and size, for side 0 or 1 and N from 1 to 160.
    uint32_t getStoredPosition(int side, int n) const { return m_positions[side][n - 1]; }
    uint16_t getSize(int side, int n) const { return m_sizes[side][n - 1]; }

   private:
    Ptr<SubStream> m_file;
    int32_t m_fileSize;
    uint32_t m_positions[2][NUM_PICTURES];
    uint16_t m_sizes[2][NUM_PICTURES];
};
