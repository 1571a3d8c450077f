// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a palette PNG back, for the golden-image tests: a library of its
// own (quintara_png_lezen), linked with libpng, so that the program itself
// does not load libpng at start.
#include <png.h>

#include <cstdio>
#include <vector>

#include "pc/png.h"

namespace {
// Reads a palette PNG into one byte a pixel, working in local buffers and handing them to the
// caller at the end. The signature is checked with plain stdio before libpng takes over the same
// open file. Errors inside libpng jump back to the setjmp in lees_png, after which the structures
// and the file are released on success and failure alike.
void stil(png_structp, png_const_charp) {}  // libpng warnings: not wanted
}  // namespace

bool lees_png(const char* pad, std::vector<uint8_t>& pixels, int& breedte, int& hoogte, png_details* details)
{
    if (!pad) return false;
    FILE* f = std::fopen(pad, "rb");
    if (!f) return false;
    unsigned char kop[8];
    if (std::fread(kop, 1, 8, f) != 8 || png_sig_cmp(kop, 0, 8) != 0) {
        std::fclose(f);
        return false;
    }
    std::vector<uint8_t> uit;
    std::vector<png_bytep> rijen;
    // With no error function given, libpng's default handler prints the message and jumps to
    // png_jmpbuf.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, stil);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    // Copies of the size that outlive the setjmp block; volatile for the same reason as `ok`.
    volatile png_uint_32 vw = 0, vh = 0;
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            // The signature has already been read from `f`, so libpng must start at the first
            // chunk.
            png_set_sig_bytes(png, 8);
            png_read_info(png, info);
            png_uint_32 w = 0, h = 0;
            int diepte = 0, type = 0;
            png_get_IHDR(png, info, &w, &h, &diepte, &type, nullptr, nullptr, nullptr);
            // The size limits bound the buffer at 16384 * 16384 = 268435456 bytes.
            if (type == PNG_COLOR_TYPE_PALETTE && diepte <= 8 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
                // Unpacks to one index a byte: a 4-bit row of 640 pixels grows from 320 to 640
                // bytes. It must be requested before png_read_update_info.
                if (diepte < 8) png_set_packing(png);
                png_read_update_info(png, info);
                uit.resize(size_t(w) * h);
                rijen.resize(h);
                // Taken after the resize, which could have moved the buffer.
                for (png_uint_32 y = 0; y < h; ++y) rijen[y] = uit.data() + size_t(y) * w;
                png_read_image(png, rijen.data());
                png_read_end(png, nullptr);
                if (details) {
                    *details = png_details{};
                    png_colorp pal = nullptr;
                    int n = 0;
                    // The palette belongs to `info`, so its entries are copied out before the
                    // structures are destroyed.
                    if (png_get_PLTE(png, info, &pal, &n) & PNG_INFO_PLTE) {
                        details->palet_grootte = n;
                        for (int i = 0; i < n && i < 256; ++i)
                            details->palet[i] = uint32_t(pal[i].red) << 16 | uint32_t(pal[i].green) << 8 | pal[i].blue;
                    }
                    png_uint_32 rx = 0, ry = 0;
                    int eenheid = 0;
                    if (png_get_pHYs(png, info, &rx, &ry, &eenheid) & PNG_INFO_pHYs) {
                        details->heeft_phys = true;
                        details->phys_x = rx;
                        details->phys_y = ry;
                        details->phys_eenheid = eenheid;
                    }
                }
                vw = w;
                vh = h;
                ok = true;
            }
        }
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    // The caller's pixels and sizes are untouched on failure.
    if (!ok) return false;
    pixels.swap(uit);
    breedte = int(vw);
    hoogte = int(vh);
    return true;
}
