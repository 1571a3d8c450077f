// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the screen drawn at the size it is shown,
// as large as the window allows with the controls below or beside it, the
// words on the screen for a screen reader, the text the program prints (the exit banner, a start-up failure) shown as
// its text screen when it ends, a clear message when it cannot start, the
// keyboard focus of the canvas and the way out of it, the keys on a touch
// screen, starting again, and the recording of the run: saved as a file, or
// one loaded from a file and played.
// quintara.js, loaded after this, takes its settings from `Module`.
'use strict';
(function () {
  const doek = document.getElementById('scherm');   // the program's canvas
  const beeld = document.getElementById('beeld');   // what the page shows
  const tekst = document.getElementById('tekst');
  const status = document.getElementById('status');
  const toetsen = document.getElementById('toetsen');
  const opnieuw = document.getElementById('opnieuw');
  const scoopknop = document.getElementById('scoopknop');
  const scoopvak = document.getElementById('scoopvak');
  const bewaarknop = document.getElementById('bewaar');
  const speelknop = document.getElementById('speel');
  const opnamebestand = document.getElementById('opnamebestand');
  const pagina = document.getElementById('pagina');
  const vak = document.getElementById('vak');
  const onder = document.querySelector('.onder');
  const woorden = document.getElementById('woorden');
  let uitvoer = '';
  let melding = '';      // what the page says of a recording, before the hint on the keys
  let klaar = false;
  let gestart = false;   // the runtime is up: what it prints is the program's
  let speelt = false;    // a recording plays: the user's keys wait

  function toestand(t) {
    document.body.dataset.toestand = t;
  }

  // --- the screen at the size it is shown ---------------------------------
  // As the window does it: each pixel repeated a whole number of times in
  // each direction to at least the shown size (nearest neighbour), then
  // smoothed down to it; a screen shown smaller than 640 x 350 is only
  // smoothed, so that no line of the dial drops out.
  const tussen = document.createElement('canvas');

  function teken() {
    const b = beeld.width, h = beeld.height;
    if (!b || !h || beeld.hidden) return;
    const kx = Math.max(1, Math.ceil(b / doek.width));
    const ky = Math.max(1, Math.ceil(h / doek.height));
    let bron = doek;
    if (kx > 1 || ky > 1) {
      if (tussen.width !== doek.width * kx || tussen.height !== doek.height * ky) {
        tussen.width = doek.width * kx;
        tussen.height = doek.height * ky;
      }
      const t = tussen.getContext('2d', { alpha: false });
      t.imageSmoothingEnabled = false;
      t.drawImage(doek, 0, 0, tussen.width, tussen.height);
      bron = tussen;
    }
    const ctx = beeld.getContext('2d', { alpha: false });
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(bron, 0, 0, b, h);
    beeld.dataset.schaal = kx + 'x' + ky;
  }

  // The drawing surface in whole device pixels of the box on screen (the
  // device-pixel box is observed so that a change of zoom is seen too).
  new ResizeObserver((items) => {
    for (const item of items) {
      const b = Math.round(item.contentRect.width * devicePixelRatio);
      const h = Math.round(item.contentRect.height * devicePixelRatio);
      if (b !== beeld.width || h !== beeld.height) {
        beeld.width = b;
        beeld.height = h;
        teken();
      }
    }
  }).observe(beeld, { box: 'device-pixel-content-box' });

  // --- the layout -------------------------------------------------------------
  // The screen as large as the window allows, at 4:3, with the controls
  // below it or, where that leaves a larger screen (a wide window, a phone
  // on its side), beside it.  The controls' room is measured with the
  // status line at its two kept lines and the touch keys at the rows of the
  // screen with the most of them, so that the screen neither moves nor
  // changes size as the program's screens, keys and messages change.  Never
  // smaller than can be read (480 px wide, or the window's width): the page
  // scrolls instead, and nothing is cut off.
  const marge = 8;          // around the screen, CSS px
  const min_breedte = 480;  // the least width of the screen, unless the window is narrower
  let lage_maten = '';

  function schik() {
    const W = document.documentElement.clientWidth, H = innerHeight;
    const sleutel = [W, H, document.body.dataset.aanraak || '', aanraak.dataset.rijen || ''].join();
    if (sleutel === lage_maten && !document.fullscreenElement) return;
    lage_maten = sleutel;
    // The controls' room below the screen, and beside it.
    pagina.dataset.lage = 'onder';
    const st = getComputedStyle(status);
    const vast = onder.getBoundingClientRect().height - status.getBoundingClientRect().height + parseFloat(st.minHeight);
    const naast_b = Math.max(parseFloat(getComputedStyle(pagina).getPropertyValue('--naast')) || 240, 0);
    const onder_b = Math.min(W - 2 * marge, (H - vast - 3 * marge) * 4 / 3);
    const naast = Math.min(W - naast_b - 3 * marge, (H - 2 * marge) * 4 / 3);
    const ondergrens = Math.min(min_breedte, W - 2 * marge);
    let b;
    // Beside the screen where the controls fit in the window's height (on a
    // touch screen, the keys at the screen's side matter more: the page
    // may scroll a little).
    let past = false;
    if (naast > onder_b && naast >= ondergrens) {
      pagina.dataset.lage = 'naast';
      pagina.style.setProperty('--scherm-b', Math.floor(naast) + 'px');
      past = !!document.body.dataset.aanraak || onder.getBoundingClientRect().height <= H - 2 * marge;
    }
    if (past) {
      b = naast;
    } else {
      pagina.dataset.lage = 'onder';
      b = Math.max(onder_b, ondergrens);
    }
    pagina.style.setProperty('--scherm-b', Math.floor(b) + 'px');
  }
  addEventListener('resize', schik);

  // --- the text screen ------------------------------------------------------

  // A line the program printed, without terminal sequences: clrscr does
  // not wipe it here, so that a start-up failure stays readable after the
  // key that the program asked for (on the page: none, as from a pipe).
  function schrijf(regel) {
    regel = regel.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '');
    if (regel === '' && uitvoer === '') return;
    uitvoer += regel + '\n';
    tekst.textContent = uitvoer;
  }

  function einde(tekst_einde) {
    if (klaar) return;
    klaar = true;
    doek.hidden = beeld.hidden = true;
    tekst.hidden = false;
    toetsen.hidden = true;
    aanraak.hidden = true;
    opnieuw.hidden = false;
    status.textContent = tekst_einde;
    toestand('einde');
    opnieuw.focus();
  }

  // Before the program runs, what goes wrong is the page's to say, in words
  // a user can act on; the toolchain's own text goes to the console.
  function start_mislukt(oorzaak) {
    if (klaar) return;  // the toolchain may abort more than once
    schrijf('quintara: ' + oorzaak);
    einde('Het programma kon niet starten.');
  }

  async function wasm_fout() {
    let antwoord = null;
    try {
      antwoord = await fetch('quintara.wasm', { method: 'HEAD', cache: 'no-store' });
    } catch (e) {
      // no answer at all: the server is gone
    }
    if (!antwoord) start_mislukt('quintara.wasm kon niet worden opgehaald: de server antwoordt niet.');
    else if (!antwoord.ok) start_mislukt('quintara.wasm ontbreekt op de server (HTTP ' + antwoord.status + '). Bouw de pagina opnieuw met web/build.');
    else start_mislukt('quintara.wasm is geen bruikbaar WebAssembly-bestand: beschadigd, of niet van dezelfde bouw als quintara.js. Bouw de pagina opnieuw met web/build.');
  }

  // --- the keyboard -----------------------------------------------------------

  function focus_melding() {
    const aan = document.activeElement === doek;
    toetsen.setAttribute('aria-pressed', aan ? 'true' : 'false');
    if (document.body.dataset.toestand !== 'loopt' || doek.hidden) return;
    const hint = speelt ? 'Je toetsen wachten tot de opname klaar is.'
      : document.body.dataset.aanraak ? 'De toetsen bij het scherm gaan naar het programma.'
      : aan ? 'De toetsen gaan naar het programma; twee keer Esc in het hoofdmenu geeft ze terug aan de pagina.'
      : 'Klik op het scherm of op de knop om het programma de toetsen te geven.';
    status.textContent = melding ? melding + ' ' + hint : hint;
  }

  // The screen that shows: 0 the main menu, 1 to 4 the modes; -1 while the
  // program does not run.
  function modus() {
    return !klaar && gestart && typeof window.Module._quintara_modus === 'function'
      ? window.Module._quintara_modus() : -1;
  }

  // Every key, Tab too, is the program's while its canvas has the focus.
  // Two Esc in a row at the main menu give the keyboard back to the page:
  // the program sees both (there Esc does nothing), then the focus moves to
  // the button, from where Tab goes on through the page.  Elsewhere Esc is
  // the screen's own (it ends a mode; in Instellen a second one throws the
  // edits away), so an Esc counts only when the menu shows as it comes.
  const twee_esc_ms = 800;
  let vorige_esc = -Infinity;
  window.addEventListener('keydown', (e) => {
    if (e.target !== doek) return;
    // A recording that plays is not mixed with the user's keys.
    if (speelt) {
      e.stopPropagation();
      e.preventDefault();
      return;
    }
    if (e.key !== 'Escape' || e.repeat || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || modus() !== 0) {
      vorige_esc = -Infinity;
      return;
    }
    if (e.timeStamp - vorige_esc <= twee_esc_ms) {
      vorige_esc = -Infinity;
      setTimeout(() => toetsen.focus(), 0);
    } else {
      vorige_esc = e.timeStamp;
    }
  }, true);

  // The button gives the keys to the program, or takes them back from it
  // (a click on it while the canvas has the focus).
  let had_focus = false;
  toetsen.addEventListener('pointerdown', () => { had_focus = document.activeElement === doek; });
  toetsen.addEventListener('click', () => {
    if (had_focus) toetsen.focus();
    else if (!doek.hidden) doek.focus();
    had_focus = false;
  });

  // --- keys on a touch screen -----------------------------------------------
  // Shown on a touch screen (a coarse pointer, or from the first touch): the
  // keys the screen that shows reads now, which go to the program as the
  // keyboard's keys do.  Per screen: key, label, what it does there (its
  // name, with the key, for a screen reader), Alt, and that in short on it.
  const aanraak = document.getElementById('aanraak');
  const cijfers = '0123456789'.split('').map((c) => [c, c, '']);
  const wis = ['Backspace', '\u232b', 'wissen'];
  const esc_menu = ['Escape', 'Esc', 'terug naar het menu', false, 'menu'];
  // The page's option ?elevation (or ?elevation=180): the dish's elevation
  // axis, whose Up and Down keys Regel offers beside the azimuth's.
  const elevatie = new URLSearchParams(location.search).get('elevation');
  const elevatie_toetsen = elevatie === null ? [] : [
    ['ArrowUp', 'Alt+\u2191', 'set elevatie tien graden omhoog', true, 'el +10\u00b0'],
    ['ArrowUp', '\u2191', 'set elevatie een stap omhoog', false, 'el +stap'],
    ['ArrowDown', '\u2193', 'set elevatie een stap omlaag', false, 'el \u2212stap'],
    ['ArrowDown', 'Alt+\u2193', 'set elevatie tien graden omlaag', true, 'el \u221210\u00b0']];
  const schermtoetsen = {
    menu: [['1', '1 Scan', 'Scan'], ['2', '2 Continu', 'Continu'], ['3', '3 Regel', 'Regel'],
           ['4', '4 Instellen', 'Instellen'], ['5', '5 Stoppen', 'Stoppen'], ['?', '? Info', 'informatie']],
    info: [['Enter', 'Terug', 'terug naar het menu']],
    richting: [['R', 'R', 'oplopend'], ['L', 'L', 'aflopend']],
    getal: [...cijfers, wis, ['Enter', 'Enter', 'klaar']],
    scan: [['Escape', 'Esc', 'Scan stoppen', false, 'stoppen']],
    continu: [['ArrowUp', '\u2191', 'snelheid omhoog', false, 'omhoog'],
              ['ArrowDown', '\u2193', 'snelheid omlaag', false, 'omlaag'], esc_menu],
    regel: [['ArrowLeft', 'Alt+\u2190', 'setpositie tien graden terug', true, '\u221210\u00b0'],
            ['ArrowLeft', '\u2190', 'setpositie een stap terug', false, '\u2212stap'],
            ['ArrowRight', '\u2192', 'setpositie een stap verder', false, '+stap'],
            ['ArrowRight', 'Alt+\u2192', 'setpositie tien graden verder', true, '+10\u00b0'],
            ...elevatie_toetsen, esc_menu],
    instellen: [['ArrowUp', '\u2191', 'vorige instelling', false, 'vorige'],
                ['ArrowDown', '\u2193', 'volgende instelling', false, 'volgende'],
                ...cijfers, ['-', '-', 'min'], ['.', '.', 'punt'], wis, ['Enter', 'Enter', 'waarde nemen', false, 'nemen'],
                ['Escape', 'Esc', 'invoer wissen of terug', false, 'terug']],
  };
  const namen = { Escape: 'Esc', Enter: 'Enter', Backspace: 'Backspace', ArrowUp: 'pijl omhoog',
                  ArrowDown: 'pijl omlaag', ArrowLeft: 'pijl links', ArrowRight: 'pijl rechts' };
  const breed = (label) => label.length > 3;
  // The most cells any screen's keys take: their room is kept.
  const meeste_cellen = Math.max(...Object.values(schermtoetsen).map((ks) =>
    ks.reduce((n, [, label]) => n + (breed(label) ? 2 : 1), 0)));
  let getoond = '';
  let scherm_woorden = '';  // the words on the screen, as the program drew them

  function stuur(key, alt) {
    for (const soort of ['keydown', 'keyup'])
      doek.dispatchEvent(new KeyboardEvent(soort, { key, altKey: alt, bubbles: true, cancelable: true }));
  }

  function zet_toetsen(wat) {
    aanraak.replaceChildren(...schermtoetsen[wat].map(([key, label, doet, alt = false, kort = doet]) => {
      const b = document.createElement('button');
      b.type = 'button';
      const toets = (alt ? 'Alt+' : '') + (namen[key] || key);
      b.setAttribute('aria-label', doet ? toets + ': ' + doet : toets);
      b.append(label);
      if (doet && !/^\d/.test(label)) {
        const uitleg = document.createElement('small');
        uitleg.textContent = kort;
        b.append(uitleg);
      }
      if (breed(label)) b.className = 'breed';
      b.dataset.toets = (alt ? 'Alt+' : '') + key;
      b.addEventListener('click', () => {
        stuur(key, alt);
        kijk_straks();
      });
      return b;
    }));
    aanraak.dataset.modus = modus();
    aanraak.dataset.scherm = wat;
    getoond = wat;
  }

  // The screen that shows, by the program's mode and the words on it.
  function welk_scherm() {
    const m = modus();
    const staat = (t) => scherm_woorden.includes(t);
    switch (m) {
    case 0: return staat('Hardware specificaties') ? 'info' : 'menu';
    case 1: return staat('<Esc>') ? 'scan' : staat('Geef het aantal') ? 'getal' : 'richting';
    case 2: return 'continu';
    case 3: return 'regel';
    case 4: return 'instellen';
    default: return '';
    }
  }

  function werk_toetsen_bij() {
    const wat = document.body.dataset.aanraak && !doek.hidden ? welk_scherm() : '';
    aanraak.hidden = !wat;
    if (wat && wat !== getoond) zet_toetsen(wat);
  }

  // A key changes the screen a moment later: look then (and once more),
  // rather than all the time.
  let straks = [];
  function kijk_straks() {
    for (const t of straks) clearTimeout(t);
    straks = [150, 600].map((ms) => setTimeout(werk_toetsen_bij, ms));
  }

  // The rows the keys need at the width they have: kept whatever shows.
  function houd_rijen() {
    const kolommen = getComputedStyle(aanraak).gridTemplateColumns.split(' ').length || 1;
    const rijen = String(Math.ceil(meeste_cellen / kolommen));
    if (aanraak.dataset.rijen !== rijen) {
      aanraak.dataset.rijen = rijen;
      aanraak.style.setProperty('--rijen', rijen);
      schik();
    }
  }
  new ResizeObserver(houd_rijen).observe(aanraak);

  function aanraak_aan() {
    if (document.body.dataset.aanraak) return;
    document.body.dataset.aanraak = 'ja';
    // Only a finger: no keyboard to give the keys to.
    if (!matchMedia('(any-pointer: fine)').matches) document.body.dataset.alleenAanraak = 'ja';
    werk_toetsen_bij();
    schik();
    focus_melding();
  }
  // A tap on a key leaves the keyboard's focus where it was.
  aanraak.addEventListener('mousedown', (e) => e.preventDefault());
  if (matchMedia('(pointer: coarse)').matches) aanraak_aan();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') aanraak_aan(); }, true);
  window.addEventListener('keydown', (e) => { if (e.target === doek) kijk_straks(); });

  // --- the words on the screen --------------------------------------------------
  // The program's own texts as it draws them, line by line, in a live region:
  // a new screen, a menu, a message come as they are drawn; a line whose
  // figures alone change (Positie, Setpositie as the rotator turns) at most
  // every two seconds, and its last value when it rests.
  const waarde_ms = 2000;
  let regels = [];         // the lines as the region holds them
  let bijgewerkt = [];     // when each was last written
  let later = null;
  const vorm = (r) => r.replace(/[-+]?\d/g, '#');

  function toon_woorden(nieuw) {
    if (later) clearTimeout(later);
    later = null;
    const nu = performance.now();
    let wacht = Infinity;
    const knopen = woorden.children;
    for (let i = 0; i < nieuw.length; i++) {
      if (i < regels.length && regels[i] === nieuw[i]) continue;
      if (i < regels.length && vorm(regels[i]) === vorm(nieuw[i]) && nu - bijgewerkt[i] < waarde_ms) {
        wacht = Math.min(wacht, bijgewerkt[i] + waarde_ms - nu);
        continue;
      }
      if (i < knopen.length) knopen[i].textContent = nieuw[i];
      else woorden.append(Object.assign(document.createElement('p'), { textContent: nieuw[i] }));
      regels[i] = nieuw[i];
      bijgewerkt[i] = nu;
    }
    while (woorden.children.length > nieuw.length) woorden.lastChild.remove();
    regels.length = bijgewerkt.length = nieuw.length;
    if (wacht < Infinity) later = setTimeout(() => toon_woorden(nieuw), wacht + 1);
  }

  // --- the recording --------------------------------------------------------
  // The program records its run in the page's memory (--record); the button
  // saves the whole lines so far as a file, the run going on (or all of it
  // once the program has ended).  A recording loaded from a file is played
  // from the start (--keys-file), at its own pace, and recorded again: the
  // page starts afresh with it, kept in the browser's IndexedDB across the
  // reload and taken from there as the program starts.
  const opname_pad = '/opname.keys';
  const speel_pad = '/speel.keys';
  const max_opname = 16 * 1024 * 1024;  // what a keys file may hold

  function zeg(m) {
    melding = m;
    if (document.body.dataset.toestand === 'loopt' && !doek.hidden) focus_melding();
    else status.textContent = m;
  }

  // One request on the page's own store: `doe(store, geef)`, whose `geef`
  // sets what the promise gives once the request is done.
  function opslag(doe) {
    return new Promise((gelukt, mislukt) => {
      const v = indexedDB.open('quintara', 1);
      v.onupgradeneeded = () => v.result.createObjectStore('opname');
      v.onerror = () => mislukt(v.error);
      v.onsuccess = () => {
        const db = v.result;
        const t = db.transaction('opname', 'readwrite');
        let uit;
        doe(t.objectStore('opname'), (w) => { uit = w; });
        t.oncomplete = () => { db.close(); gelukt(uit); };
        t.onerror = t.onabort = () => { db.close(); mislukt(t.error); };
      };
    });
  }

  function bewaar() {
    let fout = '';
    if (!klaar) fout = Module.UTF8ToString(Module._quintara_opname_schrijf());
    let inhoud = new Uint8Array(0);  // no line yet: an empty recording
    if (Module.FS.analyzePath(opname_pad).exists) inhoud = Module.FS.readFile(opname_pad);
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([inhoud], { type: 'text/plain' }));
    a.download = 'quintara.keys';
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    if (fout) console.warn('quintara: ' + fout);
    const regels = inhoud.reduce((n, b) => n + (b === 10), 0);
    zeg(fout ? 'De opname stopte bij 16 MiB, het meeste dat een opname mag hebben; bewaard is wat ervoor kwam.'
             : 'Opname bewaard als quintara.keys (' + regels + (regels === 1 ? ' regel).' : ' regels).'));
  }

  async function speel(bestand) {
    if (bestand.size > max_opname) {
      zeg('"' + bestand.name + '" is te groot voor een opname: ' + (bestand.size / 1048576).toFixed(1).replace('.', ',') +
          ' MiB, en een opname heeft ten hoogste 16 MiB.');
      return;
    }
    try {
      const inhoud = new Uint8Array(await bestand.arrayBuffer());
      await opslag((s) => s.put({ naam: bestand.name, inhoud }, 'speel'));
    } catch (e) {
      zeg('"' + bestand.name + '" kon niet worden geladen (' + e + ').');
      return;
    }
    location.reload();
  }

  // While the recording plays, a look four times a second whether it has
  // ended; then the status says so and the keys are the user's again.
  function volg_opname(naam) {
    const kijk = setInterval(() => {
      if (!gestart || typeof Module._quintara_speelt !== 'function') return;
      if (!klaar && Module._quintara_speelt()) return;
      clearInterval(kijk);
      speelt = false;
      aanraak.inert = false;
      zeg('De opname "' + naam + '" is afgespeeld; de toetsen zijn weer van jou.');
    }, 250);
  }

  // A recording to play, as the program starts: its file and the option.
  function neem_opname() {
    Module.addRunDependency('opname');
    opslag((s, geef) => {
      const r = s.get('speel');
      r.onsuccess = () => geef(r.result);
      s.delete('speel');
    }).then((w) => {
      if (!w) return;
      Module.FS.writeFile(speel_pad, w.inhoud);
      Module.arguments.push('--keys-file', speel_pad);
      melding = 'De opname "' + w.naam + '" speelt.';
      speelt = true;
      aanraak.inert = true;
      volg_opname(w.naam);
    }, (e) => {
      console.warn('quintara: no recording to play: ' + e);
    }).finally(() => Module.removeRunDependency('opname'));
  }

  // A click on these while the canvas has the keys leaves them there.
  for (const knop of [scoopknop, bewaarknop, speelknop]) {
    knop.addEventListener('mousedown', (e) => {
      if (document.activeElement === doek) e.preventDefault();
    });
  }
  bewaarknop.addEventListener('click', bewaar);
  speelknop.addEventListener('click', () => opnamebestand.click());
  opnamebestand.addEventListener('change', () => {
    const f = opnamebestand.files[0];
    opnamebestand.value = '';
    if (f) speel(f);
  });

  window.Module = {
    arguments: ['--record', opname_pad,
                ...(elevatie === null ? [] : [elevatie ? '--elevation=' + elevatie : '--elevation'])],
    preRun: [neem_opname],
    print: schrijf,
    printErr(regel) {
      console.warn(regel);
      if (gestart) schrijf(regel);
    },
    onRuntimeInitialized() {
      gestart = true;
      bewaarknop.hidden = false;
    },
    // The graphics screen opens (initgraph) or closes (closegraph).
    bijGrafisch(open) {
      doek.hidden = beeld.hidden = !open;
      tekst.hidden = open;
      if (open) {
        // Every frame the program puts on its canvas is drawn on the page.
        const ctx = Module.quintaraDoek.ctx;
        if (!ctx.quintaraGetoond) {
          const zet = ctx.putImageData.bind(ctx);
          ctx.putImageData = (...args) => {
            zet(...args);
            teken();
            if (window.quintaraEersteBeeld === undefined) window.quintaraEersteBeeld = performance.now();
          };
          ctx.quintaraGetoond = true;
        }
        toestand('loopt');
        doek.focus();
      }
      werk_toetsen_bij();
      focus_melding();
    },
    // The scope's chart is drawn (or no longer): the button to show it.  A
    // scope on show stays, with the last chart, when the program ends.
    bijScoop(open) {
      scoopknop.hidden = !open;
    },
    // The words on the screen changed: the lines, top to bottom.
    bijTekst(tekst) {
      scherm_woorden = tekst;
      toon_woorden(tekst === '' ? [] : tekst.split('\n'));
      werk_toetsen_bij();
    },
    onExit(code) {
      window.quintaraStatus = code;
      einde(code === 0 ? 'Het programma is gestopt.' : 'Het programma stopte met status ' + code + '.');
    },
    onAbort(wat) {
      console.error(wat);
      if (!gestart) {
        wasm_fout();
        return;
      }
      schrijf('quintara: het programma is afgebroken (een fout in het programma; zie de console van de browser).');
      einde('Het programma is afgebroken.');
    },
  };

  // The scope below the page's first screenful, shown on request; the
  // keyboard stays where it was.
  function zet_scoop(aan) {
    scoopvak.hidden = !aan;
    Module.quintaraScoopGetoond = aan;  // a hidden scope is not drawn
    if (aan && typeof Module._quintara_scoop_nu === 'function' && gestart && !klaar) Module._quintara_scoop_nu();
    scoopknop.setAttribute('aria-pressed', aan ? 'true' : 'false');
  }
  scoopknop.addEventListener('click', () => {
    zet_scoop(scoopvak.hidden);
    if (!scoopvak.hidden) scoopvak.scrollIntoView({ block: 'nearest' });
  });

  toestand('laden');
  schik();
  focus_melding();
  doek.addEventListener('focus', focus_melding);
  doek.addEventListener('blur', focus_melding);
  doek.addEventListener('mousedown', () => doek.focus());
  opnieuw.addEventListener('click', () => location.reload());
  window.addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') start_mislukt('quintara.js kon niet worden geladen. Bouw de pagina met web/build.');
  }, true);
  if (typeof WebAssembly !== 'object') start_mislukt('deze browser kent geen WebAssembly.');
})();
