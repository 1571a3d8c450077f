#include "control/sample.h"

#include <cmath>
#include <cstdio>

#include "app/state.h"
#include "control/trace.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "port/timer.h"

far_ptr<uint8_t> sample_flag()
{
    return MK_FP<uint8_t>(0x40, 0xA0);
}

int64_t sample_begin(uint16_t periode)
{
    canceleventwait_micro();
    eventwait_micro(periode);
    return trace_bestand ? platform_klok_us() : 0;
}

void sample_wacht(far_ptr<uint8_t> flag)
{
    while (!(*flag & 0x80)) {
    }
}

int lees_toets()
{
    if (!kbhit())
        return -1;
    int code = getch();
    if (code == 0)
        return 0x100 | (getch() & 0xFF);
    return code & 0xFF;
}

int16_t afgerond(int16_t delta, float Kr, float Kl)
{
    double hulp;
    double integer;
    double rest;

    if (delta > 0)
        hulp = delta * static_cast<double>(Kr);
    else
        hulp = std::abs(delta) * static_cast<double>(Kl);
    rest = std::modf(hulp, &integer);
    if (rest > 0)
        integer = integer + 1;
    if (delta > 0)
        return static_cast<int16_t>(integer);
    return static_cast<int16_t>(-integer);
}

int16_t begrensd(int16_t out, int16_t maxout, int16_t minout)
{
    if (out > maxout)
        out = maxout;
    if (out < minout)
        out = minout;
    return out;
}

int16_t pi_stap(int16_t deltaregel, float* inthulp, const struct parm* parm)
{
    int16_t hooghulp = afgerond(deltaregel, parm->Kpir, parm->Kpil);
    double stap = static_cast<double>(parm->periode) / static_cast<double>(parm->Tpi) / 1000.0;
    *inthulp = static_cast<float>(static_cast<double>(*inthulp) + hooghulp * stap);
    // The sum in double: -0.1 and +0.1 that do not cancel in single precision
    // leave -1.5e-9, which must not make 1 out of a proportional part of 1.
    int16_t out = begrensd(
        static_cast<int16_t>(static_cast<double>(hooghulp) + static_cast<double>(*inthulp)),
        parm->maxout, parm->minout);
    if (*inthulp > parm->maxout)
        *inthulp = parm->maxout;
    if (*inthulp < parm->minout)
        *inthulp = parm->minout;
    return out;
}

struct setregel setregel_plaats()
{
    float ddY = static_cast<float>((vizier.Y2 - vizier.Y1) * dY / 100.0);
    float setX = static_cast<float>(((vizier.X1 + vizier.X2) / 2) * dX);
    float setY = static_cast<float>(((vizier.Y1 + vizier.Y2) / 2) * dY);
    struct setregel r;
    r.x = static_cast<int>(setX);
    r.y = static_cast<int>(setY + 14.0 * ddY);
    return r;
}

void setregel_schrijf(struct setregel r, uint16_t setpositie)
{
    char buffer[22];
    std::snprintf(buffer, sizeof buffer, "Setpositie: %7.3f \xF8",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}

void setregel_cijfers(struct setregel r, uint16_t setpositie)
{
    char buffer[22];
    std::snprintf(buffer, sizeof buffer, "            %7.3f  ",
                  setpositie * static_cast<double>(resolutie));
    outtextxy(r.x, r.y, buffer);
}

void volgorde_start(struct volgorde* v, uint16_t periode)
{
    v->quit = 0;
    v->stop = 0;
    v->state = 0;
    v->counter = static_cast<int16_t>(static_cast<int32_t>(500000) / periode);
    v->counter1 = v->counter2 = v->counter3 = v->counter4 = v->counter;
    v->counter5 = 0;
    v->timeout = static_cast<int16_t>(static_cast<int32_t>(5000000) / periode);
}

void volgorde_esc(struct volgorde* v)
{
    v->quit = static_cast<int16_t>(v->quit + 1);
    v->counter5 = 0;
}

void volgorde_opstart(struct volgorde* v)
{
    if (v->state == 0) {
        v->counter1 = static_cast<int16_t>(v->counter1 - 1);
        if (v->counter1 == 0) {
            v->state = 1;
            v->counter2 = v->counter;
        }
    } else {
        v->counter2 = static_cast<int16_t>(v->counter2 - 1);
        if (v->counter2 == 0)
            v->state = 2;
    }
}

void volgorde_rust(struct volgorde* v, int16_t deltaregel, int16_t out)
{
    if (deltaregel == 0 && out == 0)
        v->counter5 = static_cast<int16_t>(v->counter5 + 1);
    else
        v->counter5 = 0;
    if (v->counter5 == v->timeout)
        v->quit = static_cast<int16_t>(v->quit + 1);
}

void volgorde_sluit(struct volgorde* v)
{
    v->state = 3;
    v->counter3 = v->counter;
}

void volgorde_slot(struct volgorde* v, int16_t deltaregel)
{
    if (v->state == 3) {
        v->counter3 = static_cast<int16_t>(v->counter3 - 1);
        if (v->counter3 == 0) {
            v->state = 4;
            v->counter4 = v->counter;
        }
        // A new set value during the standby: straight back to regulating.
        if (v->counter5 == v->timeout && deltaregel != 0) {
            v->state = 2;
            v->counter5 = 0;
            v->quit = 0;
        }
    } else {
        if (v->counter4 > 0)
            v->counter4 = static_cast<int16_t>(v->counter4 - 1);
        // In the standby quit is cleared every sample, so the loop idles here;
        // a new set value goes back through the start-up wait of state 1.
        if (v->counter5 == v->timeout) {
            v->quit = 0;
            if (deltaregel != 0) {
                v->counter5 = 0;
                v->counter2 = v->counter;
                v->state = 1;
            }
        }
        if (v->counter4 == 0 && v->quit != 0)
            v->stop = 1;
    }
}
