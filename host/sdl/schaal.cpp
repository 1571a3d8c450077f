// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/schaal.h"

#include <algorithm>

namespace {

// One axis: output pixel i of `doel` samples the intermediate (bron x k
// pixels) at p = (i + 1/2) (bron k / doel) - 1/2, between the intermediate
// pixels floor(p) and floor(p) + 1 (clamped to the edge), which are the frame
// pixels floor(p) / k and (floor(p) + 1) / k.  In integers: p = teller / noemer.
std::vector<schaal_tap> as_maak(int bron, int k, int doel)
{
    std::vector<schaal_tap> taps(size_t(std::max(doel, 0)));
    const int64_t tussen = int64_t(bron) * k, noemer = 2 * int64_t(doel);
    for (int i = 0; i < doel; i++) {
        const int64_t teller = (2 * int64_t(i) + 1) * tussen - doel;
        int64_t p = teller >= 0 ? teller / noemer : -((-teller + noemer - 1) / noemer);
        const int64_t rest = teller - p * noemer;  // 0 <= rest < noemer
        int64_t w = (rest * 256 + noemer / 2) / noemer;
        int64_t pa = std::clamp<int64_t>(p, 0, tussen - 1), pb = std::clamp<int64_t>(p + 1, 0, tussen - 1);
        schaal_tap t{uint16_t(pa / k), uint16_t(pb / k), uint16_t(w)};
        if (t.a == t.b || t.w == 0) t = {t.a, t.a, 0};
        else if (t.w == 256) t = {t.b, t.b, 0};
        taps[size_t(i)] = t;
    }
    return taps;
}

// `a` and `b` mixed, w/256 of b, each 8-bit channel on its own.
inline uint32_t meng(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t v = 256 - w;
    const uint32_t laag = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t hoog = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return laag | hoog;
}

// The output pixels [eerste, laatste] of an axis that take a frame pixel of
// [van, tot): a run, since both taps only ever move forward.
void as_bereik(const std::vector<schaal_tap>& taps, int van, int tot, int& eerste, int& laatste)
{
    auto begin = std::partition_point(taps.begin(), taps.end(), [&](const schaal_tap& t) { return t.b < van; });
    auto eind = std::partition_point(begin, taps.end(), [&](const schaal_tap& t) { return t.a < tot; });
    eerste = int(begin - taps.begin());
    laatste = int(eind - taps.begin()) - 1;
}

}  // namespace

rechthoek schaal_kader(int b, int h)
{
    rechthoek r;
    if (int64_t(b) * 3 > int64_t(h) * 4) {
        r.h = h;
        r.b = int(int64_t(h) * 4 / 3);
    } else {
        r.b = b;
        r.h = int(int64_t(b) * 3 / 4);
    }
    r.x = (b - r.b) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

int schaal_factor(int bron, int doel, int max)
{
    if (bron <= 0) return 1;
    int k = std::max(1, (doel + bron - 1) / bron);
    if (max > 0) k = std::max(1, std::min(k, max / bron));
    return k;
}

void schaal_maak(schaal_keten* k, int bron_b, int bron_h, int venster_b, int venster_h, int max_b, int max_h)
{
    k->bron_b = bron_b;
    k->bron_h = bron_h;
    k->venster_b = venster_b;
    k->venster_h = venster_h;
    k->kader = schaal_kader(venster_b, venster_h);
    k->kx = schaal_factor(bron_b, k->kader.b, max_b);
    k->ky = schaal_factor(bron_h, k->kader.h, max_h);
    k->kolommen = as_maak(bron_b, k->kx, k->kader.b);
    k->rijen = as_maak(bron_h, k->ky, k->kader.h);
}

rechthoek schaal_naar_venster(const schaal_keten& k, rechthoek r)
{
    int x0, x1, y0, y1;
    as_bereik(k.kolommen, r.x, r.x + r.b, x0, x1);
    as_bereik(k.rijen, r.y, r.y + r.h, y0, y1);
    if (r.b <= 0 || r.h <= 0 || x1 < x0 || y1 < y0) return rechthoek{};
    return rechthoek{k.kader.x + x0, k.kader.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

void schaal_teken(const schaal_keten& k, const uint8_t* frame, const uint32_t kleuren[16], uint32_t* uit,
                  int pitch, rechthoek r)
{
    const int x0 = std::max(r.x, k.kader.x) - k.kader.x;
    const int x1 = std::min(r.x + r.b, k.kader.x + k.kader.b) - k.kader.x;
    const int y0 = std::max(r.y, k.kader.y) - k.kader.y;
    const int y1 = std::min(r.y + r.h, k.kader.y + k.kader.h) - k.kader.y;
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    // Frame rows mixed along the columns, kept while the next output rows
    // take the same frame rows (each frame row covers about three).
    std::vector<uint32_t> lijn[2] = {std::vector<uint32_t>(size_t(n)), std::vector<uint32_t>(size_t(n))};
    int lijn_rij[2] = {-1, -1};
    // The line of frame row `fy`, made in the slot that does not hold `houd`.
    auto plek = [&](int fy, int houd) -> const uint32_t* {
        for (int s = 0; s < 2; s++)
            if (lijn_rij[s] == fy) return lijn[s].data();
        const int s = lijn_rij[0] == houd ? 1 : 0;
        const uint8_t* f = frame + size_t(fy) * k.bron_b;
        uint32_t* l = lijn[s].data();
        for (int i = 0; i < n; i++) {
            const schaal_tap& t = k.kolommen[size_t(x0 + i)];
            const uint32_t a = kleuren[f[t.a] & 15];
            l[i] = t.w ? meng(a, kleuren[f[t.b] & 15], t.w) : a;
        }
        lijn_rij[s] = fy;
        return l;
    };
    for (int y = y0; y < y1; y++) {
        const schaal_tap& t = k.rijen[size_t(y)];
        uint32_t* u = uit + size_t(k.kader.y + y) * pitch + k.kader.x + x0;
        const uint32_t* a = plek(t.a, t.b);
        if (!t.w) {
            std::copy(a, a + n, u);
            continue;
        }
        const uint32_t* b = plek(t.b, t.a);
        for (int i = 0; i < n; i++) u[i] = meng(a[i], b[i], t.w);
    }
}
