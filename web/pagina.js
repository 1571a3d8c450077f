// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the screen drawn at the size it is shown,
// the text the program prints (the exit banner, a start-up failure) shown as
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
  let uitvoer = '';
  let melding = '';      // what the page says of a recording, before the hint on the keys
  let klaar = false;
  let gestart = false;   // the runtime is up: what it prints is the program's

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
    toetsen.textContent = aan ? 'Toetsenbord loslaten' : 'Toetsenbord naar het programma';
    if (document.body.dataset.toestand !== 'loopt' || doek.hidden) return;
    const hint = document.body.dataset.aanraak ? 'De toetsen onder het scherm gaan naar het programma.'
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
  // keys of the screen that shows, which go to the program as the keyboard's
  // keys do.  Per screen (the program's mode): label, key, Alt, spoken name.
  const aanraak = document.getElementById('aanraak');
  const cijfers = '0123456789'.split('').map((c) => [c, c]);
  const esc = ['Esc', 'Escape'];
  const invoer = [['\u232b', 'Backspace', false, 'Backspace'], ['Enter', 'Enter'], esc];
  const op_neer = [['\u2191', 'ArrowUp', false, 'pijl omhoog'], ['\u2193', 'ArrowDown', false, 'pijl omlaag']];
  // The page's option ?elevation (or ?elevation=180): the dish's elevation
  // axis, whose Up and Down keys Regel offers beside the azimuth's.
  const elevatie = new URLSearchParams(location.search).get('elevation');
  const schermtoetsen = [
    /* menu */ [['1 Scan', '1'], ['2 Continu', '2'], ['3 Regel', '3'], ['4 Instellen', '4'],
                ['5 Stoppen', '5'], ['? Info', '?']],
    /* Scan */ [['R', 'R'], ['L', 'L'], ...cijfers, ...invoer],
    /* Continu */ [...op_neer, esc],
    /* Regel */ [['Alt+\u2190', 'ArrowLeft', true, 'Alt+pijl links'], ['\u2190', 'ArrowLeft', false, 'pijl links'],
                 ['\u2192', 'ArrowRight', false, 'pijl rechts'], ['Alt+\u2192', 'ArrowRight', true, 'Alt+pijl rechts'],
                 ...(elevatie === null ? [] : op_neer), esc],
    /* Instellen */ [...op_neer, ...cijfers, ['-', '-'], ['.', '.'], ...invoer],
  ];
  let getoond = -1;

  function stuur(key, alt) {
    for (const soort of ['keydown', 'keyup'])
      doek.dispatchEvent(new KeyboardEvent(soort, { key, altKey: alt, bubbles: true, cancelable: true }));
  }

  function zet_toetsen(modus) {
    aanraak.replaceChildren(...schermtoetsen[modus].map(([label, key, alt = false, naam]) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      if (naam) b.setAttribute('aria-label', naam);
      if (label.length > 3) b.className = 'breed';
      b.dataset.toets = (alt ? 'Alt+' : '') + key;
      b.addEventListener('click', () => stuur(key, alt));
      return b;
    }));
    aanraak.dataset.modus = modus;
    getoond = modus;
  }

  function werk_toetsen_bij() {
    const m = document.body.dataset.aanraak && !doek.hidden ? modus() : -1;
    aanraak.hidden = m < 0;
    if (m >= 0 && m !== getoond && schermtoetsen[m]) zet_toetsen(m);
  }

  function aanraak_aan() {
    if (document.body.dataset.aanraak) return;
    document.body.dataset.aanraak = 'ja';
    setInterval(werk_toetsen_bij, 100);
    werk_toetsen_bij();
    focus_melding();
  }
  // A tap on a key leaves the keyboard's focus where it was.
  aanraak.addEventListener('mousedown', (e) => e.preventDefault());
  if (matchMedia('(pointer: coarse)').matches) aanraak_aan();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') aanraak_aan(); }, true);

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
    scoopknop.setAttribute('aria-pressed', aan ? 'true' : 'false');
    scoopknop.textContent = aan ? 'Scoop verbergen' : 'Scoop tonen';
  }
  scoopknop.addEventListener('click', () => {
    zet_scoop(scoopvak.hidden);
    if (!scoopvak.hidden) scoopvak.scrollIntoView({ block: 'nearest' });
  });

  toestand('laden');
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
