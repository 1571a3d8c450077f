// The maker's emblem (placeholder outline while the drawing is worked out).
#include "instruments/emblem.h"

#include "app/state.h"
#include "platform/graphics.h"

void logo(int X1, int Y1, int X2, int Y2)
{
    const float ddX = static_cast<float>((X2 - X1) * static_cast<double>(dX) / 100.0);
    const float ddY = static_cast<float>((Y2 - Y1) * static_cast<double>(dY) / 100.0);
    const float setX = static_cast<float>(X1 * static_cast<double>(dX));
    const float setY = static_cast<float>(Y1 * static_cast<double>(dY));
    line(static_cast<int>(setX), static_cast<int>(setY),
         static_cast<int>(setX + 100.0 * ddX), static_cast<int>(setY + 100.0 * ddY));
}
