// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots as indexed PNG files, with libpng, which is loaded when the
// first one is written: a run that writes none does not load it at all.
#include "pc/png.h"

#include <dlfcn.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <type_traits>

#include "core/uitvoer.h"

namespace {

// Turns a framebuffer into a palette PNG. schrijf_png checks its input, prepares row pointers,
// palette and pixel aspect, and has laad_libpng fill the table `lib`, which must succeed before
// anything is called through it. libpng then hands its bytes to schrijf_stuk, which passes them to
// the output writer. A libpng error or a failed write ends in sprong, which jumps back to the
// setjmp in schrijf_png; the cleanup there serves success and failure alike.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's name below");
constexpr const char* libpng_naam = "libpng16.so.16";

// The calls of libpng that the writer makes.
struct libpng {
    // decltype takes only the type from the header, so naming a function here makes no link-time
    // reference to libpng.
    decltype(&png_create_write_struct) create_write_struct;
    decltype(&png_create_info_struct) create_info_struct;
    decltype(&png_destroy_write_struct) destroy_write_struct;
    decltype(&png_set_longjmp_fn) set_longjmp_fn;
    decltype(&png_longjmp) longjmp;
    decltype(&png_error) error;
    decltype(&png_get_io_ptr) get_io_ptr;
    decltype(&png_set_write_fn) set_write_fn;
    decltype(&png_set_IHDR) set_IHDR;
    decltype(&png_set_PLTE) set_PLTE;
    decltype(&png_set_pHYs) set_pHYs;
    decltype(&png_write_info) write_info;
    decltype(&png_write_image) write_image;
    decltype(&png_write_end) write_end;
};

libpng lib;

// Load libpng once; the reason in `reden` when it cannot be.
bool laad_libpng(std::string& reden)
{
    // Only success is remembered: after a failed load the next call tries again.
    static bool geladen = false;
    if (geladen) return true;
    void* h = dlopen(libpng_naam, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* fout = dlerror();
        reden = std::string(libpng_naam) + " could not be loaded" + (fout ? std::string(" (") + fout + ")" : "");
        return false;
    }
    bool alles = true;
    auto zoek = [&](auto& f, const char* naam) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, naam));
        if (!f) alles = false;
    };
    zoek(lib.create_write_struct, "png_create_write_struct");
    zoek(lib.create_info_struct, "png_create_info_struct");
    zoek(lib.destroy_write_struct, "png_destroy_write_struct");
    zoek(lib.set_longjmp_fn, "png_set_longjmp_fn");
    zoek(lib.longjmp, "png_longjmp");
    zoek(lib.error, "png_error");
    zoek(lib.get_io_ptr, "png_get_io_ptr");
    zoek(lib.set_write_fn, "png_set_write_fn");
    zoek(lib.set_IHDR, "png_set_IHDR");
    zoek(lib.set_PLTE, "png_set_PLTE");
    zoek(lib.set_pHYs, "png_set_pHYs");
    zoek(lib.write_info, "png_write_info");
    zoek(lib.write_image, "png_write_image");
    zoek(lib.write_end, "png_write_end");
    // One missing name fails the whole load. Closing the handle makes the pointers already found
    // invalid, and `geladen` stays false so that they are not used.
    if (!alles) {
        dlclose(h);
        reden = std::string(libpng_naam) + " lacks calls the writer needs";
        return false;
    }
    geladen = true;
    return true;
}

void stil(png_structp, png_const_charp) {}  // libpng warnings: not wanted

void schrijf_stuk(png_structp png, png_bytep data, png_size_t n)
{
    // The error call does not return: it reaches sprong, which abandons the rest of the image.
    if (!uitvoer_schrijf(static_cast<uitvoer*>(lib.get_io_ptr(png)), data, n)) lib.error(png, "write");
}

void geen_flush(png_structp) {}

// A failed write was said by the writer; libpng only jumps back.
[[noreturn]] void sprong(png_structp png, png_const_charp)
{
    lib.longjmp(png, 1);
    std::abort();  // not reached: the pointer does not carry libpng's noreturn
}

}  // namespace

bool schrijf_png(const char* pad, const graph_screen& s, std::string* reden)
{
    if (!pad || !*pad || !s.pixels || s.breedte <= 0 || s.hoogte <= 0) {
        if (reden) *reden = "cannot write a screenshot: " + std::string(pad && *pad ? "no screen" : "no file name");
        return false;
    }
    std::vector<png_bytep> rijen(size_t(s.hoogte));
    // The rows point straight into the framebuffer, so its pixels must stay in place until the
    // image is written.
    for (int y = 0; y < s.hoogte; ++y) rijen[size_t(y)] = s.pixels + size_t(y) * s.breedte;
    png_color palet[16];
    for (int i = 0; i < 16; ++i) {
        // The casts keep the low byte: 0xAA5500 gives 0xAA, then 0x55 out of 0xAA55, then 0x00.
        palet[i].red = png_byte(ega_palet[i] >> 16);
        palet[i].green = png_byte(ega_palet[i] >> 8);
        palet[i].blue = png_byte(ega_palet[i]);
    }
    // Pixels per unit for a 4:3 display: x : y = 3 w : 4 h, reduced.
    uint32_t px = 3u * uint32_t(s.breedte), py = 4u * uint32_t(s.hoogte);
    // For 640 x 350 this is gcd(1920, 1400) = 40, which leaves 48 and 35.
    uint32_t d = std::gcd(px, py);
    px /= d, py /= d;

    std::string waarom;
    // Loading comes before the output is opened, so a missing library leaves nothing to undo.
    if (!laad_libpng(waarom)) {
        if (reden) *reden = "cannot write " + std::string(pad) + ": " + waarom;
        return false;
    }

    // Through the output writer: a failure leaves an old file as it was.
    uitvoer u;
    if (!uitvoer_open(&u, pad)) {
        if (reden) *reden = u.fout;
        return false;
    }
    png_structp png = lib.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, sprong, stil);
    png_infop info = png ? lib.create_info_struct(png) : nullptr;
    // Changed after setjmp and read after a possible longjmp; without volatile its value would
    // then be indeterminate.
    volatile bool ok = false;
    if (png && info) {
        // Zero on the first pass, 1 when sprong jumps back. `rijen` and `u` are built before this
        // point, so the jump skips no destructor of theirs.
        if (setjmp(*lib.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf))) == 0) {
            lib.set_write_fn(png, &u, schrijf_stuk, geen_flush);
            lib.set_IHDR(png, info, png_uint_32(s.breedte), png_uint_32(s.hoogte), 8, PNG_COLOR_TYPE_PALETTE,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            lib.set_PLTE(png, info, palet, 16);
            lib.set_pHYs(png, info, px, py, PNG_RESOLUTION_UNKNOWN);
            lib.write_info(png, info);
            lib.write_image(png, rijen.data());
            lib.write_end(png, info);
            ok = true;
        }
    }
    // Reached on both paths; a null stands for a structure that could not be created.
    lib.destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // A reason already left by the output writer is more precise and is kept; this text covers
    // failures in libpng itself.
    if (!ok && u.fout.empty()) u.fout = "cannot write " + std::string(pad) + ": the PNG could not be made";
    if (!ok) {
        // Closing can fail too, and then falls through to the same report as a failed image.
        uitvoer_weg(&u);
    } else if (uitvoer_sluit(&u)) {
        return true;
    }
    if (reden) *reden = u.fout;
    return false;
}
