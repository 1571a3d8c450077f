// The page around the program: the text it prints (the exit banner, a
// start-up failure) shown as its text screen when it ends, the focus of the
// canvas that takes the keys, and starting it again.  quintara.js, loaded
// after this, takes its settings from `Module`.
'use strict';
(function () {
  const doek = document.getElementById('scherm');
  const tekst = document.getElementById('tekst');
  const status = document.getElementById('status');
  const opnieuw = document.getElementById('opnieuw');
  let uitvoer = '';
  let klaar = false;

  function toestand(t) {
    document.body.dataset.toestand = t;
  }

  // A line the program printed, without terminal sequences: clrscr does
  // not wipe it here, so that a start-up failure stays readable after the
  // key that the program asked for (on the page: none, as from a pipe).
  function schrijf(regel) {
    regel = regel.replace(/\x1b\[[0-9;]*[A-Za-z]/g, '');
    if (regel === '' && uitvoer === '') return;
    uitvoer += regel + '\n';
    tekst.textContent = uitvoer;
  }

  function focus_melding() {
    if (klaar || doek.hidden) return;
    status.textContent = document.activeElement === doek
      ? 'De toetsen gaan naar het programma.'
      : 'Klik op het scherm om toetsen te geven.';
  }

  function einde(melding) {
    if (klaar) return;
    klaar = true;
    doek.hidden = true;
    tekst.hidden = false;
    opnieuw.hidden = false;
    status.textContent = melding;
    toestand('einde');
    opnieuw.focus();
  }

  window.Module = {
    print: schrijf,
    printErr(regel) {
      console.warn(regel);
      schrijf(regel);
    },
    // The graphics screen opens (initgraph) or closes (closegraph).
    bijGrafisch(open) {
      doek.hidden = !open;
      tekst.hidden = open;
      if (open) {
        toestand('loopt');
        doek.focus();
      }
      focus_melding();
    },
    onExit(code) {
      window.quintaraStatus = code;
      einde(code === 0 ? 'Het programma is gestopt.' : 'Het programma stopte met status ' + code + '.');
    },
    onAbort(wat) {
      schrijf('quintara: ' + wat);
      einde('Het programma is afgebroken.');
    },
  };

  toestand('laden');
  doek.addEventListener('focus', focus_melding);
  doek.addEventListener('blur', focus_melding);
  doek.addEventListener('mousedown', () => doek.focus());
  opnieuw.addEventListener('click', () => location.reload());
  window.addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') {
      schrijf('quintara.js kon niet worden geladen.');
      einde('Het programma kon niet starten.');
    }
  }, true);
  if (typeof WebAssembly !== 'object') {
    schrijf('Deze browser kent geen WebAssembly.');
    einde('Het programma kon niet starten.');
  }
})();
