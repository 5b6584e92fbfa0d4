// The page's behaviour: the window's, with the calculation and the wiring from the C++ core.
'use strict';
(function () {
  const data = JSON.parse(document.getElementById('dm-data').textContent);
  const $ = (id) => document.getElementById(id);
  const SVGNS = 'http://www.w3.org/2000/svg';
  const RX_MINUS = 'RX = Frequenz - ZF';
  const RX_PLUS = 'RX = Frequenz + ZF';
  let core = null;
  let facts = null; // the present mode's raster captions and Hz step
  let symbols = 'xxxxxxxxxxxxxxxx'; // pin 28 first, as the socket shows them
  let plan = null; // the last good calculation: its input and result

  const radioValue = (name) => {
    const checked = document.querySelector(`input[name="${name}"]:checked`);
    return checked ? Number(checked.value) : -1;
  };
  const setRadio = (name, index) => {
    document.querySelectorAll(`input[name="${name}"]`).forEach((r) => { r.checked = Number(r.value) === index; });
  };
  const css = (c) => '#' + [c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff]
    .map((v) => v.toString(16).padStart(2, '0')).join('');

  // Draws the core's wiring operations into the socket's wiring layer, pixel-aligned.
  function drawWiring(ops, layer) {
    layer.replaceChildren();
    let pen = '#000';
    let brush = '#fff';
    for (const op of ops) {
      if (op.op === 'pen') { pen = css(op.c); continue; }
      if (op.op === 'brush') { brush = css(op.c); continue; }
      let el;
      const pts = [];
      if (op.p) for (let i = 0; i < op.p.length; i += 2) pts.push(`${op.p[i] + 0.5},${op.p[i + 1] + 0.5}`);
      if (op.op === 'line') {
        // Each segment on its own with square ends, so that every corner pixel is painted, as
        // the window's one-pixel pen paints it, also where a bus line turns back on itself.
        el = document.createElementNS(SVGNS, 'path');
        el.setAttribute('d', pts.slice(1).map((p, i) => `M${pts[i]}L${p}`).join(''));
        el.setAttribute('fill', 'none');
        el.setAttribute('stroke-linecap', 'square');
      } else if (op.op === 'poly') {
        el = document.createElementNS(SVGNS, 'polygon');
        el.setAttribute('points', pts.join(' '));
        el.setAttribute('fill', brush);
      } else if (op.op === 'dot') {
        const [x1, y1, x2, y2] = op.b;
        el = document.createElementNS(SVGNS, 'ellipse');
        el.setAttribute('cx', (x1 + x2) / 2);
        el.setAttribute('cy', (y1 + y2) / 2);
        el.setAttribute('rx', (x2 - x1 - 1) / 2);
        el.setAttribute('ry', (y2 - y1 - 1) / 2);
        el.setAttribute('fill', brush);
      }
      el.setAttribute('stroke', pen);
      el.setAttribute('stroke-width', '1');
      layer.appendChild(el);
    }
  }

  function showPins(colors, texts, none) {
    for (let k = 1; k <= 16; k++) {
      const position = 16 - k; // circle p(k) shows pin k + 12
      const color = colors ? colors[position] : 0xffffff;
      $('p' + k).setAttribute('fill', css(color));
      const pad = document.querySelector(`.pad[data-pin="${k + 12}"]`);
      // After a raster error all circles are white, which would read as "offen": no result.
      const state = texts ? texts[position] : none;
      if (pad) pad.setAttribute('aria-label', `Pin ${k + 12}: ${state}`);
    }
  }

  function redrawWiring() {
    const show = $('cbDiodenAnzeigen').checked ? 1 : 0;
    const ops = JSON.parse(core.ccall('dm_wiring', 'string', ['string', 'number', 'number', 'number'],
      [symbols, show, data.view.pin1Left, data.view.height]));
    drawWiring(ops, $('wiring'));
  }

  function message(text) { $('meldung').textContent = text; }

  // A field's text as a whole number, as the window's integer fields read it; null for none.
  function wholeNumber(text) {
    const t = text.trim();
    return /^[+-]?\d+$/.test(t) ? Number(t) : null;
  }

  // The kHz field's text as a number ("," or "." before decimals); null for none.
  function numberOf(text) {
    const t = text.trim().replace(',', '.');
    return /^[+-]?(\d+\.?\d*|\.\d+)$/.test(t) ? Number(t) : null;
  }

  // The Hz field after every change, as the window's hzChange: above the mode's end it wraps
  // to 0, below 0 to the end; "00" or "0" completes the Hz digits behind it.
  function hzChange() {
    const field = $('hz');
    const max = facts.hzMax;
    let value = wholeNumber(field.value);
    if (value !== null && field.value !== String(value)) field.value = String(value);
    if (value === null) value = 0; // no whole number reads as 0, which lies in the range
    if (value > max) { value = 0; field.value = '0'; }
    if (value < 0) { value = max; field.value = String(max); }
    const rest = value > 9 ? '0' : '00';
    $('lbHzReststellen').textContent = rest;
    $('lbHzReststellen').setAttribute('aria-label', 'Reststellen der Hz-Angabe: ' + rest);
  }

  function setHz(value) {
    $('hz').value = String(value);
    hzChange();
  }

  // MHz and kHz after every change, as the window's spin fields keep them: a whole number
  // beyond a limit becomes that limit, the kHz field shows three digits and takes no fourth.
  const FIELD_RANGE = { mhz: 'Das MHz-Feld reicht von 0 bis 500.', khz: 'Das kHz-Feld reicht von 0 bis 999.' };
  const KHZ_DIGITS = 3;
  function keepInRange(field) {
    let value = wholeNumber(field.value);
    if (value === null) return;
    if (field.id === 'khz') {
      const digits = String(Math.abs(value)).length;
      if (digits > KHZ_DIGITS) value = Number(String(Math.abs(value)).slice(0, KHZ_DIGITS)) * Math.sign(value);
    }
    const kept = Math.min(Math.max(value, 0), Number(field.dataset.max));
    if (kept !== value) message(FIELD_RANGE[field.id]);
    const text = field.id === 'khz' ? String(kept).padStart(KHZ_DIGITS, '0') : String(kept);
    if (field.value !== text) field.value = text;
  }

  // A whole frequency pasted or dropped into one of the fields goes into all three, split as
  // the window splits it; a text that is none goes into the field as typed.
  const LONGEST_FREQUENCY = 64; // characters: far beyond "145,612500 MHz" with blanks round it
  function takeFrequency(event, text) {
    if (text.length > LONGEST_FREQUENCY) return;
    const r = JSON.parse(core.ccall('dm_paste', 'string', ['string', 'number'], [text, radioValue('rgModus')]));
    if (!r.paste) return;
    event.preventDefault();
    if (!r.ok) { showNotice(r.error); return; }
    showNotice('');
    $('mhz').value = String(r.mhz);
    $('khz').value = String(r.khz).padStart(KHZ_DIGITS, '0');
    setHz(r.hz);
  }

  function modeChanged() {
    const mode = radioValue('rgModus');
    facts = JSON.parse(core.ccall('dm_mode_facts', 'string', ['number'], [mode]));
    document.querySelectorAll('#rgRaster label span').forEach((s, i) => { s.textContent = facts.captions[i]; });
    setRadio('rgRaster', facts.defaultRaster);
    const kf = mode === 1 || mode === 2;
    setRadio('rgZF', kf && mode === 1 ? 1 : 0);
    document.querySelectorAll('input[name="rgZF"]').forEach((r) => { r.disabled = kf; });
    const memo = $('Anschluss');
    memo.value = kf ? memo.value.replace(RX_MINUS, RX_PLUS) : memo.value.replace(RX_PLUS, RX_MINUS);
    setHz(0);
  }

  // The error beside "Rechne", where the window's error box would interrupt the user.
  function showNotice(text) {
    $('eingabeFehler').textContent = text;
    $('eingabeFehler').hidden = !text;
    if (text) message(text);
  }

  // Saving and printing only while the socket shows a channel (or nothing was calculated yet).
  function enableOutput(printable) {
    $('saveSvg').disabled = $('savePng').disabled = !plan;
    $('btPrint').disabled = !printable;
  }

  // An input the calculation cannot take: nothing of the last channel stays on screen.
  function inputError(text) {
    plan = null;
    symbols = 'xxxxxxxxxxxxxxxx';
    $('Ergebnis').value = text;
    $('lbFehler').hidden = true;
    showPins(null, null, 'kein Ergebnis (Eingabefehler)');
    redrawWiring();
    showNotice(text);
    enableOutput(false);
    buildSheet();
    document.body.dataset.computed = String(Date.now());
  }

  // The fields as the calculation takes them, or the German reason why it cannot.
  function fieldInput() {
    const mhz = $('mhz').value.trim();
    if (!/^\d+$/.test(mhz)) {
      const whole = /^\d+[.,]\d*$/.test(mhz) ? ' Das MHz-Feld nimmt ganze MHz; eine ganze Frequenz lässt sich einfügen.' : '';
      return { error: `'${mhz}' ist kein gültiger Integerwert.${whole}` };
    }
    const khzText = $('khz').value.trim();
    const khz = numberOf(khzText);
    if (khz === null) return { error: khzText ? `'${khzText}' ist kein gültiger Gleitkommawert.` : 'Das kHz-Feld ist leer.' };
    if (khz < 0 || khz > Number($('khz').dataset.max)) return { error: FIELD_RANGE.khz };
    if (Number(mhz) > Number($('mhz').dataset.max)) return { error: FIELD_RANGE.mhz };
    const hzText = $('hz').value.trim();
    const hz = wholeNumber(hzText);
    if (hz === null) return { error: hzText ? `'${hzText}' ist kein gültiger Integerwert.` : 'Das Hz-Feld ist leer.' };
    return {
      modus: radioValue('rgModus'), raster: radioValue('rgRaster'), zf: radioValue('rgZF'),
      relais: radioValue('rgRelais'), mhz: String(Number(mhz)), khz, hz,
    };
  }

  function calculate() {
    message('');
    showNotice('');
    const input = fieldInput();
    if (input.error) { inputError(input.error); return; }
    const r = JSON.parse(core.ccall('dm_compute', 'string',
      ['number', 'number', 'number', 'number', 'string', 'number', 'number', 'number', 'number', 'number'],
      [input.modus, input.raster, input.zf, input.relais, input.mhz, input.khz, input.hz,
        $('cbDiodenAnzeigen').checked ? 1 : 0, data.view.pin1Left, data.view.height]));
    if (!r.ok) { inputError(r.error + '.'); return; }
    $('Ergebnis').value = r.memo;
    $('lbFehler').hidden = !r.rasterError;
    symbols = r.rasterError ? 'xxxxxxxxxxxxxxxx' : r.pinSymbols;
    showPins(r.pinColors, r.rasterError ? null : r.pinTexts, 'kein Ergebnis (Raster-Fehler)');
    drawWiring(r.wiring, $('wiring'));
    plan = r.rasterError ? null : { input, result: r };
    enableOutput(Boolean(plan));
    message(r.rasterError ? 'Raster-Fehler: ' + r.memo : `Berechnet: ${r.frequency} MHz, ${r.memo.replace(/\t/g, ' ').split('\n').join(', ')}`);
    document.body.dataset.computed = String(Date.now());
    buildSheet();
  }

  // The sheet that "drucken" prints and the saved plan shows: heading, settings, codes, the
  // socket, the legend and the parts list.
  const MODES = ['2m / 70cm', 'KF81', 'KF83'];
  const ZFS = ['21,4 MHz', '10,7 MHz'];
  const SHIFTS = ['', '−0,6 MHz', '−4,6 MHz', '−9,8 MHz', '−7,6 MHz'];
  function sheetTexts(shown = plan) {
    if (!shown) return null;
    const { input, result } = shown;
    const at = result.frequency.lastIndexOf(',');
    let mhz = result.frequency.slice(0, at).trim();
    while (mhz.length > 1 && mhz[0] === '0' && /\d/.test(mhz[1])) mhz = mhz.slice(1);
    const raster = (input.rasterCaption || document.querySelectorAll('#rgRaster label span')[input.raster].textContent).replace(/ +/g, ' ');
    const pins = { 2: [], 3: [], 1: [], x: [] };
    [...result.pinSymbols].forEach((s, k) => pins[s].push(28 - k));
    const list = (p) => (p.length === 1 ? 'Pin ' : 'Pins ') + p.sort((a, b) => a - b).join(', ');
    const part = (name, p) => (p.length ? `${name}: ${p.length} Stück (${list(p)})` : `${name}: keine`);
    const diodes = pins[2].length + pins[3].length;
    const bridges = pins[1].length;
    return {
      heading: `Diodenmatrix für ${mhz},${result.frequency.slice(at + 1)} MHz`,
      settings: `Modus ${MODES[Math.min(Math.max(input.modus, 0), 2)]}, Raster ${raster}, ZF ${ZFS[input.zf === 0 ? 0 : 1]}, ` +
        (input.relais > 0 ? `Relais ${SHIFTS[input.relais]}` : 'kein Relais'),
      codes: `TX ${result.txCode}   RX ${result.rxCode}   Erg ${result.pinSymbols}`,
      parts: [part('Dioden nach Pin 2', pins[2]), part('Dioden nach Pin 3', pins[3]),
        part('Brücken nach Pin 1', pins[1]),
        pins.x.length ? `Offen bleiben: ${list(pins.x)}` : 'Offen bleiben: keine Kodierpins',
        `Zusammen: ${diodes} ${diodes === 1 ? 'Diode' : 'Dioden'} und ${bridges} ${bridges === 1 ? 'Brücke' : 'Brücken'}`],
    };
  }
  const LEGEND = [[0xffffff, 'offen'], [0x000000, 'direkt an Pin 1'], [0x0000ff, 'Diode an Pin 2'], [0x00ff00, 'Diode an Pin 3']];
  const NOTE = 'Dioden: Anode (Dreieck) am Kodierpin, Kathode (Strich, Ring am Bauteil) zur Leitung von Pin 2 bzw. Pin 3. Nur ein Punkt verbindet eine Leitung mit der Sammelleitung; Kreuzungen ohne Punkt sind nicht verbunden.';

  // The socket with every pin's number beside its pad, as the printed and saved plan shows it.
  function numberedSocket(symbolsShown) {
    const socket = $('socket');
    const w = Number(socket.getAttribute('width'));
    const h = Number(socket.getAttribute('height'));
    const margin = 22;
    const svg = document.createElementNS(SVGNS, 'svg');
    svg.setAttribute('xmlns', SVGNS);
    svg.setAttribute('width', w + 2 * margin);
    svg.setAttribute('height', h);
    svg.setAttribute('viewBox', `0 0 ${w + 2 * margin} ${h}`);
    svg.setAttribute('font-family', 'Liberation Sans, Arial, sans-serif');
    const copy = socket.cloneNode(true);
    if (symbolsShown) { // another channel's pins and wiring than the window's
      [...symbolsShown].forEach((c, position) => {
        copy.querySelector('#p' + (16 - position)).setAttribute('fill', css(SYMBOL_COLOURS[c]));
      });
      drawWiring(JSON.parse(core.ccall('dm_wiring', 'string', ['string', 'number', 'number', 'number'],
        [symbolsShown, 1, data.view.pin1Left, data.view.height])), copy.querySelector('#wiring'));
    }
    copy.removeAttribute('id');
    copy.querySelectorAll('[id]').forEach((e) => e.removeAttribute('id'));
    copy.setAttribute('x', margin);
    svg.append(copy);
    for (const [pin, x, y, pw, ph] of data.pads) {
      const left = x < w / 2;
      const t = document.createElementNS(SVGNS, 'text');
      t.setAttribute('x', left ? margin - 4 : margin + w + 4);
      t.setAttribute('y', y + ph / 2 + 4);
      t.setAttribute('font-size', '10');
      t.setAttribute('font-weight', 'bold');
      t.setAttribute('text-anchor', left ? 'end' : 'start');
      t.textContent = String(pin);
      svg.append(t);
    }
    return { svg, width: w + 2 * margin, height: h };
  }

  const el = (tag, text, cls) => { const e = document.createElement(tag); e.textContent = text; if (cls) e.className = cls; return e; };

  function buildSheet() {
    const sheet = $('sheet');
    sheet.replaceChildren();
    fillSheet(sheet, sheetTexts());
  }

  // The labelled sheet of one channel (t from sheetTexts, or null before any), into a page.
  function fillSheet(sheet, t, symbolsShown, where) {
    if (where) sheet.append(el('p', where, 'where'));
    sheet.append(el('h1', t ? t.heading : 'Diodenmatrix'));
    if (t) sheet.append(el('p', t.settings), el('p', t.codes, 'codes'));
    sheet.append(numberedSocket(symbolsShown).svg);
    sheet.append(el('h2', 'Legende'));
    const ul = document.createElement('ul');
    for (const [c, text] of LEGEND) {
      const li = el('li', text);
      const sw = el('span', '', 'swatch');
      sw.style.background = css(c);
      li.prepend(sw);
      ul.append(li);
    }
    sheet.append(ul, el('p', NOTE));
    if (t) {
      sheet.append(el('h2', 'Stückliste'));
      const parts = document.createElement('ul');
      t.parts.forEach((p) => parts.append(el('li', p)));
      sheet.append(parts);
    }
  }

  // The plan as a file of its own: socket, heading and parts list in one SVG picture.
  function planSvg() {
    const t = sheetTexts();
    const numbered = numberedSocket();
    const w = numbered.width;
    const h = numbered.height;
    const lines = [t.heading, t.settings, t.codes];
    const foot = ['Stückliste', ...t.parts];
    const width = 620;
    const top = 20 + lines.length * 18 + 8;
    const height = top + h + 20 + foot.length * 16 + 10;
    const svg = document.createElementNS(SVGNS, 'svg');
    svg.setAttribute('xmlns', SVGNS);
    svg.setAttribute('width', width);
    svg.setAttribute('height', height);
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    svg.setAttribute('font-family', 'Liberation Sans, Arial, sans-serif');
    const bg = document.createElementNS(SVGNS, 'rect');
    bg.setAttribute('width', width); bg.setAttribute('height', height); bg.setAttribute('fill', '#fff');
    svg.append(bg);
    const text = (x, y, s, size, bold) => {
      const e = document.createElementNS(SVGNS, 'text');
      e.setAttribute('x', x); e.setAttribute('y', y); e.setAttribute('font-size', size);
      if (bold) e.setAttribute('font-weight', 'bold');
      e.textContent = s; svg.append(e);
    };
    lines.forEach((s, i) => text(10, 24 + i * 18, s, i === 0 ? 16 : 12, i === 0));
    const g = document.createElementNS(SVGNS, 'g');
    g.setAttribute('transform', `translate(10 ${top})`);
    g.append(numbered.svg);
    svg.append(g);
    LEGEND.forEach(([c, s], i) => {
      const y = top + 20 + i * 22;
      const dot = document.createElementNS(SVGNS, 'circle');
      dot.setAttribute('cx', w + 40); dot.setAttribute('cy', y - 4); dot.setAttribute('r', 7);
      dot.setAttribute('fill', css(c)); dot.setAttribute('stroke', '#000');
      svg.append(dot);
      text(w + 54, y, s, 12);
    });
    foot.forEach((s, i) => text(10, top + h + 24 + i * 16, s, 12, i === 0));
    return { svg, width, height };
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  function planName(ext) {
    return `diodenmatrix-${plan.result.frequency.replace(/[^0-9,]/g, '').replace(',', '_')}.${ext}`;
  }
  function saveSvg() {
    if (!plan) return;
    const { svg } = planSvg();
    download(new Blob([new XMLSerializer().serializeToString(svg)], { type: 'image/svg+xml' }), planName('svg'));
  }
  function savePng() {
    if (!plan) return;
    const { svg, width, height } = planSvg();
    const img = new Image();
    const scale = 2;
    img.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = width * scale; canvas.height = height * scale;
      const ctx = canvas.getContext('2d');
      ctx.scale(scale, scale);
      ctx.drawImage(img, 0, 0);
      canvas.toBlob((b) => download(b, planName('png')), 'image/png');
    };
    img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(new XMLSerializer().serializeToString(svg));
  }

  // "Sockel ablesen": a wired socket tapped or typed in pin by pin, read back by the core to its
  // codes and the channels that give it; one of them goes into the fields with "Übernehmen".
  const SYMBOL_STEP = { x: '1', 1: '2', 2: '3', 3: 'x' }; // open, pin 1, pin 2, pin 3, open
  const SYMBOL_WORDS = { x: 'offen', 1: 'direkt an Pin 1', 2: 'Diode an Pin 2', 3: 'Diode an Pin 3' };
  const SYMBOL_COLOURS = { x: 0xffffff, 1: 0x000000, 2: 0x0000ff, 3: 0x00ff00 };
  const KEPT_SOCKET = ' Der Sockel bleibt, wie er war.';
  const CODING_PINS = Array.from({ length: 16 }, (_, k) => 28 - k); // as the symbols run
  const reading = { symbols: 'xxxxxxxxxxxxxxxx', settings: null, channels: [] };

  // The symbols as typed or pasted: blanks dropped, "X" taken for "x"; a character beyond
  // ASCII stands as one unprintable one, so that the complaint names its pin.
  const typedSymbols = (text) => [...text].filter((c) => !/\s/.test(c))
    .map((c) => (c === 'X' ? 'x' : c.charCodeAt(0) < 0x80 ? c : '\x7f')).join('');

  function buildReadSocket() {
    const view = $('readSocketView');
    const svg = $('socket').cloneNode(true);
    svg.querySelectorAll('circle[id]').forEach((c) => { if (/^p\d+$/.test(c.id)) c.classList.add('state'); });
    svg.querySelectorAll('[id]').forEach((e) => e.removeAttribute('id'));
    svg.removeAttribute('id');
    svg.setAttribute('aria-label', 'Kodiersockel zum Ablesen: Pfeiltasten wählen einen Kodierpin, die Leertaste schaltet ihn weiter.');
    for (const pad of svg.querySelectorAll('.pad')) {
      const pin = Number(pad.dataset.pin);
      if (!CODING_PINS.includes(pin)) continue;
      pad.setAttribute('role', 'button');
      pad.setAttribute('tabindex', pin === 28 ? '0' : '-1');
      pad.classList.add('tap');
      pad.addEventListener('click', () => { stepPin(pin); pad.focus(); });
      pad.addEventListener('keydown', (e) => {
        const at = CODING_PINS.indexOf(pin);
        const next = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[e.key];
        if (next) {
          e.preventDefault();
          const to = view.querySelector(`.pad[data-pin="${CODING_PINS[(at + next + 16) % 16]}"]`);
          pad.setAttribute('tabindex', '-1');
          to.setAttribute('tabindex', '0');
          to.focus();
        } else if (e.key === ' ' || e.key === 'Enter') {
          e.preventDefault();
          stepPin(pin);
        }
      });
    }
    view.replaceChildren(svg);
  }

  function showReadSocket() {
    const svg = $('readSocketView').firstChild;
    CODING_PINS.forEach((pin, k) => {
      const s = reading.symbols[k];
      const pad = svg.querySelector(`.pad[data-pin="${pin}"]`);
      pad.querySelector('.state').setAttribute('fill', css(SYMBOL_COLOURS[s] ?? 0xffffff));
      pad.setAttribute('aria-label', `Pin ${pin}: ${SYMBOL_WORDS[s] ?? s}`);
    });
    const ops = JSON.parse(core.ccall('dm_wiring', 'string', ['string', 'number', 'number', 'number'],
      [reading.symbols, 1, data.view.pin1Left, data.view.height]));
    drawWiring(ops, svg.querySelector('g[transform^="translate"]:not(.pad)'));
  }

  function stepPin(pin) {
    const k = CODING_PINS.indexOf(pin);
    const s = reading.symbols;
    reading.symbols = s.slice(0, k) + (SYMBOL_STEP[s[k]] ?? 'x') + s.slice(k + 1);
    socketRead();
  }

  // The socket's symbols into the field (unless it holds them already), then read back.
  function socketRead() {
    if (typedSymbols($('symbole').value) !== reading.symbols) $('symbole').value = reading.symbols;
    $('symboleFehler').hidden = true;
    showReadSocket();
    readBack();
  }

  function symbolsTyped() {
    const typed = typedSymbols($('symbole').value);
    if (/^[x123]{16}$/.test(typed)) {
      $('symboleFehler').hidden = true;
      if (typed !== reading.symbols) { reading.symbols = typed; showReadSocket(); readBack(); }
      return;
    }
    // decode's words for a wrong character or length: they name the pin. It looks at the
    // first sixteen symbols and whether more follow, so a long paste goes no further.
    const r = JSON.parse(core.ccall('dm_decode', 'string', ['string', 'number', 'number', 'number'],
      [typed.slice(0, 17), Number($('readModus').value), 0, 0]));
    $('symboleFehler').textContent = (r.error || '') + KEPT_SOCKET;
    $('symboleFehler').hidden = false;
  }

  function readBack() {
    const settings = { modus: Number($('readModus').value), zf: Number($('readZF').value), relais: Number($('readRelais').value) };
    const r = JSON.parse(core.ccall('dm_decode', 'string', ['string', 'number', 'number', 'number'],
      [reading.symbols, settings.modus, settings.zf, settings.relais]));
    reading.settings = { ...settings, raster: r.ok ? r.raster : 0 };
    reading.channels = r.ok ? r.channels : [];
    $('readErgebnis').value = r.text;
    const list = $('readKanaele');
    list.replaceChildren(...reading.channels.map((c) => new Option(c.label)));
    list.disabled = reading.channels.length === 0;
    if (reading.channels.length === 1) list.selectedIndex = 0;
    $('readKanaeleLabel').textContent = reading.channels.length > 1
      ? `Kanal zum Übernehmen (${reading.channels.length} passen, einen wählen):` : 'Kanal zum Übernehmen:';
    $('readTake').disabled = list.selectedIndex < 0;
  }

  // Mode 1 (KF81) has the 10.7 MHz ZF, mode 2 (KF83) the 21.4 MHz one, as in the window.
  function readModeChanged() {
    const mode = Number($('readModus').value);
    $('readZF').disabled = mode >= 1;
    $('readZF').value = String(mode === 1 ? 1 : 0);
    readBack();
  }

  // As a user would set them: the mode first, which brings its rasters, ZF and Hz step; then
  // "Rechne".
  function takeChannel() {
    const chosen = reading.channels[$('readKanaele').selectedIndex];
    if (!chosen) return;
    const { modus, raster, zf, relais } = reading.settings;
    setRadio('rgModus', modus);
    modeChanged();
    setRadio('rgRaster', raster);
    if (!document.querySelector('input[name="rgZF"]').disabled) setRadio('rgZF', zf);
    setRadio('rgRelais', relais);
    $('mhz').value = String(chosen.mhz);
    $('khz').value = String(chosen.khz).padStart(KHZ_DIGITS, '0');
    setHz(chosen.hz);
    $('ablesen').close();
    calculate();
  }

  function openReadSocket() {
    const dialog = $('ablesen');
    if (!$('readModus').options.length) {
      const captions = (group) => [...document.querySelectorAll(`#${group} label span`)].map((e) => e.textContent);
      for (const [id, group] of [['readModus', 'rgModus'], ['readZF', 'rgZF'], ['readRelais', 'rgRelais']]) {
        $(id).replaceChildren(...captions(group).map((c, i) => new Option(c, String(i))));
        $(id).addEventListener('change', id === 'readModus' ? readModeChanged : readBack);
      }
      $('symbole').addEventListener('input', symbolsTyped);
      $('readKanaele').addEventListener('change', () => { $('readTake').disabled = $('readKanaele').selectedIndex < 0; });
      $('readKanaele').addEventListener('dblclick', takeChannel);
      $('readTake').addEventListener('click', takeChannel);
      $('readClose').addEventListener('click', () => dialog.close());
      buildReadSocket();
    }
    // Every pin open, the window's Modus, ZF and Relais.
    reading.symbols = 'xxxxxxxxxxxxxxxx';
    $('readModus').value = String(radioValue('rgModus'));
    $('readZF').value = String(radioValue('rgZF'));
    $('readZF').disabled = radioValue('rgModus') >= 1;
    $('readRelais').value = String(radioValue('rgRelais'));
    $('symbole').value = '';
    socketRead();
    dialog.showModal();
    $('symbole').focus();
  }

  // "Kanalbuch": a channel list read by the same reader as the desktop's, each channel on an A4
  // page of its own with the sheet as the desktop book draws it, then the summary; the pages
  // are made in steps, so that a long list keeps the page answering, and printed by the
  // browser's print dialog ("Drucken" or "Als PDF speichern").
  const BOOK_STEP = 25; // pages made between two looks at the user's input
  let bookRun = 0; // the reading whose pages are being made; a newer one stops an older one
  const counted = (n, one, many) => (n === 1 ? `1 ${one}` : `${n} ${many}`);

  function bookSettings() {
    const captions = JSON.parse(core.ccall('dm_mode_facts', 'string', ['number'], [radioValue('rgModus')])).captions;
    return { modus: radioValue('rgModus'), raster: radioValue('rgRaster'), zf: radioValue('rgZF'),
      relais: radioValue('rgRelais'), rasterCaption: captions[radioValue('rgRaster')] };
  }

  // The list's bytes read, with the columns the user chose for a table that names none.
  function readBook(bytes, choice) {
    const at = core._malloc(Math.max(bytes.length, 1));
    if (!at) return { ok: false, failure: 'Unreadable', reason: 'für diese Datei reicht der Speicher des Browsers nicht' };
    try {
      core.HEAPU8.set(bytes, at);
      const s = bookSettings();
      const args = [at, bytes.length, s.modus, s.raster, s.zf, s.relais];
      const json = choice
        ? core.ccall('dm_book_columns', 'string', Array(11).fill('number'),
          [...args, choice.frequency, choice.transmit, choice.shift, choice.name, choice.memory])
        : core.ccall('dm_book', 'string', Array(6).fill('number'), args);
      return { settings: s, ...JSON.parse(json) };
    } finally {
      core._free(at);
    }
  }

  async function openList(file) {
    const run = ++bookRun;
    $('book').replaceChildren();
    $('bookPrint').disabled = true;
    $('bookColumns').hidden = true;
    delete document.body.dataset.book;
    $('bookSummary').replaceChildren(el('p', `„${file.name}“ wird gelesen …`));
    // Of a file beyond what a list may be, one byte more than that: the reader refuses it.
    const bytes = new Uint8Array(await file.slice(0, core.ccall('dm_list_max_bytes', 'number', [], []) + 1).arrayBuffer());
    if (run !== bookRun) return;
    const book = readBook(bytes);
    if (!book.ok && book.failure === 'UnknownColumns') { askColumns(file.name, bytes, book.preview); return; }
    showBook(file.name, book, run);
  }

  function showBook(fileName, book, run) {
    const summary = $('bookSummary');
    const quoted = `„${fileName}“`;
    if (!book.ok) {
      summary.replaceChildren(el('p', book.failure === 'NoChannel'
        ? `Die Kanalliste ${quoted} enthält keinen Kanal: ${book.reason}.`
        : `Die Kanalliste ${quoted} lässt sich nicht lesen: ${book.reason}.`, 'problem'));
      return;
    }
    showBookSummary(summary, quoted, book);
    if (book.channels.length) makeBookPages(book, run);
  }

  // "Spalten der Kanalliste": for a table whose header names no frequency, its first rows and a
  // choice for each column the book reads; nothing is guessed, the user picks.
  const MOST_COLUMN_CAPTION = 24; // characters of a header shown in a column's name
  const COLUMN_FIELDS = [['colFrequency', 'frequency'], ['colTransmit', 'transmit'], ['colShift', 'shift'],
    ['colName', 'name'], ['colMemory', 'memory']];
  let asked = null; // the list whose columns are being chosen: its name and bytes

  function askColumns(fileName, bytes, preview) {
    asked = { fileName, bytes };
    const columns = Math.max(0, ...preview.map((row) => row.length));
    const caption = (column) => {
      const first = (preview.length ? preview[0][column] || '' : '').trim();
      if (!first) return `Spalte ${column + 1}`;
      const shown = first.length > MOST_COLUMN_CAPTION ? first.slice(0, MOST_COLUMN_CAPTION - 1) + '…' : first;
      return `Spalte ${column + 1} (${shown})`;
    };
    const table = $('bookPreview');
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    for (let column = 0; column < columns; ++column) {
      const th = el('th', `Spalte ${column + 1}`);
      th.scope = 'col';
      head.append(th);
    }
    const body = table.createTBody();
    for (const fields of preview) {
      const row = body.insertRow();
      for (let column = 0; column < columns; ++column) row.append(el('td', fields[column] || ''));
    }
    for (const [id] of COLUMN_FIELDS) {
      const none = new Option(id === 'colFrequency' ? 'bitte wählen' : 'keine', '-1');
      $(id).replaceChildren(none, ...Array.from({ length: columns }, (_, c) => new Option(caption(c), String(c))));
    }
    $('bookSummary').replaceChildren(el('p', `In der Kanalliste „${fileName}“ ist keine Spalte als Frequenz zu erkennen. ` +
      'Bitte wählen, welche Spalte was enthält; die ersten Zeilen stehen darunter.'));
    $('bookColumns').hidden = false;
    columnsChanged();
    $('colFrequency').focus();
  }

  // The columns as chosen; null while no frequency column is chosen, or both a transmit and a
  // shift column are.
  function chosenColumns() {
    const choice = Object.fromEntries(COLUMN_FIELDS.map(([id, key]) => [key, Number($(id).value)]));
    return choice.frequency < 0 || (choice.transmit >= 0 && choice.shift >= 0) ? null : choice;
  }

  function columnsChanged() {
    const both = Number($('colTransmit').value) >= 0 && Number($('colShift').value) >= 0;
    $('columnsProblem').textContent = Number($('colFrequency').value) < 0 ? 'Die Spalte der Frequenz fehlt noch.'
      : both ? 'Sendefrequenz oder Ablage, nicht beides: die Ablage ergibt sich aus der Sendefrequenz.' : '';
    $('columnsTake').disabled = !chosenColumns();
  }

  // "Übernehmen": the list read again with the columns chosen, then on as for any list. A choice
  // that reads no channel keeps the choice open, with the reader's reason.
  function takeColumns() {
    const choice = chosenColumns();
    if (!asked || !choice) return;
    const run = ++bookRun;
    $('book').replaceChildren();
    const book = readBook(asked.bytes, choice);
    showBook(asked.fileName, book, run);
    if (!book.ok) return;
    $('bookColumns').hidden = true;
    asked = null;
    $('bookSummary').focus();
  }

  function showBookSummary(summary, quoted, book) {
    const parts = [el('p', `Kanalliste ${quoted}: ${counted(book.channels.length, 'Kanal', 'Kanäle')} für das Kanalbuch, ` +
      `${counted(book.leftOut.length, 'Zeile', 'Zeilen')} ausgelassen.` +
      (book.readAs ? ` Gelesen als ${book.readAs}.` : ''))];
    if (!book.channels.length) parts[0].className = 'problem';
    if (book.otherRaster) {
      const captions = JSON.parse(core.ccall('dm_mode_facts', 'string', ['number'], [book.settings.modus])).captions;
      const name = (i) => captions[i].replace(/ +/g, ' ');
      parts.push(el('p', `Die meisten Zeilen liegen nicht im Raster ${name(book.settings.raster)}. Mit dem Raster ` +
        `${name(book.otherRaster.raster)} (im Fenster unter „Raster“ wählen) ließen sich ${book.otherRaster.computed} von ` +
        `${counted(book.otherRaster.rows, 'Kanal', 'Kanälen')} rechnen.`, 'problem'));
    }
    if (book.leftOut.length) {
      const list = document.createElement('ul');
      list.className = 'leftOut';
      book.leftOut.forEach((row) => list.append(el('li', row.text)));
      parts.push(list);
    }
    summary.replaceChildren(...parts);
  }

  // One channel's page: where it is kept and its name, then the sheet.
  function bookPage(channel, settings) {
    const page = document.createElement('article');
    page.className = 'bookPage';
    page.dataset.line = channel.line;
    page.dataset.pins = channel.pins;
    const input = { ...settings, relais: channel.relais };
    const result = { frequency: channel.frequency, txCode: channel.tx, rxCode: channel.rx, pinSymbols: channel.pins };
    const where = [channel.memory && `Speicher ${channel.memory}`, channel.name].filter(Boolean).join(' · ');
    fillSheet(page, sheetTexts({ input, result }), channel.pins, where);
    return page;
  }

  function summaryPage(book) {
    const page = document.createElement('article');
    page.className = 'bookPage summary';
    page.append(el('h1', 'Übersicht'));
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    for (const h of ['Zeile', 'Speicher', 'Name', 'Frequenz MHz', 'Pins', 'Dioden Pin 2', 'Dioden Pin 3', 'Brücken Pin 1']) head.append(el('th', h));
    const total = { 2: 0, 3: 0, 1: 0 };
    const body = table.createTBody();
    for (const c of book.channels) {
      const n = (s) => [...c.pins].filter((p) => p === s).length;
      total[2] += n('2'); total[3] += n('3'); total[1] += n('1');
      const row = body.insertRow();
      for (const v of [c.line, c.memory, c.name, c.frequency, c.pins, n('2'), n('3'), n('1')]) row.append(el('td', String(v)));
    }
    page.append(table, el('h2', 'Einkaufsliste'),
      el('p', `Dioden: ${total[2] + total[3]} (${total[2]} nach Pin 2, ${total[3]} nach Pin 3); Brücken: ${total[1]}`));
    if (book.leftOut.length) {
      page.append(el('h2', 'Ausgelassene Zeilen'));
      const list = document.createElement('ul');
      book.leftOut.forEach((row) => list.append(el('li', row.text)));
      page.append(list);
    }
    return page;
  }

  function makeBookPages(book, run) {
    const progress = $('bookProgress');
    progress.max = book.channels.length;
    progress.value = 0;
    progress.hidden = false;
    const pages = $('book');
    let next = 0;
    const step = () => {
      if (run !== bookRun) return;
      const made = document.createDocumentFragment();
      for (const end = Math.min(next + BOOK_STEP, book.channels.length); next < end; ++next) made.append(bookPage(book.channels[next], book.settings));
      pages.append(made);
      progress.value = next;
      if (next < book.channels.length) { setTimeout(step, 0); return; }
      pages.append(summaryPage(book));
      progress.hidden = true;
      $('bookPrint').disabled = false;
      document.body.dataset.book = 'ready';
      message(`Kanalbuch mit ${counted(book.channels.length, 'Kanal', 'Kanälen')} bereit zum Drucken.`);
    };
    step();
  }

  function openBook() {
    const dialog = $('kanalbuch');
    if (!dialog.dataset.wired) {
      dialog.dataset.wired = 'true';
      $('bookFile').addEventListener('change', () => { if ($('bookFile').files[0]) openList($('bookFile').files[0]); });
      dialog.addEventListener('dragover', (e) => { e.preventDefault(); $('bookDrop').classList.add('over'); });
      dialog.addEventListener('dragleave', () => $('bookDrop').classList.remove('over'));
      dialog.addEventListener('drop', (e) => {
        e.preventDefault();
        $('bookDrop').classList.remove('over');
        if (e.dataTransfer.files[0]) openList(e.dataTransfer.files[0]);
      });
      for (const [id] of COLUMN_FIELDS) $(id).addEventListener('change', columnsChanged);
      $('columnsTake').addEventListener('click', takeColumns);
      $('bookPrint').addEventListener('click', () => window.print());
      $('bookClose').addEventListener('click', () => dialog.close());
      // While the dialog is open, printing prints the book.
      dialog.addEventListener('close', () => { document.body.classList.remove('printingBook'); });
    }
    const s = bookSettings();
    $('bookSettings').textContent = `Modus ${MODES[Math.min(Math.max(s.modus, 0), 2)]}, Raster ${s.rasterCaption.replace(/ +/g, ' ')}, ` +
      `ZF ${ZFS[s.zf === 0 ? 0 : 1]}, ` + (s.relais > 0 ? `Relais ${SHIFTS[s.relais]}` : 'kein Relais');
    bookRun++;
    $('book').replaceChildren();
    $('bookSummary').replaceChildren();
    $('bookColumns').hidden = true;
    asked = null;
    $('bookFile').value = '';
    $('bookPrint').disabled = true;
    delete document.body.dataset.book;
    document.body.classList.add('printingBook');
    dialog.showModal();
  }

  function step(field, direction) {
    if (field.id === 'hz') { setHz((wholeNumber(field.value) ?? 0) + direction * facts.hzIncrement); return; }
    const v = field.id === 'khz' ? numberOf(field.value) : wholeNumber(field.value);
    if (v === null) return;
    field.value = String(Math.round(v) + direction);
    keepInRange(field);
  }

  function start(module) {
    core = module;
    for (const p of data.pads) core.ccall('dm_set_pad', null, ['number', 'number', 'number', 'number', 'number'], p);
    facts = JSON.parse(core.ccall('dm_mode_facts', 'string', ['number'], [radioValue('rgModus')]));
    showPins(null, Array(16).fill('offen'));
    hzChange();
    redrawWiring();
    performance.mark('dm-socket-drawn'); // the load-time benchmark measures up to here
    buildSheet();
    $('Button1').disabled = false;
    $('Button1').addEventListener('click', calculate);
    document.querySelectorAll('input[name="rgModus"]').forEach((r) => r.addEventListener('change', modeChanged));
    $('cbDiodenAnzeigen').addEventListener('change', () => { redrawWiring(); buildSheet(); });
    $('readSocket').addEventListener('click', openReadSocket);
    $('openBook').addEventListener('click', openBook);
    for (const id of ['mhz', 'khz', 'hz']) {
      const f = $(id);
      f.addEventListener('keydown', (e) => {
        if (e.key === 'ArrowUp' || e.key === 'ArrowDown') { e.preventDefault(); step(f, e.key === 'ArrowUp' ? 1 : -1); }
        if (e.key === 'Enter') { e.preventDefault(); calculate(); }
      });
      f.addEventListener('paste', (e) => takeFrequency(e, e.clipboardData.getData('text/plain')));
      f.addEventListener('drop', (e) => takeFrequency(e, e.dataTransfer.getData('text/plain')));
      f.addEventListener('input', () => (id === 'hz' ? hzChange() : keepInRange(f)));
    }
    document.body.dataset.ready = 'true';
  }

  // Hints without hover: a tap on a control with a hint, or the keyboard reaching it, shows the
  // hint beside it for as long as the window keeps a hint up.
  const HINT_SHOWN_MS = 10000;
  let hintTimer = 0;
  let viaKeyboard = false;
  function hideHint() { clearTimeout(hintTimer); $('hinweis').hidden = true; }
  function showHint(target) {
    hideHint();
    const owner = target.closest && target.closest('#form1 [title]');
    if (!owner || !owner.title) return;
    const box = $('hinweis');
    box.textContent = owner.title;
    box.hidden = false;
    const r = owner.getBoundingClientRect();
    box.style.left = Math.max(4, Math.min(r.left, innerWidth - box.offsetWidth - 4)) + 'px';
    const below = r.bottom + 4;
    box.style.top = (below + box.offsetHeight > innerHeight ? Math.max(4, r.top - box.offsetHeight - 4) : below) + 'px';
    hintTimer = setTimeout(hideHint, HINT_SHOWN_MS);
  }
  document.addEventListener('pointerdown', (e) => {
    viaKeyboard = false;
    if (e.pointerType === 'mouse') hideHint(); else showHint(e.target);
  });
  document.addEventListener('keydown', (e) => { viaKeyboard = true; if (e.key === 'Escape') hideHint(); });
  document.addEventListener('focusin', (e) => { if (viaKeyboard) showHint(e.target); });

  // The socket panel's menu, as in the window: a right click or a long press on the socket,
  // or the menu key while it has the focus. Its items are the tools' buttons.
  const PLAN_NEEDS_CALCULATION = 'Erst „Rechne“ drücken: der Plan gilt für die Frequenz und die Einstellungen, die das Fenster zeigt.';
  function openPlanMenu(x, y) {
    const menu = $('planMenu');
    for (const item of menu.querySelectorAll('[data-for]')) item.disabled = $(item.dataset.for).disabled;
    $('planReason').textContent = plan ? '' : PLAN_NEEDS_CALCULATION;
    $('planReason').hidden = Boolean(plan);
    menu.hidden = false;
    menu.style.left = Math.max(4, Math.min(x, innerWidth - menu.offsetWidth - 4)) + 'px';
    menu.style.top = Math.max(4, Math.min(y, innerHeight - menu.offsetHeight - 4)) + 'px';
    menu.querySelector('[data-for]:not(:disabled)').focus();
  }
  function closePlanMenu() { $('planMenu').hidden = true; }
  $('planMenu').addEventListener('click', (e) => {
    const item = e.target.closest('[data-for]');
    if (!item) return;
    closePlanMenu();
    $(item.dataset.for).click();
  });
  $('planMenu').addEventListener('keydown', (e) => {
    const items = [...$('planMenu').querySelectorAll('[data-for]:not(:disabled)')];
    const at = items.indexOf(document.activeElement);
    if (e.key === 'Escape') { closePlanMenu(); $('Panel1').focus(); }
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      items[(at + (e.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    }
  });
  $('planMenu').addEventListener('focusout', (e) => { if (!$('planMenu').contains(e.relatedTarget)) closePlanMenu(); });
  $('Panel1').addEventListener('contextmenu', (e) => { e.preventDefault(); openPlanMenu(e.clientX, e.clientY); });
  $('Panel1').addEventListener('keydown', (e) => {
    if (e.key === 'ContextMenu' || (e.shiftKey && e.key === 'F10')) {
      e.preventDefault();
      const r = $('Panel1').getBoundingClientRect();
      openPlanMenu(r.left + 8, r.top + 8);
    }
  });

  $('btPrint').addEventListener('click', () => { buildSheet(); window.print(); });
  $('saveSvg').addEventListener('click', saveSvg);
  $('savePng').addEventListener('click', savePng);
  $('btnInfo').addEventListener('click', () => $('about').showModal());
  const subject = 'QX4ZR Diodenmatrix V.' + data.version;
  $('mail').href = `mailto:${data.contact}?subject=${encodeURIComponent(subject)}&body=`;
  $('mail').title = data.contact;

  // Installable and kept for use offline, where the page came over http(s); from a file (the
  // zip) it needs neither, and the browser would refuse to read the manifest there. A worker
  // that takes over from an earlier one brings a new version.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
  }
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    const earlier = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (earlier) message('Eine neue Fassung ist geladen; sie gilt ab dem nächsten Öffnen der Seite.');
    });
    navigator.serviceWorker.register('sw.js').catch((e) => message('Ohne Netz nicht nutzbar: ' + e.message));
  }

  window.dmCore.then(start, (e) => message('Die Rechnung ließ sich nicht laden: ' + e));
})();
