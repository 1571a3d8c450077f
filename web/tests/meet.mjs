// SPDX-License-Identifier: GPL-2.0-or-later
// What the page costs, measured in headless Chromium on the page at
// QUINTARA_URL (bench/web-figures serves it and writes the figures into
// docs/web-figures.md): the main thread's busy share over 10 s at the idle
// main menu, in Regel at rest, in Scan and in Continu (the CDP metric
// TaskDuration against the wall clock), and the first frame on an emulated
// 4 Mbit/s link with 100 ms latency, the cache off.  Each figure RUNS times;
// median and spread.  Prints the Markdown table; exit status 1 when a
// figure misses its bound.
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import { chromium } from 'playwright-core';
import { traag } from './traag.mjs';

const url = process.env.QUINTARA_URL;
const runs = Number(process.env.RUNS || 5);
const venster_s = 10;

function start_browser() {
  return chromium.launch({
    executablePath: execFileSync('which', ['chromium']).toString().trim(),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

async function taakduur(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// The busy share (%) over the window, after `naar` brought the screen.
async function bezig(browser, naar) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
  await page.goto(url);
  await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
  await page.waitForTimeout(1500);
  for (const k of naar) {
    await page.keyboard.press(k);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(2000);  // the screen drawn, the rotator at rest
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const t0 = await taakduur(cdp), w0 = Date.now();
  await page.waitForTimeout(venster_s * 1000);
  const t1 = await taakduur(cdp), w1 = Date.now();
  await page.close();
  return (100 * (t1 - t0)) / ((w1 - w0) / 1000);
}

// The first frame on the slow link: ms from the navigation's start, and
// whether the .wasm request started before quintara.js had come.
async function laden(browser) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
  const link = await traag(page);
  await page.goto(url);
  await page.waitForFunction(() => window.quintaraEersteBeeld !== undefined, null, { timeout: 30000 });
  const ms = await page.evaluate(() => window.quintaraEersteBeeld);
  await page.close();
  return { ms, parallel: link.na('quintara.js', 'quintara.wasm') < 0,
           gzip: link.codering['quintara.js'] === 'gzip' && link.codering['quintara.wasm'] === 'gzip' };
}

function mediaan(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

const browser = await start_browser();
const versie = browser.version();
const rijen = [];
let goed = true;
try {
  const gevallen = [
    { wat: 'idle main menu', naar: [], grens: 0.5 },
    { wat: 'Regel at rest', naar: ['3'], grens: 1 },
    { wat: 'Scan, dwelling', naar: ['1', 'r', '4', 'Enter', '30', 'Enter'].flatMap((k) => (k === '30' ? ['3', '0'] : [k])) },
    { wat: 'Continu at rest', naar: ['2'] },
  ];
  for (const g of gevallen) {
    const xs = [];
    for (let i = 0; i < runs; i++) xs.push(await bezig(browser, g.naar));
    const m = mediaan(xs);
    if (g.grens !== undefined && m > g.grens) goed = false;
    rijen.push(`| main thread busy, ${g.wat} | ${m.toFixed(2)} % | ${Math.min(...xs).toFixed(2)} – ${Math.max(...xs).toFixed(2)} % | ${g.grens !== undefined ? '≤ ' + g.grens + ' %' : ''} |`);
  }
  const ls = [];
  for (let i = 0; i < runs; i++) ls.push(await laden(browser));
  const m = mediaan(ls.map((l) => l.ms));
  if (m > 1000 || !ls.every((l) => l.parallel && l.gzip)) goed = false;
  rijen.push(`| first frame, 4 Mbit/s with 100 ms latency | ${Math.round(m)} ms | ${Math.round(Math.min(...ls.map((l) => l.ms)))} – ${Math.round(Math.max(...ls.map((l) => l.ms)))} ms | ≤ 1000 ms |`);
  rijen.push(`| .wasm fetched while quintara.js loads, both gzip | ${ls.every((l) => l.parallel) ? 'yes' : 'no'}, ${ls.every((l) => l.gzip) ? 'yes' : 'no'} | | yes, yes |`);
} finally {
  await browser.close();
}

const cpu = os.cpus()[0].model.replace(/\s+/g, ' ');
console.log(`# The page's figures

Measured by \`bench/web-figures\` (web/tests/meet.mjs) on ${new Date().toISOString().slice(0, 10)}:
headless Chromium ${versie}, ${cpu} (${os.cpus().length} threads), ${os.type()} ${os.release()};
${runs} runs each, windows of ${venster_s} s at 1000 x 820; the busy share is the CDP metric
TaskDuration over the wall time.

| figure | median | spread (min – max) | bound |
|---|---|---|---|
${rijen.join('\n')}
`);
process.exit(goed ? 0 : 1);
