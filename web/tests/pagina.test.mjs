// SPDX-License-Identifier: GPL-2.0-or-later
// The page in a real browser: headless Chromium, driven by Playwright, runs
// the program on the page at QUINTARA_URL (web/tests/run serves it).  Regel
// with Alt+Right moves the pointer from 45 to 55 degrees (512 to 625 counts);
// the canvas shows it, Esc brings the main screen back, 5 ends the program
// and the page shows its exit banner; the scope below the screen moves
// meanwhile.  SCREENSHOT=FILE.png saves the page
// while the main screen shows the pointer at 55 degrees.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { chromium } from 'playwright-core';
import { traag } from './traag.mjs';

const url = process.env.QUINTARA_URL;

// --- the dial's geometry, in the program's single-precision arithmetic ---
const f = Math.fround;
const dX = f(639 / 1000.0);  // getmaxx() / 1000 on the 640 x 350 screen
const dY = f(349 / 1000.0);
const resolutie = f(360 / 4096);

// Frames in the program's normalised coordinates.
const hoofdscherm = { X1: 450, Y1: 30, X2: 980, Y2: 730 };
const modescherm = { X1: 270, Y1: 30, X2: 980, Y2: 970 };

function maten(v) {
  return {
    ddX: f(((v.X2 - v.X1) * dX) / 100),
    ddY: f(((v.Y2 - v.Y1) * dY) / 100),
    setX: f(Math.trunc((v.X1 + v.X2) / 2) * dX),
    setY: f(Math.trunc((v.Y1 + v.Y2) / 2) * dY),
  };
}

// Points along the pointer of encoder count `telling`: from 30 % to 95 % of
// the way from the centre to the ring (radius 40 % of the frame), where the
// rays 10 degrees apart are several pixels from one another.
function straal(v, telling) {
  const m = maten(v);
  const t = f((telling * resolutie * Math.PI) / 180);
  const x0 = Math.trunc(m.setX), y0 = Math.trunc(m.setY);
  const x1 = Math.trunc(m.setX + Math.sin(t) * 40 * m.ddX);
  const y1 = Math.trunc(m.setY - Math.cos(t) * 40 * m.ddY);
  const punten = [];
  const n = 24;
  for (let i = 0; i <= n; i++) {
    const a = 0.3 + (0.65 * i) / n;
    punten.push([Math.round(x0 + a * (x1 - x0)), Math.round(y0 + a * (y1 - y0))]);
  }
  return punten;
}

// Colours of the 16-colour palette that the test looks for.
const lichtrood = [0xff, 0x55, 0x55];  // the pointer (colour 12)
const groen = [0x00, 0xaa, 0x00];      // pointer on the set marker: 12 xor 14 = 2
const geel = [0xff, 0xff, 0x55];       // the set marker alone (colour 14)

// For each point: does the pixel or one of its 8 neighbours (the drawn line
// may lie a pixel off the ideal one) have one of `kleuren`?
async function raak(page, punten, kleuren) {
  return page.evaluate(({ punten, kleuren }) => {
    const c = document.getElementById('scherm');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return punten.map(([x, y]) => {
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const i = ((y + dy) * c.width + (x + dx)) * 4;
          if (kleuren.some((k) => d[i] === k[0] && d[i + 1] === k[1] && d[i + 2] === k[2])) return true;
        }
      }
      return false;
    });
  }, { punten, kleuren });
}

// Whether the whole ray shows one of `kleuren` and the other ray none.
async function wijzer_op(page, v, telling, kleuren, vrij_telling) {
  const op = await raak(page, straal(v, telling), kleuren);
  const vrij = await raak(page, straal(v, vrij_telling), [lichtrood, groen, geel]);
  return { op: op.filter(Boolean).length, van: op.length, vrij_bezet: vrij.filter(Boolean).length };
}

// The scope's canvas: its size, whether it shows, a checksum of its pixels
// and how many show the position's trace (light cyan, colour 11).
async function scoop_beeld(page) {
  return page.evaluate(() => {
    const c = document.getElementById('scoop');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let som = 0, cyaan = 0;
    for (let i = 0; i < d.length; i += 4) {
      som = (som * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) >>> 0;
      if (d[i] === 0x55 && d[i + 1] === 0xff && d[i + 2] === 0xff) cyaan++;
    }
    return { b: c.width, h: c.height, zichtbaar: !c.hidden && c.getBoundingClientRect().height > 0, som, cyaan };
  });
}

async function wacht_op(page, wat, conditie, ms) {
  const eind = Date.now() + ms;
  let laatst;
  while (Date.now() < eind) {
    laatst = await conditie();
    if (laatst.op === laatst.van && laatst.vrij_bezet === 0) return laatst;
    await page.waitForTimeout(100);
  }
  assert.fail(`${wat}: not seen within ${ms} ms (last look: ${JSON.stringify(laatst)})`);
}

function start_browser() {
  assert.ok(url, 'QUINTARA_URL is not set (web/tests/run serves the page and sets it)');
  return chromium.launch({
    executablePath: execFileSync('which', ['chromium']).toString().trim(),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Where the parts of the page are: nothing may move when the program ends
// or starts again.
function plaatsen(page) {
  return page.evaluate(() => Object.fromEntries(['.scherm', '#status', '.knoppen', '.legenda'].map((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return [s, [r.x, r.y, r.width, r.height].map((v) => Math.round(v * 10) / 10)];
  })));
}

// The page at 1000 x 820 with the program running, and the errors on it.
async function open_pagina(browser) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
  const fouten = [];
  page.on('pageerror', (e) => fouten.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
  return { page, fouten };
}

test('the program runs in the browser: Regel moves the pointer to 55 degrees, 5 ends it', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const { page, fouten } = await open_pagina(browser);

    // The canvas: the 640 x 350 screen, shown at 4:3, with the keyboard focus.
    const doek = await page.evaluate(() => {
      const c = document.getElementById('scherm');
      const r = c.getBoundingClientRect();
      return { b: c.width, h: c.height, verhouding: r.width / r.height, focus: document.activeElement === c };
    });
    assert.deepEqual([doek.b, doek.h], [640, 350]);
    assert.ok(Math.abs(doek.verhouding - 4 / 3) < 0.01, `shown at ${doek.verhouding}, not 4:3`);
    assert.ok(doek.focus, 'the canvas has no keyboard focus');

    // The main screen with the pointer at 45 degrees (512 counts).
    await wacht_op(page, 'main screen, pointer at 45 degrees',
      () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);

    // Keys the browser would use itself are the program's: F5 does not
    // reload the page (the main menu ignores it), Alt+Left does not go back.
    await page.evaluate(() => { window.quintaraMerk = 1; });
    await page.keyboard.press('F5');
    await page.keyboard.press('Alt+ArrowLeft');
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.quintaraMerk), 1, 'F5 or Alt+Left left the page');

    // Regel: pointer and set marker on one another at 45 degrees.
    await page.keyboard.press('3');
    await wacht_op(page, 'Regel screen, pointer on the set marker at 45 degrees',
      () => wijzer_op(page, modescherm, 512, [groen], 625), 10000);

    // Alt+Right: the set marker to 55 degrees, the pointer follows and stops
    // on it; nothing is left on the 45 degree ray.
    await page.keyboard.press('Alt+ArrowRight');

    // The scope below the screen, shown with its button (the keys stay the
    // program's), moves with the samples: two looks 400 ms apart differ, and
    // both show the position's trace.
    await page.click('#scoopknop');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'scherm', 'the scope button took the keys');
    const scoop1 = await scoop_beeld(page);
    await page.waitForTimeout(400);
    const scoop2 = await scoop_beeld(page);
    assert.deepEqual([scoop1.b, scoop1.h, scoop1.zichtbaar], [640, 480, true], 'the scope is not shown');
    assert.ok(scoop1.cyaan > 20 && scoop2.cyaan > 20, `no position trace on the scope (${scoop1.cyaan}, ${scoop2.cyaan})`);
    assert.notEqual(scoop1.som, scoop2.som, 'the scope did not move');
    // Hidden again, the page is as it was.
    await page.click('#scoopknop');
    assert.equal(await page.evaluate(() => document.getElementById('scoopvak').hidden), true, 'the scope stays');
    // Hidden, it is not drawn, though the samples come.
    const verborgen = await scoop_beeld(page);
    await page.waitForTimeout(400);
    assert.equal((await scoop_beeld(page)).som, verborgen.som, 'the hidden scope is drawn');
    await wacht_op(page, 'Regel screen, pointer stopped on the set marker at 55 degrees',
      () => wijzer_op(page, modescherm, 625, [groen], 512), 15000);

    // Esc: the main screen again, its pointer at 55 degrees, none at 45.
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen, pointer at 55 degrees',
      () => wijzer_op(page, hoofdscherm, 625, [lichtrood], 512), 15000);
    if (process.env.SCREENSHOT) await page.screenshot({ path: process.env.SCREENSHOT });

    // 5: the program ends; the page shows its text screen with the banner.
    const voor = await plaatsen(page);
    await page.keyboard.press('5');
    await page.waitForSelector('body[data-toestand="einde"]', { timeout: 10000 });
    const einde = await page.evaluate(() => ({
      tekst: document.getElementById('tekst').textContent,
      zichtbaar: !document.getElementById('tekst').hidden,
      knop: !document.getElementById('opnieuw').hidden,
      status: window.quintaraStatus,
    }));
    assert.equal(einde.status, 0, 'exit status');
    assert.ok(einde.zichtbaar && einde.knop, 'no text screen or restart button at the end');
    const regels = einde.tekst.split('\n').map((r) => r.trim()).filter((r) => r !== '');
    assert.deepEqual(regels, ['Quintara', 'DEMO Versie 1.1', '06 Feb 1994', 'door', 'Pelmark',
                              'in opdracht van', 'Dunselt']);
    assert.deepEqual(await plaatsen(page), voor, 'the page moved when the program ended');

    // Opnieuw starten: the program runs again.
    await page.click('#opnieuw');
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
    await wacht_op(page, 'main screen after a restart, pointer at 45 degrees',
      () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
    assert.deepEqual(await plaatsen(page), voor, 'the page moved when the program started again');
    assert.deepEqual(fouten, [], 'errors on the page');
  } finally {
    await browser.close();
  }
});

// --- the screen at every size -------------------------------------------------

// What the page shows of the screen (#beeld, drawn at its size on screen)
// against the program's framebuffer (#scherm): the size in device pixels,
// each one-pixel horizontal line of the framebuffer and whether it left a
// trace, and the share of shown pixels that are exactly a palette colour.
function bekijk(page) {
  return page.evaluate(() => {
    const doek = document.getElementById('scherm');
    const beeld = document.getElementById('beeld');
    const r = beeld.getBoundingClientRect();
    const bron = doek.getContext('2d').getImageData(0, 0, doek.width, doek.height).data;
    const toon = beeld.getContext('2d').getImageData(0, 0, beeld.width, beeld.height).data;
    const B = doek.width, H = doek.height, b = beeld.width, h = beeld.height;
    const kleur = (d, i) => (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    // Runs of at least 24 pixels of one colour in row y, with another single
    // colour in the rows just above and below: a line one pixel high.
    const lijnen = [];
    for (let y = 1; y < H - 1; y++) {
      let x = 0;
      while (x < B) {
        const c = kleur(bron, (y * B + x) * 4), boven = kleur(bron, ((y - 1) * B + x) * 4);
        let e = x;
        while (e < B && kleur(bron, (y * B + e) * 4) === c && kleur(bron, ((y - 1) * B + e) * 4) === boven &&
               kleur(bron, ((y + 1) * B + e) * 4) === boven) e++;
        if (e - x >= 24 && c !== boven) lijnen.push({ y, x0: x, x1: e, c, achter: boven });
        x = Math.max(e, x + 1);
      }
    }
    // A line is seen when some shown row over its middle half comes at
    // least a quarter of the way from the background to the line's colour.
    const gezien = lijnen.map((l) => {
      const rij = Math.floor(((l.y + 0.5) * h) / H);
      const x0 = Math.ceil((l.x0 + (l.x1 - l.x0) / 4) * b / B), x1 = Math.floor((l.x1 - (l.x1 - l.x0) / 4) * b / B);
      let best = 0;
      for (let y = Math.max(0, rij - 1); y <= Math.min(h - 1, rij + 1); y++) {
        let som = 0;
        for (let x = x0; x < x1; x++) {
          const i = (y * b + x) * 4;
          let afstand = 0, heel = 0;
          for (let k = 0; k < 3; k++) {
            const a = (l.achter >> (16 - 8 * k)) & 255, c = (l.c >> (16 - 8 * k)) & 255;
            afstand += Math.abs(toon[i + k] - a) * Math.sign(c - a || 1) * Math.sign(toon[i + k] - a || 1);
            heel += Math.abs(c - a);
          }
          som += afstand / heel;
        }
        best = Math.max(best, som / Math.max(1, x1 - x0));
      }
      return best >= 0.25;
    });
    const palet = new Set();
    for (let i = 0; i < bron.length; i += 4) palet.add(kleur(bron, i));
    let exact = 0;
    for (let i = 0; i < toon.length; i += 4) exact += palet.has(kleur(toon, i));
    return {
      b, h, schaal: beeld.dataset.schaal,
      css: [r.width * devicePixelRatio, r.height * devicePixelRatio],
      lijnen: lijnen.length, verloren: lijnen.filter((_, k) => !gezien[k]).map((l) => l.y),
      exact: exact / (b * h),
    };
  });
}

test('the screen is smoothed where it is shown smaller, whole pixels where larger; the legend stays whole', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const maten = [
      { width: 1000, height: 560, scale: 1, kleiner: false },  // a short window: the controls beside the screen
      { width: 480, height: 700, scale: 1, kleiner: true },    // a narrow one
      { width: 1400, height: 1100, scale: 1, kleiner: false },
      { width: 1000, height: 820, scale: 2, kleiner: false },  // 785 x 589 at two device pixels each
    ];
    for (const m of maten) {
      const wat = `${m.width} x ${m.height} at ${m.scale}`;
      const page = await browser.newPage({ viewport: { width: m.width, height: m.height }, deviceScaleFactor: m.scale });
      await page.goto(url);
      await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
      await wacht_op(page, `${wat}: main screen`, () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
      await page.waitForTimeout(200);
      const z = await bekijk(page);
      // Drawn at its size on screen (no scaling by the browser), at 4:3.
      assert.ok(Math.abs(z.css[0] - z.b) <= 1 && Math.abs(z.css[1] - z.h) <= 1, `${wat}: ${JSON.stringify(z)}`);
      assert.ok(Math.abs(z.b / z.h - 4 / 3) < 0.01, `${wat}: shown at ${z.b} x ${z.h}`);
      assert.equal(z.b < 640, m.kleiner, `${wat}: ${z.b} x ${z.h}`);
      // No line of the screen drops out, smaller or larger.
      assert.ok(z.lijnen >= 20, `${wat}: only ${z.lijnen} lines found`);
      assert.deepEqual(z.verloren, [], `${wat}: lines of these rows are not seen`);
      if (m.kleiner) {
        assert.equal(z.schaal, '1x1', `${wat}: not smoothed`);
      } else {
        // Whole multiples of each pixel, smoothed only at their edges.
        const [kx, ky] = z.schaal.split('x').map(Number);
        assert.ok(kx >= 2 && ky >= 2 && 640 * kx >= z.b && 350 * ky >= z.h, `${wat}: ${z.schaal}`);
        assert.ok(z.exact > 0.8, `${wat}: only ${z.exact} of the pixels are crisp`);
      }
      // Status, buttons and legend whole in the window, nothing to scroll.
      const onder = await page.evaluate(() => ({
        legenda: document.querySelector('.legenda').getBoundingClientRect().bottom,
        hoogte: innerHeight,
        rol: document.documentElement.scrollHeight,
      }));
      assert.ok(onder.legenda <= onder.hoogte && onder.rol <= onder.hoogte, `${wat}: ${JSON.stringify(onder)}`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

// --- the keyboard ------------------------------------------------------------------

test('Tab is the program\'s; Esc twice gives the keyboard back to the page, the button gives it to the program again', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
    await page.goto(url);
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
    await wacht_op(page, 'main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
    const focus = () => page.evaluate(() => document.activeElement && (document.activeElement.id || document.activeElement.tagName));

    // Tab and one Esc stay with the program.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    assert.equal(await focus(), 'scherm', 'Tab or a single Esc left the canvas');

    // Two Esc in a mode are the mode's: the first ends it, the second comes
    // to the main menu as one; the keys stay the program's.
    await page.keyboard.press('3');
    await wacht_op(page, 'Regel screen', () => wijzer_op(page, modescherm, 512, [groen], 625), 10000);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen after two Esc in Regel', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 15000);
    await page.waitForTimeout(1000);
    assert.equal(await focus(), 'scherm', 'two Esc in Regel left the canvas');

    // Two Esc at the main menu: the focus is on the button, Tab goes on through the page
    // (past its last control), Shift+Tab comes back to the button.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'toetsen');
    assert.equal(await page.evaluate(() => document.getElementById('toetsen').getAttribute('aria-pressed')), 'false');
    await page.keyboard.press('Tab');
    assert.ok(!['scherm', 'toetsen'].includes(await focus()), 'Tab did not leave the button');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(), 'toetsen');

    // The button (by keyboard) gives the keys to the program again: 3 is
    // the Regel mode, Esc takes the program back to its main menu.
    await page.keyboard.press('Enter');
    assert.equal(await focus(), 'scherm');
    assert.equal(await page.evaluate(() => document.getElementById('toetsen').getAttribute('aria-pressed')), 'true');
    await page.keyboard.press('3');
    await wacht_op(page, 'Regel screen', () => wijzer_op(page, modescherm, 512, [groen], 625), 10000);

    // A click on the button while the program has the keys takes them back.
    await page.click('#toetsen');
    assert.equal(await focus(), 'toetsen');
    await page.click('#toetsen');
    assert.equal(await focus(), 'scherm');
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen after Regel', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 15000);
    assert.equal(await focus(), 'scherm', 'one Esc in a mode left the canvas');
  } finally {
    await browser.close();
  }
});

// --- when the program cannot start --------------------------------------------------

test('a missing or broken quintara.wasm gives a clear message, not the toolchain\'s text', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const gevallen = [
      { wat: 'missing', antwoord: { status: 404, body: 'not found' },
        melding: 'quintara: quintara.wasm ontbreekt op de server (HTTP 404). Bouw de pagina opnieuw met web/build.' },
      { wat: 'broken', antwoord: { status: 200, contentType: 'application/wasm', body: 'geen WebAssembly' },
        melding: 'quintara: quintara.wasm is geen bruikbaar WebAssembly-bestand: beschadigd, of niet van dezelfde bouw als quintara.js. Bouw de pagina opnieuw met web/build.' },
    ];
    for (const g of gevallen) {
      const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
      await page.route('**/quintara.wasm', (route) => route.fulfill(g.antwoord));
      await page.goto(url);
      const voor = await plaatsen(page);
      await page.waitForSelector('body[data-toestand="einde"]', { timeout: 20000 });
      const uit = await page.evaluate(() => ({
        status: document.getElementById('status').textContent,
        tekst: document.getElementById('tekst').textContent,
        zichtbaar: !document.getElementById('tekst').hidden,
      }));
      assert.equal(uit.status, 'Het programma kon niet starten.', g.wat);
      assert.ok(uit.zichtbaar, `${g.wat}: the message is not shown`);
      assert.equal(uit.tekst.trim(), g.melding, g.wat);
      assert.deepEqual(await plaatsen(page), voor, `${g.wat}: the page moved`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

// --- a touch screen ------------------------------------------------------------

// The keys on the screen: which show, their labels and sizes, and whether
// they lie whole within the page beside the screen.
function schermtoetsen(page) {
  return page.evaluate(() => {
    const vak = document.getElementById('aanraak');
    const scherm = document.querySelector('.scherm').getBoundingClientRect();
    const knoppen = [...vak.querySelectorAll('button')].map((b) => {
      const r = b.getBoundingClientRect();
      return { toets: b.dataset.toets, b: r.width, h: r.height, naam: b.getAttribute('aria-label'),
               binnen: r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight &&
                       (r.top >= scherm.bottom || r.left >= scherm.right) };
    });
    return { zichtbaar: !vak.hidden && vak.getBoundingClientRect().height > 0, modus: vak.dataset.modus, knoppen };
  });
}

async function wacht_op_toetsen(page, modus, ms) {
  const eind = Date.now() + ms;
  let laatst;
  while (Date.now() < eind) {
    laatst = await schermtoetsen(page);
    if (laatst.zichtbaar && laatst.modus === String(modus)) return laatst;
    await page.waitForTimeout(50);
  }
  assert.fail(`the keys of mode ${modus} are not shown (last look: ${JSON.stringify(laatst)})`);
}

test('on a touch screen the keys of the screen that shows are on the page: Regel and Alt+Right by tapping', { timeout: 120000 }, async () => {
  const browser = await start_browser();
  try {
    for (const viewport of [{ width: 390, height: 844 }, { width: 1024, height: 768 }]) {
      const context = await browser.newContext({ viewport, hasTouch: true, isMobile: viewport.width < 600 });
      const page = await context.newPage();
      const fouten = [];
      page.on('pageerror', (e) => fouten.push(String(e)));
      await page.goto(url);
      await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
      await wacht_op(page, `${viewport.width}x${viewport.height}: main screen, pointer at 45 degrees`,
        () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);

      // The main menu's keys, each large enough for a finger, below the
      // screen and within the page.
      const menu = await wacht_op_toetsen(page, 0, 5000);
      assert.deepEqual(menu.knoppen.map((k) => k.toets), ['1', '2', '3', '4', '5', '?']);
      for (const k of menu.knoppen) {
        assert.ok(k.b >= 44 && k.h >= 44, `key ${k.toets} is ${k.b} x ${k.h} px`);
        assert.ok(k.binnen, `key ${k.toets} is not whole below or beside the screen`);
      }

      // 3: Regel, with its keys; Alt+Right moves the set position ten
      // degrees, and the pointer follows to 55 degrees.
      await page.tap('#aanraak button[data-toets="3"]');
      await wacht_op(page, 'Regel screen, pointer on the set marker at 45 degrees',
        () => wijzer_op(page, modescherm, 512, [groen], 625), 10000);
      const regel = await wacht_op_toetsen(page, 3, 5000);
      assert.deepEqual(regel.knoppen.map((k) => k.toets),
        ['Alt+ArrowLeft', 'ArrowLeft', 'ArrowRight', 'Alt+ArrowRight', 'Escape']);
      for (const k of regel.knoppen) assert.ok(k.b >= 44 && k.h >= 44 && k.binnen, JSON.stringify(k));
      await page.tap('#aanraak button[data-toets="Alt+ArrowRight"]');
      await wacht_op(page, 'Regel screen, pointer stopped on the set marker at 55 degrees',
        () => wijzer_op(page, modescherm, 625, [groen], 512), 15000);
      if (viewport.width === 390 && process.env.SCREENSHOT_AANRAAK)
        await page.screenshot({ path: process.env.SCREENSHOT_AANRAAK });

      // Esc: the main screen at 55 degrees and the menu's keys again.
      await page.tap('#aanraak button[data-toets="Escape"]');
      await wacht_op(page, 'main screen, pointer at 55 degrees',
        () => wijzer_op(page, hoofdscherm, 625, [lichtrood], 512), 15000);
      await wacht_op_toetsen(page, 0, 5000);
      assert.deepEqual(fouten, [], 'errors on the page');
      await context.close();
    }

    // Without touch the page has no keys of its own.
    const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
    await page.goto(url);
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
    await page.waitForTimeout(300);
    assert.equal((await schermtoetsen(page)).zichtbaar, false, 'keys on the page without a touch screen');
  } finally {
    await browser.close();
  }
});

// --- the recording of the run -------------------------------------------------

// The recording's steps without their pauses.
function stappen(tekst) {
  return tekst.split(/\s+/).filter((t) => t !== '' && !t.startsWith('+'));
}

// The screen's pixels, summed up.
function scherm_som(page) {
  return page.evaluate(() => {
    const c = document.getElementById('scherm');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let som = 0;
    for (let i = 0; i < d.length; i += 4) som = (som * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) >>> 0;
    return som;
  });
}

async function bewaar(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#bewaar')]);
  assert.equal(download.suggestedFilename(), 'quintara.keys');
  return readFile(await download.path(), 'utf8');
}

test('the run is recorded: saved with a button, loaded from a file and played to the same screen', { timeout: 120000 }, async () => {
  const browser = await start_browser();
  try {
    const { page, fouten } = await open_pagina(browser);
    await wacht_op(page, 'main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);

    // Regel, Alt+Right to 55 degrees, Esc: the main screen at 55 degrees.
    await page.keyboard.press('3');
    await wacht_op(page, 'Regel screen', () => wijzer_op(page, modescherm, 512, [groen], 625), 10000);
    await page.keyboard.press('Alt+ArrowRight');
    await wacht_op(page, 'Regel screen at 55 degrees', () => wijzer_op(page, modescherm, 625, [groen], 512), 15000);
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen at 55 degrees', () => wijzer_op(page, hoofdscherm, 625, [lichtrood], 512), 15000);
    await page.waitForTimeout(300);
    const som = await scherm_som(page);

    // Saved while the program runs: its keys, each on a line after its
    // pause; the keys stay the program's.
    const opname = await bewaar(page);
    assert.deepEqual(stappen(opname), ['3', 'alt+right', 'esc'], opname);
    for (const regel of opname.trimEnd().split('\n')) assert.match(regel, /^(\+\d+(\.\d{1,3})? )+[a-z0-9+]+$/, opname);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'scherm', 'the save button took the keys');
    assert.match(await page.textContent('#status'), /^Opname bewaard als quintara\.keys \(3 regels\)\./);

    // Loaded back: the page starts afresh and plays it, to the same screen.
    // (the page loads afresh: wait for that, not for the page still there)
    await Promise.all([page.waitForEvent('load', { timeout: 20000 }),
                       page.setInputFiles('#opnamebestand', { name: 'regel.keys', mimeType: 'text/plain', buffer: Buffer.from(opname) })]);
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
    assert.match(await page.textContent('#status'), /^De opname "regel\.keys" speelt\. Je toetsen wachten tot de opname klaar is\./);
    // A key of the user's meanwhile is held off: not in the replay, nor in its recording.
    await page.keyboard.press('9');
    await wacht_op(page, 'the replay: main screen at 55 degrees', () => wijzer_op(page, hoofdscherm, 625, [lichtrood], 512), 30000);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('De opname "regel.keys" is afgespeeld'), null, { timeout: 5000 });
    await page.waitForTimeout(300);
    assert.equal(await scherm_som(page), som, 'the replay shows another screen');
    // The replay is recorded in its turn, with the same keys.
    assert.deepEqual(stappen(await bewaar(page)), ['3', 'alt+right', 'esc']);

    // A file larger than a recording may be is refused: the program runs on.
    await page.evaluate(() => { window.quintaraMerk = 1; });
    await page.setInputFiles('#opnamebestand', { name: 'groot.keys', mimeType: 'text/plain',
                                                 buffer: Buffer.alloc(16 * 1024 * 1024 + 1, 0x0a) });
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('ten hoogste 16 MiB'));
    assert.match(await page.textContent('#status'), /^"groot\.keys" is te groot voor een opname: 16,0 MiB, en een opname heeft ten hoogste 16 MiB\./);
    assert.equal(await page.evaluate(() => window.quintaraMerk), 1, 'the page started again');

    // Once the program has ended, the whole run is saved, 5 and all.
    await page.keyboard.press('5');
    await page.waitForSelector('body[data-toestand="einde"]', { timeout: 10000 });
    assert.deepEqual(stappen(await bewaar(page)), ['3', 'alt+right', 'esc', '5']);
    assert.deepEqual(fouten, [], 'errors on the page');
  } finally {
    await browser.close();
  }
});

// --- every window ----------------------------------------------------------------

// Every element of the page whose box is not inside the scrollable page,
// and where the screen is.
function buiten(page) {
  return page.evaluate(() => {
    const B = document.documentElement.scrollWidth, H = document.documentElement.scrollHeight;
    const weg = [];
    for (const e of document.querySelectorAll('main *')) {
      const r = e.getBoundingClientRect();
      // The words for a screen reader are in the page but not on view.
      if ((r.width === 0 && r.height === 0) || e.closest('.voorlezer')) continue;
      const x = r.left + scrollX, y = r.top + scrollY;
      if (x < -0.5 || y < -0.5 || x + r.width > B + 0.5 || y + r.height > H + 0.5)
        weg.push(`${e.tagName}#${e.id}.${e.className} ${[x, y, r.width, r.height].map(Math.round)}`);
    }
    // An element that holds more than it shows cuts something off.
    for (const e of document.querySelectorAll('.onder, .onder *:not(.voorlezer):not(.voorlezer *)')) {
      if (e.scrollHeight > e.clientHeight + 1 && getComputedStyle(e).overflowY !== 'visible') weg.push(`${e.tagName}.${e.className} clips`);
    }
    const s = document.querySelector('.scherm').getBoundingClientRect();
    return { weg, scherm: { x: s.left + scrollX, y: s.top + scrollY, b: s.width, h: s.height }, breedte: innerWidth };
  });
}

test('every window: the largest screen with the controls below or beside it, nothing cut off, nothing moves on a phone', { timeout: 180000 }, async () => {
  const browser = await start_browser();
  try {
    // A short window: the page scrolls; every box lies inside it, the legend whole.
    {
      const page = await browser.newPage({ viewport: { width: 480, height: 360 } });
      await page.goto(url);
      await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
      await wacht_op(page, '480 x 360: main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
      const z = await buiten(page);
      assert.deepEqual(z.weg, [], '480 x 360: cut off');
      assert.ok(z.scherm.b >= 464, `480 x 360: the screen is only ${z.scherm.b} px wide`);
      const legenda = await page.evaluate(() => {
        const r = document.querySelector('.legenda').getBoundingClientRect();
        return { onder: r.bottom + scrollY, rol: document.documentElement.scrollHeight, h: r.height };
      });
      assert.ok(legenda.h > 40 && legenda.onder <= legenda.rol, JSON.stringify(legenda));
      await page.close();
    }

    // A phone on its side and upright, with touch: the screen's top the same
    // on every screen of the program; on its side the screen takes more than
    // half the width, the keys beside it.
    for (const viewport of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
      const wat = `${viewport.width} x ${viewport.height}`;
      const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
      const page = await context.newPage();
      const fouten = [];
      page.on('pageerror', (e) => fouten.push(String(e)));
      await page.goto(url);
      await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
      await wacht_op(page, `${wat}: main screen`, () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
      const begin = await buiten(page);
      if (viewport.width > viewport.height) {
        assert.ok(begin.scherm.b >= 0.55 * viewport.width, `${wat}: the screen is ${begin.scherm.b} px wide`);
      }
      // No keyboard to give the keys to on a touch screen alone.
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('toetsen')).display), 'none');
      const tik = (t) => page.tap(`#aanraak button[data-toets="${t}"]`);
      // Per screen: the taps that bring it, the keys it offers.
      const schermen = [
        { naar: [], scherm: 'menu', toetsen: ['1', '2', '3', '4', '5', '?'] },
        { naar: ['?'], scherm: 'info', toetsen: ['Enter'] },
        { naar: ['Enter'], scherm: 'menu' },
        { naar: ['1'], scherm: 'richting', toetsen: ['R', 'L'] },
        { naar: ['R'], scherm: 'getal' },
        { naar: ['4', 'Enter', '1', 'Enter'], scherm: 'scan', toetsen: ['Escape'] },
        { naar: ['Escape'], scherm: 'menu' },
        { naar: ['2'], scherm: 'continu', toetsen: ['ArrowUp', 'ArrowDown', 'Escape'] },
        { naar: ['Escape', '3'], scherm: 'regel' },
        { naar: ['Escape', '4'], scherm: 'instellen' },
        { naar: ['Escape'], scherm: 'menu' },
      ];
      for (const s of schermen) {
        for (const t of s.naar) {
          await tik(t);
          await page.waitForTimeout(150);
        }
        await page.waitForFunction((w) => document.getElementById('aanraak').dataset.scherm === w, s.scherm, { timeout: 10000 });
        await page.waitForTimeout(300);
        const z = await buiten(page);
        assert.deepEqual(z.scherm, begin.scherm, `${wat}: the screen moved on ${s.scherm}`);
        assert.deepEqual(z.weg, [], `${wat}: cut off on ${s.scherm}`);
        const k = await schermtoetsen(page);
        if (s.toetsen) assert.deepEqual(k.knoppen.map((b) => b.toets), s.toetsen, `${wat}: the keys of ${s.scherm}`);
        for (const b of k.knoppen) assert.ok(b.naam && b.binnen, `${wat}: ${s.scherm}: ${JSON.stringify(b)}`);
      }
      assert.deepEqual(fouten, [], 'errors on the page');
      await context.close();
    }
  } finally {
    await browser.close();
  }
});

// --- what the screen says --------------------------------------------------------

// The names in the page's accessibility tree, as a screen reader gets them.
async function toegankelijk(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({ rol: n.role && n.role.value, naam: n.name ? String(n.name.value) : '' }));
}

async function wacht_op_tekst(page, wat, test, ms) {
  const eind = Date.now() + ms;
  let namen;
  while (Date.now() < eind) {
    namen = (await toegankelijk(page)).map((n) => n.naam);
    if (test(namen)) return namen;
    await page.waitForTimeout(200);
  }
  assert.fail(`${wat}: not in the accessibility tree (${JSON.stringify(namen.filter((n) => n))})`);
}

test('a screen reader gets the screen\'s words: Regel and its position, a refused setting; every button has a name', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const { page, fouten } = await open_pagina(browser);
    await wacht_op(page, 'main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
    await wacht_op_tekst(page, 'the main menu', (n) => ['Menu', '1 Scan', '3 Regel', '4 Instellen', 'Positie : 45.000 °'].every((t) => n.includes(t)), 5000);

    // 3: the Regel screen's texts and the position's value.
    await page.keyboard.press('3');
    const regel = await wacht_op_tekst(page, 'the Regel screen',
      (n) => ['Regel', '<Esc>', 'Left', 'Right', 'Alt'].every((t) => n.includes(t)) &&
             n.some((t) => /^Positie : \d+\.\d{3} °$/.test(t)) && n.some((t) => /^Setpositie: 45\.000 °$/.test(t)), 5000);
    assert.ok(!regel.includes('1 Scan'), 'the menu is still read on the Regel screen');

    // Instellen: 20 bits is refused, and the refusal is read.
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
    await page.keyboard.press('4');
    await wacht_op_tekst(page, 'the settings', (n) => n.some((t) => /^aantalbits 12 bits$/.test(t)), 5000);
    for (const k of ['2', '0', 'Enter']) await page.keyboard.press(k);
    await wacht_op_tekst(page, 'the refusal', (n) => n.includes('aantalbits buiten bereik'), 5000);

    // Every button has a name, and the keyboard's button one state form.
    const knoppen = (await toegankelijk(page)).filter((n) => n.rol === 'button');
    assert.ok(knoppen.length >= 4 && knoppen.every((k) => k.naam), JSON.stringify(knoppen));
    const toetsen = await page.evaluate(() => {
      const b = document.getElementById('toetsen');
      return [b.textContent, b.getAttribute('aria-pressed')];
    });
    assert.deepEqual(toetsen, ['Toetsenbord naar het programma', 'true']);
    assert.deepEqual(fouten, [], 'errors on the page');
  } finally {
    await browser.close();
  }
});

// --- loading ---------------------------------------------------------------------

test('on a slow link the .wasm comes with quintara.js, not after it, both compressed', { timeout: 90000 }, async () => {
  const browser = await start_browser();
  try {
    const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
    const link = await traag(page);
    await page.goto(url);
    await wacht_op(page, 'main screen', () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 20000);
    assert.ok(link.verzoeken['quintara.js'] && link.verzoeken['quintara.wasm'], JSON.stringify(link.verzoeken));
    const na = link.na('quintara.js', 'quintara.wasm');
    assert.ok(na < 0, `the .wasm was asked for ${na.toFixed(3)} s after quintara.js came`);
    // One request for it: the one preloaded is the one the program takes.
    assert.equal(link.verzoeken['quintara.wasm'].length, 1, 'the .wasm was fetched more than once');
    assert.deepEqual([link.codering['quintara.js'], link.codering['quintara.wasm']], ['gzip', 'gzip']);
    await page.close();
  } finally {
    await browser.close();
  }
});
