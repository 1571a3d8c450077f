// SPDX-License-Identifier: GPL-2.0-or-later
// A window's picture on SDL: a 16-colour framebuffer through the present
// chain (host/sdl/schaal.h) into an SDL window, converting and uploading
// only the rectangles that changed since the frame last presented, and
// presenting at most once per refresh of the display.  One record per
// window: a second window shows a framebuffer of its own with a record of
// its own.
//
// Two renderers.  The window's own surface (software): the chain is drawn
// into the window's pixels, only where the frame changed, and only those
// rectangles go to the display.  SDL's renderer on OpenGL (gpu): the
// changed rectangles are uploaded into a texture of the frame, copied into
// the intermediate texture at whole factors, and the intermediate is
// scaled linearly into the window.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "host/beeld.h"
#include "host/sdl/schaal.h"
#include "host/sdl/tekenaar.h"

struct graph_screen;

struct sdl_beeld {
    SDL_Window* venster = nullptr;
    tekenaar_soort soort = tekenaar_software;
    std::string naam;     // the renderer in words, for --stats
    getoond_beeld beeld;  // the framebuffer and what the window shows of it
    schaal_keten keten;   // for the window's size now
    bool heel = true;     // everything to draw at the next frame
    // The window's surface.
    SDL_Surface* doel = nullptr;     // the surface drawn last (another after a resize)
    SDL_Surface* schaduw = nullptr;  // 32 bits, when the window's pixels are not
    uint32_t kleuren[16] = {};       // the palette in the surface's format
    // SDL's renderer.
    SDL_Renderer* tekenaar = nullptr;
    SDL_Texture* bron = nullptr;    // the frame in colour, 1:1
    SDL_Texture* tussen = nullptr;  // the intermediate, or none at factors 1
    // Work space, kept from frame to frame.
    std::vector<rechthoek> vuil;
    std::vector<SDL_Rect> rects;
    std::vector<uint32_t> rgb;
};

// The OpenGL renderer string (GL_RENDERER) of a context on `venster` (made
// with SDL_WINDOW_OPENGL) and its vendor, "" when no context can be made;
// the context is gone again on return.
std::string sdl_beeld_gl_naam(SDL_Window* venster);

// The 16 colours as pixel values of the format `f` (8 bits a channel).
void sdl_beeld_kleuren(const SDL_PixelFormat* f, uint32_t kleuren[16]);

// The renderer in words for --stats, for the window's own surface with
// OpenGL's renderer string `gl_naam` ("" when not known).
std::string sdl_beeld_software_naam(const std::string& gl_naam);

// Start the picture of `scherm` in `venster` with renderer `soort` (software
// or gpu; `gl_naam` what OpenGL reported, for the name in --stats).  False
// with a reason when the renderer cannot start.
bool sdl_beeld_open(sdl_beeld* p, SDL_Window* venster, tekenaar_soort soort, const std::string& gl_naam,
                    const graph_screen* scherm, std::string& reden);
void sdl_beeld_sluit(sdl_beeld* p);
// Everything to be drawn again at the next frame (exposed, resized, lost).
void sdl_beeld_heel(sdl_beeld* p);
// What an event means for the picture: its window exposed or resized, the
// renderer's textures lost.
void sdl_beeld_gebeurtenis(sdl_beeld* p, const SDL_Event& e);
// When the next frame is due (INT64_MAX: nothing new to show).
int64_t sdl_beeld_volgend(sdl_beeld* p);
// Present a frame if one is due at `nu`; whether it did.
bool sdl_beeld_toon(sdl_beeld* p, int64_t nu);
