// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots as indexed PNG files, with libpng.
#include "pc/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <numeric>
#include <string>

#include "core/uitvoer.h"

namespace {

void stil(png_structp, png_const_charp) {}  // libpng warnings: not wanted

void schrijf_stuk(png_structp png, png_bytep data, png_size_t n)
{
    if (!uitvoer_schrijf(static_cast<uitvoer*>(png_get_io_ptr(png)), data, n)) png_error(png, "write");
}

void geen_flush(png_structp) {}

// A failed write was said by the writer; libpng only jumps back.
[[noreturn]] void sprong(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

bool schrijf_png(const char* pad, const graph_screen& s, std::string* reden)
{
    if (!pad || !*pad || !s.pixels || s.breedte <= 0 || s.hoogte <= 0) {
        if (reden) *reden = "cannot write a screenshot: " + std::string(pad && *pad ? "no screen" : "no file name");
        return false;
    }
    std::vector<png_bytep> rijen(size_t(s.hoogte));
    for (int y = 0; y < s.hoogte; ++y) rijen[size_t(y)] = s.pixels + size_t(y) * s.breedte;
    png_color palet[16];
    for (int i = 0; i < 16; ++i) {
        palet[i].red = png_byte(ega_palet[i] >> 16);
        palet[i].green = png_byte(ega_palet[i] >> 8);
        palet[i].blue = png_byte(ega_palet[i]);
    }
    // Pixels per unit for a 4:3 display: x : y = 3 w : 4 h, reduced.
    uint32_t px = 3u * uint32_t(s.breedte), py = 4u * uint32_t(s.hoogte);
    uint32_t d = std::gcd(px, py);
    px /= d, py /= d;

    // Through the output writer: a failure leaves an old file as it was.
    uitvoer u;
    if (!uitvoer_open(&u, pad)) {
        if (reden) *reden = u.fout;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, sprong, stil);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_set_write_fn(png, &u, schrijf_stuk, geen_flush);
            png_set_IHDR(png, info, png_uint_32(s.breedte), png_uint_32(s.hoogte), 8, PNG_COLOR_TYPE_PALETTE,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_PLTE(png, info, palet, 16);
            png_set_pHYs(png, info, px, py, PNG_RESOLUTION_UNKNOWN);
            png_write_info(png, info);
            png_write_image(png, rijen.data());
            png_write_end(png, info);
            ok = true;
        }
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok && u.fout.empty()) u.fout = "cannot write " + std::string(pad) + ": the PNG could not be made";
    if (!ok) {
        uitvoer_weg(&u);
    } else if (uitvoer_sluit(&u)) {
        return true;
    }
    if (reden) *reden = u.fout;
    return false;
}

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
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, stil);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    volatile png_uint_32 vw = 0, vh = 0;
    if (png && info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_sig_bytes(png, 8);
            png_read_info(png, info);
            png_uint_32 w = 0, h = 0;
            int diepte = 0, type = 0;
            png_get_IHDR(png, info, &w, &h, &diepte, &type, nullptr, nullptr, nullptr);
            if (type == PNG_COLOR_TYPE_PALETTE && diepte <= 8 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
                if (diepte < 8) png_set_packing(png);
                png_read_update_info(png, info);
                uit.resize(size_t(w) * h);
                rijen.resize(h);
                for (png_uint_32 y = 0; y < h; ++y) rijen[y] = uit.data() + size_t(y) * w;
                png_read_image(png, rijen.data());
                png_read_end(png, nullptr);
                if (details) {
                    *details = png_details{};
                    png_colorp pal = nullptr;
                    int n = 0;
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
    if (!ok) return false;
    pixels.swap(uit);
    breedte = int(vw);
    hoogte = int(vh);
    return true;
}
