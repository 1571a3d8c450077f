// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer: a 16-colour paletted framebuffer with the classic PC
// graphics calls the program is written against.  Coordinates are pixels,
// (0,0) top left.  Only `line` (and `rectangle`, built from lines) honours the
// write mode; `bar`, `ellipse` and `outtextxy` always draw over what is there.
#pragma once
#include <cstdint>

// Driver numbers and modes as the detection reports them.
enum graphics_drivers { DETECT = 0,
                        CGA = 1,
                        EGA = 3,
                        HERCMONO = 7,
                        VGA = 9 };
enum graphics_modes { EGAHI = 1,
                      VGAHI = 2 };
// graphresult() codes.
enum graph_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grInvalidMode = -10,
    grError = -11,
};
enum write_modes { COPY_PUT = 0,
                   XOR_PUT = 1 };
enum fill_patterns { EMPTY_FILL = 0,
                     SOLID_FILL = 1 };
enum text_just { LEFT_TEXT = 0,
                 CENTER_TEXT = 1,
                 RIGHT_TEXT = 2,
                 BOTTOM_TEXT = 0,
                 TOP_TEXT = 2 };

// The drivers are part of the program; registering one only makes it known.
void EGAVGA_driver();
void CGA_driver();
void Herc_driver();
int registerbgidriver(void (*driver)());

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();  // last error, then reset to grOk
const char* grapherrormsg(int errorcode);
void detectgraph(int* graphdriver, int* graphmode);
int getmaxx();
int getmaxy();
void closegraph();

void cleardevice();
void setwritemode(int mode);
void setfillstyle(int pattern, int color);
void setcolor(int color);
int getcolor();
void bar(int left, int top, int right, int bottom);
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
// Two lines, the same pixels as line(x1, y1, x2, y2) and then line(x3, y3,
// x4, y4).  In exclusive-or mode a pixel that both lines set is left alone
// rather than toggled twice: a pointer moved a little, drawn in and out,
// touches only where the two differ.
void twee_lijnen(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char* textstring);
// The text placed as outtextxy places it, on a field of colour `veld`:
// every pixel of each character's box is set, the glyph's in the drawing
// colour and the rest in `veld`.  The same pixels as a full block (219) of
// each character in `veld` and then the text in the drawing colour, in one
// pass: a cell that already shows it changes no pixel.
void tekst_op_veld(int x, int y, const char* textstring, int veld);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);

// --- framebuffer access for the hosts, screenshots and tests ---
struct graph_screen {
    int breedte = 0;            // width in pixels
    int hoogte = 0;             // height in pixels
    uint8_t* pixels = nullptr;  // breedte * hoogte palette indices, row major
    bool open = false;          // between initgraph and closegraph
    uint32_t versie = 0;        // raised on every change of a pixel
};
const graph_screen& graph_scherm();
// The 16 colours as 0xRRGGBB.
inline constexpr uint32_t ega_palet[16] = {
    0x000000,
    0x0000AA,
    0x00AA00,
    0x00AAAA,
    0xAA0000,
    0xAA00AA,
    0xAA5500,
    0xAAAAAA,
    0x555555,
    0x5555FF,
    0x55FF55,
    0x55FFFF,
    0xFF5555,
    0xFF55FF,
    0xFFFF55,
    0xFFFFFF,
};
// Choose the mode that automatic detection picks: 640 x 350 (EGA), or
// 640 x 480 (VGA) when `vga` is set.
void graph_kies_vga(bool vga);
