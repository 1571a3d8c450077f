// Normalised screen coordinates and the bevelled panel.
#pragma once
#include <cstdint>

int pixx(double x);  // trunc(x * dX), the product in double precision
int pixy(double y);  // trunc(y * dY)

// A line between two normalised points, in the colour and write mode in force.
void lijn(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

void Gwindow(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
             int16_t Wcol, int16_t Wsha, int16_t Lcol, int16_t Lsha);
