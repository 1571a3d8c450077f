#include "control/sample.h"

#include "core/toetscodes.h"
#include "core/trace.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "port/eventwait.h"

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
        return geen_toets;
    int code = getch();
    if (code == 0)
        return extended_toets(static_cast<uint8_t>(getch()));
    return code & 0xFF;
}
