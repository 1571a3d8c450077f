#include "core/trace.h"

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

void trace_rij(int64_t t_us, const char* loop, uint32_t sample, int16_t state,
               uint16_t positie, int16_t snelheid, int16_t out, uint16_t setpositie,
               int16_t setsnelheid, int sleutel, const char* net)
{
    FILE* f = trace_bestand;
    if (!f)
        return;
    std::fprintf(f, "%lld,%s,%u,%d,%u,%d,%d,%u,%d,", static_cast<long long>(t_us), loop,
                 static_cast<unsigned>(sample), state, static_cast<unsigned>(positie), snelheid,
                 out, static_cast<unsigned>(setpositie), setsnelheid);
    if (net)
        std::fputs(net, f);
    else if (sleutel >= 0x100)
        std::fprintf(f, "0:%d", sleutel & 0xFF);
    else if (sleutel >= 0)
        std::fprintf(f, "%d", sleutel);
    std::fputc('\n', f);
}
