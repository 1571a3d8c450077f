# SPDX-License-Identifier: GPL-2.0-or-later
"""The frequency-response picture of tools/plot-trace --bode.

Reads the rows that `quintara --bode LOOP --bode-out FILE.csv` writes and
draws three panels against a log frequency axis, in the look of the
step-response plots: the gain (dB), the phase (degrees, lag negative) and
the share of the response the fitted sine leaves unexplained; the measured
rows and the linear model together, the -3 dB bandwidth marked.
"""

import math
import os

COLUMNS = ["frequency_hz", "gain_db", "phase_deg", "unexplained",
           "model_gain_db", "model_phase_deg"]
C_MEASURED = "#1f4e9c"
C_MODEL = "#d0342c"
C_MARK = "#2e8b3e"


class BodeError(Exception):
    """The file cannot be drawn."""


def read_bode(path):
    try:
        with open(path, "r", encoding="utf-8-sig", newline="") as f:
            lines = [l for l in f.read().splitlines() if l.strip()]
    except OSError as e:
        raise BodeError(f"{path}: cannot read: {e.strerror}") from None
    except UnicodeDecodeError:
        raise BodeError(f"{path}: not a text file") from None
    if not lines:
        raise BodeError(f"{path}: empty (no header, no rows)")
    header = [h.strip() for h in lines[0].split(",")]
    if header != COLUMNS:
        raise BodeError(f"{path}: the header is not {','.join(COLUMNS)}")
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        cells = line.split(",")
        if len(cells) != len(COLUMNS):
            raise BodeError(f"{path} line {n}: {len(cells)} fields, not {len(COLUMNS)}")
        try:
            row = dict(zip(COLUMNS, (float(c) for c in cells)))
        except ValueError:
            raise BodeError(f"{path} line {n}: a field is not a number") from None
        if not (row["frequency_hz"] > 0 and math.isfinite(row["frequency_hz"])):
            raise BodeError(f"{path} line {n}: the frequency must be above 0")
        if rows and row["frequency_hz"] <= rows[-1]["frequency_hz"]:
            raise BodeError(f"{path} line {n}: the frequencies must rise")
        rows.append(row)
    if len(rows) < 2:
        raise BodeError(f"{path}: fewer than two rows")
    return rows


def crossing(rows, key, level):
    """Where `key` first falls below `level`, linear in log f between the two
    rows around it; None when it never does or is below from the start."""
    prev = None
    for r in rows:
        v = r[key]
        if prev is not None and math.isfinite(prev[key]) and prev[key] >= level and not v >= level:
            if not math.isfinite(v) or prev[key] == v:
                return prev["frequency_hz"]
            d = (prev[key] - level) / (prev[key] - v)
            l0, l1 = math.log10(prev["frequency_hz"]), math.log10(r["frequency_hz"])
            return 10 ** (l0 + d * (l1 - l0))
        prev = r
    return None


def block(name, rows, key):
    out = [f"${name} << EOD"]
    for r in rows:
        v = r[key]
        out.append(f"{r['frequency_hz']:.6g} {v:.6f}" if math.isfinite(v) else "")
    out.append("EOD")
    return "\n".join(out)


def q(text):
    return "'" + text.replace("'", "''") + "'"


def build_bode_script(rows, path, out_path, fmt, title=None):
    W, H = 1200, 980
    s = []
    if fmt == "svg":
        s.append(f"set terminal svg size {W},{H} dynamic enhanced "
                 f"font 'DejaVu Sans,11' background rgb 'white'")
    else:
        s.append(f"set terminal pngcairo size {W},{H} enhanced "
                 f"font 'DejaVu Sans,10' background rgb 'white'")
    s.append(f"set output {q(out_path)}")
    s.append("set encoding utf8")
    s.append("set multiplot")
    for key in COLUMNS[1:]:
        s.append(block(key, rows, key))

    f_lo, f_hi = rows[0]["frequency_hz"], rows[-1]["frequency_hz"]
    bw = crossing(rows, "gain_db", -3.0)
    lag90 = crossing(rows, "phase_deg", -90.0)
    moved = any(math.isfinite(r["gain_db"]) for r in rows)
    finite = [r[k] for r in rows for k in ("gain_db", "model_gain_db") if math.isfinite(r[k])]
    g_lo = math.floor(min(finite + [-6.0]) / 10) * 10
    g_hi = max(5.0, math.ceil(max(finite) / 5) * 5 + 5)
    phases = [r[k] for r in rows for k in ("phase_deg", "model_phase_deg") if math.isfinite(r[k])]
    p_lo = math.floor(min(phases + [-90.0]) / 45) * 45
    p_hi = max(0.0, math.ceil(max(phases) / 45) * 45)

    head = 70
    title = title or f"Frequency response: {os.path.basename(path)}"
    figures = []
    figures.append(f"−3 dB bandwidth {bw:.3g} Hz" if bw else
                   "gain below −3 dB from the lowest frequency" if moved and rows[0]["gain_db"] < -3 else
                   "no bandwidth: the antenna never moved" if not moved else
                   "gain above −3 dB over the whole range")
    if lag90:
        figures.append(f"lag of 90° at {lag90:.3g} Hz")
    s.append("set lmargin at screen 0.01; set rmargin at screen 0.99")
    s.append(f"set tmargin at screen 1; set bmargin at screen {1 - head / H:.6f}")
    s.append("unset border; unset tics; set xrange [0:1]; set yrange [0:1]")
    s.append(f"set label 1 {q(title)} at screen 0.5, screen {1 - 22 / H:.6f} center font ',14' noenhanced")
    s.append(f"set label 2 {q('; '.join(figures))} at screen 0.5, screen {1 - 42 / H:.6f} center "
             f"font ',10' tc rgb '{C_MEASURED}' noenhanced")
    s.append(f"set key at screen 0.5, screen {1 - 60 / H:.6f} center center horizontal maxrows 1 "
             f"reverse Left samplen 2.5 width 2 noenhanced")
    s.append("plot " + ", ".join([
        f"5 with linespoints lw 2 pt 7 ps 0.6 lc rgb '{C_MEASURED}' title 'measured on the loop'",
        f"5 with lines lw 1.5 dt 2 lc rgb '{C_MODEL}' title 'linear model'",
        f"5 with lines lw 1.2 dt 3 lc rgb '{C_MARK}' title '−3 dB bandwidth'"]))
    s.append("unset label 1; unset label 2; unset key")

    s.append("set border 3 lw 1 lc rgb '#444444'")
    s.append("set grid xtics mxtics ytics back lw 1 lc rgb '#e2e2e2', lw 0.5 lc rgb '#f0f0f0'")
    s.append("set tics out nomirror scale 0.6")
    s.append("set logscale x 10")
    s.append(f"set xrange [{f_lo / 1.15:.6g}:{f_hi * 1.15:.6g}]")
    s.append("set mxtics 10")
    s.append("set lmargin at screen 0.08; set rmargin at screen 0.97")

    top = 1 - (head + 10) / H
    bottom = 50 / H
    span = top - bottom
    panels = [("gain", 0.42), ("phase", 0.38), ("unexplained", 0.20)]
    y = top
    for k, (name, share) in enumerate(panels):
        h = span * share
        t, b = y, y - h + (26 / H if k < 2 else 0)
        y -= h
        s.append(f"set tmargin at screen {t:.6f}; set bmargin at screen {b:.6f}")
        last = k == len(panels) - 1
        s.append("set xtics format '%g'" if last else "set xtics format ''")
        s.append("set xlabel 'frequency (Hz)' offset 0,0.4" if last else "unset xlabel")
        if bw:
            s.append(f"set arrow 1 from first {bw:.6g}, graph 0 to first {bw:.6g}, graph 1 "
                     f"nohead lw 1.2 dt 3 lc rgb '{C_MARK}' back")
        if name == "gain":
            s.append(f"set yrange [{g_lo:g}:{g_hi:g}]; set ytics autofreq format '%g'")
            s.append("set ylabel 'gain (dB)' offset 1,0")
            s.append(f"set arrow 2 from graph 0, first -3 to graph 1, first -3 nohead lw 1 dt 3 "
                     f"lc rgb '{C_MARK}' back")
            s.append(f"set label 3 '−3 dB' at graph 0.005, first -3 left offset 0,0.6 font ',8' "
                     f"tc rgb '{C_MARK}' noenhanced")
            if bw:
                s.append(f"set label 4 {q(f'{bw:.3g} Hz')} at first {bw:.6g}, graph 0.06 left "
                         f"offset 0.4,0 font ',9' tc rgb '{C_MARK}' noenhanced")
            if not moved:
                s.append(f"set label 5 'the antenna never moved: the measured gain is −∞ dB at every "
                         f"frequency' at graph 0.5, graph 0.5 center font ',11' tc rgb '{C_MEASURED}' "
                         f"noenhanced")
            plots = [f"$model_gain_db with lines lw 1.5 dt 2 lc rgb '{C_MODEL}' notitle",
                     f"$gain_db with linespoints lw 2 pt 7 ps 0.6 lc rgb '{C_MEASURED}' notitle"]
        elif name == "phase":
            s.append(f"set yrange [{p_lo:g}:{p_hi:g}]; set ytics 45 format '%g°'")
            s.append("set ylabel 'phase (°)' offset 1,0")
            s.append(f"set arrow 2 from graph 0, first -90 to graph 1, first -90 nohead lw 1 dt 3 "
                     f"lc rgb '#888888' back")
            plots = [f"$model_phase_deg with lines lw 1.5 dt 2 lc rgb '{C_MODEL}' notitle",
                     f"$phase_deg with linespoints lw 2 pt 7 ps 0.6 lc rgb '{C_MEASURED}' notitle"]
        else:
            s.append("set yrange [0:1]; set ytics 0.25 format '%g'")
            s.append("set ylabel 'unexplained' offset 1,0")
            plots = [f"$unexplained with linespoints lw 1.5 pt 7 ps 0.5 lc rgb '{C_MEASURED}' notitle"]
        s.append("plot " + ", ".join(plots))
        s.append("unset arrow; unset label")
    s.append("unset multiplot")
    s.append("set output")
    return "\n".join(s) + "\n"
