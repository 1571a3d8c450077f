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
import { chromium } from 'playwright-core';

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

test('the program runs in the browser: Regel moves the pointer to 55 degrees, 5 ends it', { timeout: 90000 }, async () => {
  assert.ok(url, 'QUINTARA_URL is not set (web/tests/run serves the page and sets it)');
  const browser = await chromium.launch({
    executablePath: execFileSync('which', ['chromium']).toString().trim(),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1000, height: 820 } });
    const fouten = [];
    page.on('pageerror', (e) => fouten.push(String(e)));
    await page.goto(url);
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });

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

    // The scope below the screen moves with the samples: two looks 400 ms
    // apart differ, and both show the position's trace.
    const scoop1 = await scoop_beeld(page);
    await page.waitForTimeout(400);
    const scoop2 = await scoop_beeld(page);
    assert.deepEqual([scoop1.b, scoop1.h, scoop1.zichtbaar], [640, 480, true], 'the scope is not shown');
    assert.ok(scoop1.cyaan > 20 && scoop2.cyaan > 20, `no position trace on the scope (${scoop1.cyaan}, ${scoop2.cyaan})`);
    assert.notEqual(scoop1.som, scoop2.som, 'the scope did not move');
    await wacht_op(page, 'Regel screen, pointer stopped on the set marker at 55 degrees',
      () => wijzer_op(page, modescherm, 625, [groen], 512), 15000);

    // Esc: the main screen again, its pointer at 55 degrees, none at 45.
    await page.keyboard.press('Escape');
    await wacht_op(page, 'main screen, pointer at 55 degrees',
      () => wijzer_op(page, hoofdscherm, 625, [lichtrood], 512), 15000);
    if (process.env.SCREENSHOT) await page.screenshot({ path: process.env.SCREENSHOT });

    // 5: the program ends; the page shows its text screen with the banner.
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

    // Opnieuw starten: the program runs again.
    await page.click('#opnieuw');
    await page.waitForSelector('body[data-toestand="loopt"]', { timeout: 20000 });
    await wacht_op(page, 'main screen after a restart, pointer at 45 degrees',
      () => wijzer_op(page, hoofdscherm, 512, [lichtrood], 625), 10000);
    assert.deepEqual(fouten, [], 'errors on the page');
  } finally {
    await browser.close();
  }
});
