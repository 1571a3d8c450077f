// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/kies.h"

#ifdef __EMSCRIPTEN__
extern const host host_web;

const host* host_kies(bool headless, bool realtime)
{
    if (headless) return realtime ? &host_headless_echt : &host_headless;
    return &host_web;
}

bool host_venster_ontbreekt() { return false; }
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

// The host of a run whose window module could not be loaded: its start
// fails with the reason.
std::string module_fout;
bool fout_start(const host_diensten&, std::string& reden)
{
    reden = module_fout;
    return false;
}
void niets() {}
bool niet_open(int, int, std::string& reden)
{
    reden = module_fout;
    return false;
}
void niet_wachten(int64_t) {}
int64_t geen_klok() { return 0; }
int64_t geen_beeld() { return INT64_MAX; }
const host host_zonder_venster = {"sdl", fout_start, niets, niet_open, niets, niets, niets, niet_wachten, geen_klok, geen_beeld};

// The folder of the program's own binary, with a slash ("" when unknown).
std::string eigen_map()
{
    char pad[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", pad, sizeof pad - 1);
    if (n <= 0) return "";
    std::string map(pad, static_cast<size_t>(n));
    return map.substr(0, map.rfind('/') + 1);
}

// The window module: beside the binary in the build folder, otherwise in
// the program's library folder of the installation.  Null with the reason
// in module_fout when it cannot be loaded.
void* module_laden()
{
    const std::string map = eigen_map();
    if (map.empty()) {
        // Never a name the loader would look up on its own, nor one in the
        // working folder.
        module_fout =
            "the window module cannot be loaded: the program's own folder is unknown; run the program "
            "headless (quintara --headless --realtime)";
        return nullptr;
    }
    const std::string naast = map + QUINTARA_VENSTER_MODULE;
    const std::string geinstalleerd = map + QUINTARA_VENSTER_MAP "/" QUINTARA_VENSTER_MODULE;
    const bool is_naast = access(naast.c_str(), F_OK) == 0;
    if (!is_naast && access(geinstalleerd.c_str(), F_OK) != 0) {
        module_fout = "the window module is not there: looked for " + naast + " and " + geinstalleerd +
                      "; install the program whole, or run it headless (quintara --headless --realtime)";
        return nullptr;
    }
    const std::string& pad = is_naast ? naast : geinstalleerd;
    if (void* module = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    module_fout = "the window module " + pad + " cannot be loaded: " + dlerror() +
                  "; run the program headless (quintara --headless --realtime)";
    return nullptr;
}

const host* venster_laden()
{
    void* module = module_laden();
    if (!module) return &host_zonder_venster;
    using ingang = const host* (*)();
    if (auto venster = reinterpret_cast<ingang>(dlsym(module, "quintara_venster_host"))) return venster();
    module_fout =
        "the window module has no entry quintara_venster_host; run the program headless "
        "(quintara --headless --realtime)";
    dlclose(module);
    return &host_zonder_venster;
}

}  // namespace

const host* host_kies(bool headless, bool realtime)
{
    if (headless) return realtime ? &host_headless_echt : &host_headless;
    static const host* venster = venster_laden();
    return venster;
}

bool host_venster_ontbreekt() { return !module_fout.empty(); }

int host_proef()
{
    void* module = module_laden();
    using ingang = int (*)();
    auto proef = module ? reinterpret_cast<ingang>(dlsym(module, "quintara_venster_proef")) : nullptr;
    return proef ? proef() : 1;
}
#endif
