// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/trace.h"

#include "core/samplerij.h"

FILE* trace_bestand = nullptr;

static void kop(FILE* f)
{
    std::fputs("t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key\n", f);
}

bool trace_open(const char* pad)
{
    FILE* f = std::fopen(pad, "w");
    if (!f)
        return false;
    trace_naar(f);
    return true;
}

void trace_naar(FILE* f)
{
    trace_bestand = f;
    if (f)
        kop(f);
}

void trace_sluit()
{
    if (trace_bestand)
        std::fclose(trace_bestand);
    trace_bestand = nullptr;
}

void trace_schrijf(const struct samplerij* r)
{
    FILE* f = trace_bestand;
    if (!f)
        return;
    std::fprintf(f, "%lld,%s,%u,%d,%u,%d,%d,%u,%d,", static_cast<long long>(r->t_us),
                 lus_naam(r->lus), static_cast<unsigned>(r->sample), r->state,
                 static_cast<unsigned>(r->positie), r->snelheid, r->out,
                 static_cast<unsigned>(r->setpositie), r->setsnelheid);
    if (r->bron)
        std::fprintf(f, "%c:%d", r->bron, static_cast<int>(r->aanvraag));
    else if (r->toets >= 0x100)
        std::fprintf(f, "0:%d", static_cast<int>(r->toets & 0xFF));
    else if (r->toets >= 0)
        std::fprintf(f, "%d", static_cast<int>(r->toets));
    std::fputc('\n', f);
}
