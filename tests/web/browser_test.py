#!/usr/bin/env python3
"""The browser edition in headless Chromium, as a user works it: channels typed and clicked,
each result and pin colour held against `diodenmatrix-cli --json`; input errors that leave
nothing of the last channel; the fields' limits and the Hz wrap while typing; pasted whole
frequencies against the command line's FREQUENZ; the mode's effects; the drawn socket against
the command line's `export` of the same channel; axe-core and the touch targets at a phone's,
a tablet's and a desktop's width; hints without hover; the socket panel's menu; "Sockel
ablesen" against `decode`; "Kanalbuch" against `table --csv`, with the columns of an unknown
table chosen against its `--columns`; the page from file://, and over
http://127.0.0.1 offline, with every request outside the test's own server failing the test.
   browser_test.py --page DIR --cli PATH --axe AXE.MIN.JS"""
import argparse
import base64
import csv
import functools
import http.server
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--force-device-scale-factor=1", "--window-size=1280,1024",
         # No name resolves but the tests' own server's: a request that leaves the machine
         # fails, and is seen below.
         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]
COLOURS = {"#ffffff": "white", "#000000": "black", "#ff0000": "red", "#00ff00": "lime"}
MODES = ["2m", "kf81", "kf83"]
# What a screen reader hears for a coding pin, by its colour, as the window says it.
WIRED = {"white": "offen", "black": "direkt an Pin 1", "red": "Diode an Pin 2",
         "lime": "Diode an Pin 3"}

# modus, raster, relais, MHz, kHz, Hz (as typed), ZF (None: as the mode sets it)
CHANNELS = [
    (0, 0, 0, "145", "612", "5", None),   # the README's first example
    (0, 1, 0, "145", "600", "0", None),
    (0, 1, 1, "145", "600", "0", None),   # relay -600 kHz
    (0, 0, 2, "438", "650", "0", None),   # 70 cm, relay -7,6 MHz is item 4; -4,6 MHz here
    (0, 1, 4, "439", "100", "0", None),
    (0, 0, 3, "70", "12", "5", None),
    (0, 1, 0, "145", "612", "5", None),   # raster error
    (0, 0, 0, "145", "613", "0", None),   # raster error
    (0, 1, 0, "144", "000", "0", 1),      # ZF 10,7 MHz by hand
    (1, 0, 0, "145", "610", "0", None),   # KF81: ZF 10,7 MHz
    (1, 1, 0, "145", "6", "25", None),    # 6,25 kHz raster, Hz counting tens
    (2, 0, 1, "145", "615", "0", None),   # KF83: ZF 21,4 MHz
    (2, 1, 0, "145", "618", "75", None),
    (1, 0, 0, "145", "612", "5", None),   # raster error on a KF81
    (0, 1, 0, "0", "600", "0", None),     # the frequency equal to the repeater shift
    (0, 1, 1, "0", "600", "0", None),
    (0, 1, 0, "500", "000", "0", None),
]


def start_browser(profile):
    options = webdriver.ChromeOptions()
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument("--user-data-dir=" + profile)
    options.binary_location = "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    def __init__(self, driver):
        self.d = driver

    def el(self, ident):
        return self.d.find_element(By.ID, ident)

    def type(self, ident, text):
        field = self.el(ident)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        field.send_keys(text)

    def choose(self, group, index):
        self.d.find_element(By.CSS_SELECTOR, f'input[name="{group}"][value="{index}"]').click()

    def calculate(self):
        before = self.d.execute_script("return document.body.dataset.computed || ''")
        self.el("Button1").click()
        return before

    def result(self):
        memo = self.el("Ergebnis").get_attribute("value")
        error = self.el("lbFehler").is_displayed()
        colours = self.d.execute_script(
            "return Array.from({length: 16}, (_, k) => document.getElementById('p' + (16 - k))"
            ".getAttribute('fill'))")
        return memo, error, [COLOURS.get(c, c) for c in colours]


def cli_json(cli, modus, raster, zf, relais, mhz, khz, hz):
    args = [cli, "--separator", ",", "--modus", str(modus), "--raster", str(raster),
            "--relais", str(relais), "--json"]
    if zf is not None:
        args += ["--zf", str(zf)]
    run = subprocess.run(args + ["--", mhz, khz, hz], capture_output=True, text=True)
    return json.loads(run.stdout)


def check_channels(page, cli, failures):
    for modus, raster, relais, mhz, khz, hz, zf in CHANNELS:
        page.choose("rgModus", modus)
        page.choose("rgRaster", raster)
        page.choose("rgRelais", relais)
        if zf is not None:
            page.choose("rgZF", zf)
        page.type("mhz", mhz)
        page.type("khz", khz)
        page.type("hz", hz)
        page.calculate()
        memo, error, colours = page.result()
        # The ZF the page chose, for the command line to use the same.
        zf_used = int(page.d.execute_script(
            "return document.querySelector('input[name=rgZF]:checked').value"))
        want = cli_json(cli, modus, raster, zf_used, relais, mhz, khz, hz)
        case = f"{MODES[modus]} raster {raster} relais {relais} {mhz} {khz} {hz}"
        if memo != want["result_text"].replace("\r\n", "\n"):
            failures.append(f"{case}: memo {memo!r}, command line {want['result_text']!r}")
        if error != want["raster_error"]:
            failures.append(f"{case}: Raster-Fehler shown {error}, command line {want['raster_error']}")
        if colours != want["pin_colors"]:
            failures.append(f"{case}: pins {colours}, command line {want['pin_colors']}")
        heard = page.d.execute_script(
            "return Array.from({length: 16}, (_, k) => document.querySelector("
            "`.pad[data-pin=\"${28 - k}\"]`).getAttribute('aria-label'))")
        said = [f"Pin {28 - k}: " + ("kein Ergebnis (Raster-Fehler)" if want["raster_error"]
                                     else WIRED[c]) for k, c in enumerate(want["pin_colors"])]
        if heard != said:
            failures.append(f"{case}: pin descriptions {heard}, expected {said}")
    return len(CHANNELS)


def check_behaviour(page, failures):
    """Mode captions and ZF, the Hz field's wrap at both ends, a bad MHz text."""
    d = page.d
    captions = lambda: [s.text for s in d.find_elements(By.CSS_SELECTOR, "#rgRaster label span")]
    zf = lambda: (d.execute_script("return document.querySelector('input[name=rgZF]:checked').value"),
                  d.find_element(By.CSS_SELECTOR, 'input[name="rgZF"]').is_enabled())
    page.choose("rgModus", 1)
    if [c.split() for c in captions()] != [["5", "kHz"], ["6,25", "kHz"]] or zf() != ("1", False):
        failures.append(f"KF81: rasters {captions()}, ZF {zf()}")
    page.choose("rgModus", 2)
    if zf() != ("0", False):
        failures.append(f"KF83: ZF {zf()}")
    if "RX = Frequenz + ZF" not in page.el("Anschluss").get_attribute("value"):
        failures.append("KF83: the memo does not say RX = Frequenz + ZF")
    hz = page.el("hz")
    steps = []
    for key in [Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.ARROW_UP]:
        hz.send_keys(key)
        steps.append(hz.get_attribute("value") + "+" + page.el("lbHzReststellen").text)
    if steps != ["75+0", "50+0", "75+0", "0+00"]:
        failures.append(f"KF83 Hz wrap: {steps}")
    page.choose("rgModus", 0)
    if [c.split() for c in captions()] != [["12,5", "kHz"], ["20", "kHz"]] or zf() != ("0", True):
        failures.append(f"2m / 70cm: rasters {captions()}, ZF {zf()}")
    steps = []
    for key in [Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.ARROW_UP]:
        hz.send_keys(key)
        steps.append(hz.get_attribute("value"))
    if steps != ["5", "0", "5"]:
        failures.append(f"2m / 70cm Hz wrap: {steps}")

# A channel typed after example 1 that the calculation cannot take: field, text, the error.
INPUT_ERRORS = [
    ("mhz", "145,6125", "'145,6125' ist kein gültiger Integerwert."),  # the phone's decimal key
    ("mhz", "14.5", "'14.5' ist kein gültiger Integerwert."),
    ("mhz", "abc", "'abc' ist kein gültiger Integerwert."),
    ("mhz", "", "'' ist kein gültiger Integerwert."),
    ("khz", "6x", "'006x' ist kein gültiger Gleitkommawert."),  # "6" shows as "006"
    ("khz", "", "Das kHz-Feld ist leer."),
    ("hz", "x", "'x' ist kein gültiger Integerwert."),
    ("khz", "613", None),  # on no raster: the window's raster error
]
RASTER_TEXT = "Rasterfehler, bitte das Raster korrekt einstellen oder eine andere Frequenz wählen."


def example_one(page, relais=1):
    page.choose("rgModus", 0)
    page.choose("rgRaster", 0)
    page.choose("rgRelais", relais)
    page.type("mhz", "145")
    page.type("khz", "612")
    page.type("hz", "5")
    page.calculate()


def screen_state(page):
    """What the page shows of a channel: memo, error label and box, pins, their descriptions,
    the wiring's coloured lines, the print sheet, and which outputs can be used."""
    return page.d.execute_script("""
        const $ = (id) => document.getElementById(id);
        return {
          memo: $('Ergebnis').value,
          rasterLabel: !$('lbFehler').hidden,
          notice: $('eingabeFehler').hidden ? '' : $('eingabeFehler').textContent,
          heard: $('meldung').textContent,
          pins: Array.from({length: 16}, (_, k) => $('p' + (k + 1)).getAttribute('fill')),
          labels: Array.from(document.querySelectorAll('.pad')).map((p) => p.getAttribute('aria-label')).join('|'),
          diodes: Array.from($('wiring').querySelectorAll('polygon')).length,
          sheet: $('sheet').textContent,
          saving: !$('saveSvg').disabled || !$('savePng').disabled,
          printing: !$('btPrint').disabled,
        };""")


def check_input_errors(page, failures):
    """After a valid channel each kind of input error leaves nothing of it on screen, and the
    error stands beside "Rechne", in the memo and in the live region."""
    for field, text, error in INPUT_ERRORS:
        case = f"{field} {text!r} after example 1"
        example_one(page)
        before = screen_state(page)
        if not before["saving"] or not before["diodes"] or "145,6125" not in before["sheet"] \
                or "Berechnet: 145,6125 MHz" not in before["heard"]:
            failures.append(f"{case}: example 1 itself not shown: {before}")
        page.type(field, text)
        page.calculate()
        after = screen_state(page)
        shown = RASTER_TEXT if error is None else error
        problems = []
        if not after["memo"].startswith(shown):
            problems.append(f"memo {after['memo']!r}")
        if after["rasterLabel"] != (error is None):
            problems.append(f"Raster-Fehler label {after['rasterLabel']}")
        if error is not None and not after["notice"].startswith(error):
            problems.append(f"beside Rechne {after['notice']!r}")
        if shown not in after["heard"]:
            problems.append(f"live region {after['heard']!r}")
        if set(after["pins"]) != {"#ffffff"} or after["diodes"]:
            problems.append(f"pins {after['pins']}, {after['diodes']} diodes drawn")
        if "offen" in after["labels"] or "Diode" in after["labels"] or "Pin 1:" in after["labels"].replace("Pin 1: ", "#"):
            problems.append(f"pin descriptions {after['labels'][:120]!r}")
        if "145,6125" in after["sheet"] or "Stückliste" in after["sheet"]:
            problems.append(f"print sheet {after['sheet'][:80]!r}")
        if after["saving"] or after["printing"]:
            problems.append(f"saving {after['saving']}, printing {after['printing']}")
        if problems:
            failures.append(f"{case}: " + "; ".join(problems))
    example_one(page)
    if screen_state(page)["notice"] or not screen_state(page)["printing"]:
        failures.append(f"a valid channel after the errors: {screen_state(page)}")


# Typed into a field, key by key: what the field and the Hz digits behind it then show.
# mode, field, keys, shown, "00"/"0" (for the Hz field)
TYPED = [
    (0, "mhz", "750", "500", None), (0, "mhz", "1450", "500", None), (0, "mhz", "-5", "0", None),
    (0, "mhz", "0145", "145", None),
    (0, "khz", "5", "005", None), (0, "khz", "-5", "000", None), (0, "khz", "6125", "612", None),
    (0, "hz", "7", "0", "00"), (0, "hz", "-5", "5", "00"), (0, "hz", "3", "3", "00"),
    (1, "hz", "80", "0", "00"), (1, "hz", "30", "30", "0"), (1, "hz", "8", "8", "00"),
    (1, "hz", "-2", "75", "0"), (2, "hz", "100", "0", "00"), (2, "hz", "75", "75", "0"),
]


def check_typing(page, cli, failures):
    """The window's limits and the Hz wrap on every key, before any "Rechne"; Enter computes
    what the fields then show."""
    for modus, field, keys, shown, rest in TYPED:
        page.choose("rgModus", modus)
        page.type(field, keys)
        got = page.el(field).get_attribute("value")
        label = page.el("lbHzReststellen").text
        if got != shown or (rest is not None and label != rest):
            failures.append(f"mode {modus}, {keys!r} typed into {field}: shows {got!r} {label!r}, "
                            f"expected {shown!r} {rest!r}")
    # A 7 typed in mode 0 and Enter at once: the Hz field already holds 0, as a click computes.
    page.choose("rgModus", 0)
    page.choose("rgRaster", 1)
    page.choose("rgRelais", 0)
    page.type("mhz", "750")
    page.type("khz", "600")
    page.type("hz", "7")
    page.el("hz").send_keys(Keys.ENTER)
    want = cli_json(cli, 0, 1, 0, 0, "500", "600", "0")["result_text"].replace("\r\n", "\n")
    if page.el("Ergebnis").get_attribute("value") != want:
        failures.append(f"750 / 600 / 7 and Enter: {page.el('Ergebnis').get_attribute('value')!r}, "
                        f"command line for 500 / 600 / 0 {want!r}")


# A text pasted into a field: mode, raster, field, text. A whole frequency fills all three fields
# as the command line splits its FREQUENZ, or is refused with the command line's reason and
# changes no field; any other text goes in as typed.
PASTES = [
    (0, 0, "khz", "145,6125"), (0, 0, "mhz", "145.6125 MHz"), (0, 1, "hz", " 438,65 mhz "),
    (1, 1, "mhz", "145,61875"), (2, 0, "khz", "70,015"), (0, 0, "mhz", "500,0000"),
    (2, 0, "mhz", "145,61251"),  # fields 145 / 612 / 51, off the raster
    (0, 0, "khz", "145,61255"), (0, 0, "mhz", "600,0"), (1, 0, "mhz", "145,61205"),
    (1, 0, "hz", "145,61285"), (2, 0, "mhz", "145,61253"), (0, 0, "mhz", "1234567890,5"),
    (0, 0, "mhz", "145"), (0, 0, "khz", "abc"), (0, 0, "hz", "1,5 kHz"),
]


def paste(page, field, text):
    """A paste over the field's whole text as the browser hands it to the page; where the page
    leaves it, the text goes in as typed."""
    return page.d.execute_script("""
        const f = document.getElementById(arguments[0]);
        f.focus();
        f.select();
        const dt = new DataTransfer();
        dt.setData('text/plain', arguments[1]);
        const e = new ClipboardEvent('paste', {clipboardData: dt, bubbles: true, cancelable: true});
        if (f.dispatchEvent(e)) document.execCommand('insertText', false, arguments[1]);
        return e.defaultPrevented;""", field, text)


def check_long_pastes(page, cli, failures):
    """Pastes far longer than any frequency or socket, into a field and the symbols: the page
    goes on computing as before."""
    long = "1," + "5" * (6 * 1024 * 1024)
    paste(page, "khz", long)
    page.el("readSocket").click()
    page.d.execute_script("const f = document.getElementById('symbole'); f.focus(); f.select();"
                          "document.execCommand('insertText', false, arguments[0])", long)
    problem = page.el("symboleFehler").text
    page.el("readClose").click()
    example_one(page)
    want = cli_json(cli, 0, 0, 0, 1, "145", "612", "5")["result_text"].replace("\r\n", "\n")
    if page.el("Ergebnis").get_attribute("value") != want or "Pin 27: ','" not in problem:
        failures.append(f"after long pastes: {page.el('Ergebnis').get_attribute('value')!r}, "
                        f"symbols problem {problem!r}")


def check_paste(page, cli, failures):
    for modus, raster, field, text in PASTES:
        case = f"mode {modus}, {text!r} pasted into {field}"
        page.choose("rgModus", modus)
        page.choose("rgRaster", raster)
        page.choose("rgRelais", 0)
        page.type("mhz", "144")
        page.type("khz", "000")
        page.type("hz", "0")
        page.calculate()
        taken = paste(page, field, text)
        fields = [page.el(f).get_attribute("value") for f in ("mhz", "khz", "hz")]
        notice = page.el("eingabeFehler").text if page.el("eingabeFehler").is_displayed() else ""
        number = text.strip().removesuffix("mhz").removesuffix("MHz").strip()
        zf = page.d.execute_script("return document.querySelector('input[name=rgZF]:checked').value")
        run = subprocess.run([cli, "--separator", ",", "--modus", str(modus), "--raster", str(raster),
                              "--zf", zf, "--json", "--", number], capture_output=True, text=True)
        whole = re.fullmatch(r"\s*\d+(?:([.,])\d*)?\s*(mhz)?\s*", text, re.I)
        if not (whole and (whole.group(1) or whole.group(2))):
            if taken or fields[("mhz", "khz", "hz").index(field)] != text:
                failures.append(f"{case}: taken {taken}, fields {fields}")
        elif run.stdout.startswith("{"):
            page.calculate()
            want = json.loads(run.stdout)["result_text"].replace("\r\n", "\n")
            memo = page.el("Ergebnis").get_attribute("value")
            if not taken or notice or memo != want:
                failures.append(f"{case}: fields {fields}, notice {notice!r}, memo {memo!r}, "
                                f"command line {want!r}")
        else:
            said = run.stderr.splitlines()[0].removeprefix("FREQUENZ: ")
            if not taken or notice != said or fields != ["144", "000", "0"]:
                failures.append(f"{case}: fields {fields}, notice {notice!r}, command line {said!r}")
# A socket read back: mode, ZF, relais, how it is entered ("tap" each pin as often as its
# symbol needs, "type" or "paste" the text), the text, and the channel to take ("" for none).
READ_BACK = [
    (0, 0, 0, "tap", "11xx212331x2131x", "145,6125 MHz"),      # example 1
    (0, 0, 0, "type", "x233x31311333311", "144,0000 MHz"),
    (0, 0, 0, "paste", "11XX 2123\t31x2\n131x", "465,6125 MHz"),  # blanks and a capital X
    (1, 1, 0, "tap", "xxx3x131122131xx", "145,61875 MHz"),
    (2, 0, 2, "type", "1312x3x1x11111xx", "273,6150 MHz"),
    (0, 0, 0, "tap", "2xxxxxxxxxxxxxxx", ""),                  # the raster flag wired to pin 2
    (0, 0, 0, "type", "11xx21233122131a", ""),                 # no symbol: the socket stays
    (0, 0, 0, "type", "11xx212331", ""),
]
TAPS = {"x": 0, "1": 1, "2": 2, "3": 3}


def check_read_back(page, cli, failures):
    """"Sockel ablesen": taps and typed symbols against the command line's decode; the chosen
    channel taken into the fields computes the same socket."""
    d = page.d
    d.set_window_size(1280, 1024)
    for modus, zf, relais, way, text, channel in READ_BACK:
        case = f"mode {modus}, ZF {zf}, relais {relais}, {text!r} by {way}"
        page.choose("rgModus", modus)
        if modus == 0:
            page.choose("rgZF", zf)
        page.choose("rgRelais", relais)
        page.el("readSocket").click()
        symbols = re.sub(r"\s", "", text).replace("X", "x")
        if way == "tap":
            for k, symbol in enumerate(symbols):
                pad = d.find_element(By.CSS_SELECTOR, f'#readSocketView .pad[data-pin="{28 - k}"]')
                for _ in range(TAPS[symbol]):
                    pad.click()
        elif way == "type":
            page.type("symbole", text)
        else:
            page.d.execute_script("const f = document.getElementById('symbole'); f.focus(); f.select();"
                                  "document.execCommand('insertText', false, arguments[0])", text)
        run = subprocess.run([cli, "decode", "--separator", ",", "--modus", str(modus), "--zf",
                              str(zf), "--relais", str(relais), "--", symbols],
                             capture_output=True, text=True)
        shown = page.el("readErgebnis").get_attribute("value")
        problem = page.el("symboleFehler").text if page.el("symboleFehler").is_displayed() else ""
        heard = [p.get_attribute("aria-label") for p in
                 d.find_elements(By.CSS_SELECTOR, "#readSocketView .pad[role=button]")]
        valid = re.fullmatch(r"[x123]{16}", symbols)
        if run.returncode == 0:
            want = run.stdout.rstrip("\n")
        elif valid:
            want = "Diese Beschaltung ergibt keinen Kanal:\n" + run.stderr.splitlines()[0]
        else:  # the socket as it was: every pin open
            want = subprocess.run([cli, "decode", "--separator", ",", "--modus", str(modus), "--zf",
                                   str(zf), "--relais", str(relais), "--", "x" * 16],
                                  capture_output=True, text=True)
            want = "Diese Beschaltung ergibt keinen Kanal:\n" + want.stderr.splitlines()[0] \
                if want.returncode else want.stdout.rstrip("\n")
            said = run.stderr.splitlines()[0] + " Der Sockel bleibt, wie er war."
            if problem != said:
                failures.append(f"{case}: problem {problem!r}, command line {said!r}")
        if shown != want:
            failures.append(f"{case}: read back {shown!r}, command line {want!r}")
        if valid and (page.el("symbole").get_attribute("value").replace(" ", "").replace("\t", "")
                      .replace("X", "x") != symbols
                      or [h.split(": ")[1] for h in sorted(heard, key=lambda h: -int(h.split(":")[0][4:]))]
                      != [WIRED[{"x": "white", "1": "black", "2": "red", "3": "lime"}[c]] for c in symbols]):
            failures.append(f"{case}: symbols field {page.el('symbole').get_attribute('value')!r}, pins {heard}")
        if not channel:
            if page.el("readTake").is_enabled():
                failures.append(f"{case}: Übernehmen enabled without a channel")
            page.el("readClose").click()
            continue
        options = [o.text for o in d.find_elements(By.CSS_SELECTOR, "#readKanaele option")]
        if channel not in options:
            failures.append(f"{case}: channels {options}, not {channel}")
            page.el("readClose").click()
            continue
        d.find_element(By.XPATH, f'//select[@id="readKanaele"]/option[text()="{channel}"]').click()
        page.el("readTake").click()
        memo = page.el("Ergebnis").get_attribute("value")
        if page.el("ablesen").get_attribute("open") is not None or f"Erg\t{symbols}" not in memo:
            failures.append(f"{case}: {channel} taken gives {memo!r}")

# Channel lists for the book: file name, its bytes, mode, raster.
BOOK_LISTS = [
    ("chirp.csv", b"Location,Name,Frequency,Duplex,Offset,Tone\n1,DB0ABC,145.6125,-,0.6,Tone\n"
                  b"2,Simplex,145.500,,,\n3,Krumm,145.6123,,,\n4,,0,,,\n5,Hoch,438.650,-,7.6,\n"
                  b"6,Split,145.600,split,145.000,\n", 0, 0),
    ("eigene.csv", "Kanal;Name;Frequenz (MHz);Ablage (MHz)\r\n1;Köln;145,6125;-0,6\r\n"
                   "2;Düren;145,6000;\r\n".encode("cp1252"), 1, 0),  # Excel's save: Windows-1252
    ("relais.txt", b"# mostly off the 20 kHz raster\n145,6125 DB0ABC\n145.600 Simplex\n145,6375\n",
     0, 1),
    ("kaputt.csv", b'Name,Frequency\nA,"145.6\n', 0, 0),
    ("leer.txt", b"# nothing but a comment\n\n", 0, 0),
    ("gross.txt", b"145,6125\n" * (1024 * 1024), 0, 0),  # beyond the 8 MB a list may have
]


def compare_book(d, case, content, run, summary, failures):
    """The book's summary and printed pages against the command line's table --csv run of the
    same list: the channels and their pins page by page, or the same reason for no book."""
    if run.stdout.startswith("line,"):
        rows = list(csv.DictReader(io.StringIO(run.stdout)))
        channels = [r for r in rows if not r["left_out"]]
        wait_for(d, "return document.body.dataset.book", f"{case}: the pages")
        pdf = d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})
        pages = pdf_pages(base64.b64decode(pdf["data"]))
        said = [line for line in run.stderr.splitlines() if " ausgelassen: " in line]
        shown = [li.text for li in d.find_elements(By.CSS_SELECTOR, "#bookSummary li")]
        hint = re.search(r"ließen sich (\d+) von (\d+)", run.stderr)
        if shown != said or f"{len(channels)} Kan" not in summary \
                or bool(hint) != ("ließen sich" in summary) \
                or (hint and f"ließen sich {hint[1]} von {hint[2]}" not in summary) \
                or ("cp1252" in repr(content) and "Windows-1252" not in summary):
            failures.append(f"{case}: summary {summary!r}, left out {shown}, command line {said}")
        if len(pages) < len(channels) + 1 or "Übersicht" not in pages[len(channels)]:
            failures.append(f"{case}: {len(pages)} pages for {len(channels)} channels")
        for k, row in enumerate(channels[:len(pages)]):
            mhz = row["frequency_mhz"].replace(".", ",")
            text = " ".join(pages[k].split())
            if f"Diodenmatrix für {mhz} MHz" not in text or f"Erg {row['pin_symbols']}" not in text \
                    or (row["name"] and row["name"] not in text):
                failures.append(f"{case}: page {k + 1} {text[:160]!r}, command line {row}")
    else:
        said = run.stderr.splitlines()[0].split(": ", 1)[1]
        if d.execute_script("return document.body.dataset.book") or \
                summary.split(": ", 1)[1][:50] != said[:50]:
            failures.append(f"{case}: {summary!r}, command line {run.stderr.splitlines()[0]!r}")


def open_list(page, folder, name, content, modus, raster):
    """The list written as the file name in folder, the window's settings chosen (no relay), and
    the file given to the book dialog; its path."""
    path = Path(folder, name)
    path.write_bytes(content)
    page.choose("rgModus", modus)
    page.choose("rgRaster", raster)
    page.choose("rgRelais", 0)
    page.el("openBook").click()
    page.el("bookFile").send_keys(str(path))
    return path


def check_book(page, cli, failures):
    """"Kanalbuch": for each list, the dialog's summary and the printed pages (one A4 page per
    channel, then the summary) against the command line's table --csv of the same list."""
    d = page.d
    with tempfile.TemporaryDirectory() as tmp:
        for name, content, modus, raster in BOOK_LISTS:
            case = f"book of {name}, mode {modus}, raster {raster}"
            path = open_list(page, tmp, name, content, modus, raster)
            zf = d.execute_script("return document.querySelector('input[name=rgZF]:checked').value")
            run = subprocess.run([cli, "table", "--separator", ",", "--modus", str(modus), "--raster",
                                  str(raster), "--zf", zf, "--csv", "--channels", str(path)],
                                 capture_output=True, text=True)
            summary = wait_for(d, "const s = document.getElementById('bookSummary').textContent;"
                                  "return !s.includes('wird gelesen') && s", f"{case}: the summary")
            compare_book(d, case, content, run, summary, failures)
            page.el("bookClose").click()
        # A long list: the pages are made in steps, with the progress shown between them.
        path = Path(tmp, "lang.csv")
        path.write_text("Location,Name,Frequency\n" + "".join(
            f"{i + 1},K{i + 1},{144 + (i * 12500 % 2000000) / 1e6:.4f}\n" for i in range(LONG_LIST)))
        page.choose("rgModus", 0)
        page.choose("rgRaster", 0)
        page.el("openBook").click()
        page.el("bookFile").send_keys(str(path))
        seen = set()
        while not d.execute_script("return document.body.dataset.book"):
            seen.add(d.execute_script("const p = document.getElementById('bookProgress');"
                                      "return p.hidden ? -1 : p.value"))
        made = d.execute_script("return document.querySelectorAll('#book .bookPage:not(.summary)').length")
        if made != LONG_LIST or not any(0 < v < LONG_LIST for v in seen):
            failures.append(f"book of {LONG_LIST} channels: {made} pages, progress seen at {sorted(seen)}")
        page.el("bookClose").click()


LONG_LIST = 1000

# Tables whose header names no frequency, and the columns chosen for them (from 1, as the
# command line's --columns counts): file name, bytes, mode, raster, choice.
UNKNOWN_TABLE = "Platz;Ort;Ausgang;Versatz\r\n1;Köln;145,6125;-0,6\r\n2;Düren;145,6000;\r\n" \
                "3;Krumm;145,6123;\r\n4;Bonn;438,650;-7,6\r\n".encode()
COLUMN_LISTS = [
    ("spalten.csv", UNKNOWN_TABLE, 0, 0, {"frequency": 3, "shift": 4, "name": 2}),
    ("spalten.csv", UNKNOWN_TABLE, 0, 1, {"frequency": 3, "shift": 4, "name": 2, "memory": 1}),
    # No header at all: the first row is a channel; the shift from the transmit frequency.
    ("ohne_kopf.txt", b"DB0ABC\t145.6125\t145.0125\t7\nDB0XYZ\t145.7000\t145.1000\t8\n"
                      b"Simplex\t145.5000\t145.5000\t9\n", 0, 0,
     {"frequency": 2, "tx": 3, "name": 1, "memory": 4}),
    # The names as the frequency: no row reads, the choice stays open with the reason.
    ("spalten.csv", UNKNOWN_TABLE, 0, 0, {"frequency": 2}),
]
COLUMN_SELECTS = {"frequency": "colFrequency", "tx": "colTransmit", "shift": "colShift",
                  "name": "colName", "memory": "colMemory"}


def choose_columns(page, choice):
    for key, ident in COLUMN_SELECTS.items():
        Select(page.el(ident)).select_by_value(str(choice.get(key, 0) - 1))


def check_column_choice(page, cli, failures):
    """"Kanalbuch" of a table whose columns are unknown: its first rows, "Übernehmen" only for a
    frequency and not both a transmit frequency and a shift, and then the book of the columns
    chosen against the command line's table --csv --columns."""
    d = page.d
    with tempfile.TemporaryDirectory() as tmp:
        for name, content, modus, raster, choice in COLUMN_LISTS:
            case = f"columns {choice} of {name}, raster {raster}"
            path = open_list(page, tmp, name, content, modus, raster)
            wait_for(d, "return !document.getElementById('bookColumns').hidden", f"{case}: the choice")
            rows = [[c.text for c in r.find_elements(By.CSS_SELECTOR, "td")]
                    for r in d.find_elements(By.CSS_SELECTOR, "#bookPreview tbody tr")]
            first = re.split("[;\t]", content.decode().splitlines()[0])
            if not rows or rows[0] != first:
                failures.append(f"{case}: the first rows shown are {rows}")
            refused = []
            for wrong in ({}, {"frequency": 3, "tx": 3, "shift": 4}):
                choose_columns(page, wrong)
                if page.el("columnsTake").is_enabled() or not page.el("columnsProblem").text:
                    refused.append(wrong)
            if refused:
                failures.append(f"{case}: Übernehmen open for {refused}")
            choose_columns(page, choice)
            page.el("columnsTake").click()
            columns = ",".join(f"{k}={v}" for k, v in choice.items())
            zf = d.execute_script("return document.querySelector('input[name=rgZF]:checked').value")
            run = subprocess.run([cli, "table", "--separator", ",", "--modus", str(modus), "--raster",
                                  str(raster), "--zf", zf, "--csv", "--columns", columns,
                                  "--channels", str(path)], capture_output=True, text=True)
            summary = wait_for(d, "const s = document.getElementById('bookSummary').textContent;"
                                  "return !s.includes('Bitte wählen') && s", f"{case}: the summary")
            compare_book(d, case, content, run, summary, failures)
            if page.el("bookColumns").is_displayed() == run.stdout.startswith("line,"):
                failures.append(f"{case}: the choice {'still' if run.stdout else 'no longer'} shown")
            page.el("bookClose").click()


def pdf_pages(pdf):
    """The text of each page of a PDF, by poppler's pdftotext."""
    text = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True,
                          check=True).stdout.decode()
    pages = text.split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


WIDTHS = {390: "phone", 820: "tablet", 1280: "desktop"}


def check_every_size(page, axe_script, failures):
    """At a phone's, a tablet's and a desktop's width, with a channel and with an input error
    on screen: no violation that axe finds, every control at least 24 by 24 pixels, one
    top-level heading."""
    for width, name in WIDTHS.items():
        page.d.set_window_size(width, 1024)
        for state in ("channel", "input error", "Sockel ablesen", "Kanalbuch", "Spalten der Kanalliste"):
            example_one(page)
            if state == "input error":
                page.type("mhz", "14,5")
                page.calculate()
            if state == "Sockel ablesen":
                page.el("readSocket").click()
                page.type("symbole", "11xx212331x2131x")
            if state == "Kanalbuch":
                with tempfile.NamedTemporaryFile("wb", suffix=".csv", delete=False) as f:
                    f.write(BOOK_LISTS[0][1])
                page.el("openBook").click()
                page.el("bookFile").send_keys(f.name)
                wait_for(page.d, "return document.body.dataset.book", "the book's pages")
                os.unlink(f.name)
            if state == "Spalten der Kanalliste":
                with tempfile.NamedTemporaryFile("wb", suffix=".csv", delete=False) as f:
                    f.write(UNKNOWN_TABLE)
                page.el("openBook").click()
                page.el("bookFile").send_keys(f.name)
                wait_for(page.d, "return !document.getElementById('bookColumns').hidden", "the choice")
                choose_columns(page, {"frequency": 3, "tx": 3, "shift": 4})
                os.unlink(f.name)
            page.d.execute_script(axe_script)
            violations = page.d.execute_async_script("""
                const done = arguments[0];
                axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a',
                    'wcag21aa', 'wcag22aa', 'best-practice']}, preload: false})
                  .then((r) => done(r.violations.map((v) => v.id + ': ' +
                    v.nodes.map((n) => n.target.join(' ')).join(', '))));""")
            small = page.d.execute_script("""
                return Array.from(document.querySelectorAll('input, button, textarea, select, a[href], [role=button]'))
                  .filter((e) => e.getClientRects().length)
                  .map((e) => [e.id || e.name + '=' + e.value, e.getBoundingClientRect()])
                  .filter(([, r]) => r.width < 23.99 || r.height < 23.99)
                  .map(([n, r]) => `${n} ${r.width}x${r.height}`);""")
            headings = page.d.execute_script(
                "return Array.from(document.querySelectorAll('h1')).filter((h) => h.getClientRects().length).length")
            case = f"{name} ({width} px), {state}"
            failures += [f"{case}: axe {v}" for v in violations]
            if small:
                failures.append(f"{case}: controls under 24 x 24 pixels: {small}")
            if headings != 1:
                failures.append(f"{case}: {headings} top-level headings")
            if state == "Sockel ablesen":
                page.el("readClose").click()
            if state in ("Kanalbuch", "Spalten der Kanalliste"):
                page.el("bookClose").click()
    page.d.set_window_size(1280, 1024)


def check_plan_menu(page, failures):
    """The socket panel's menu: by the mouse and by the keyboard, its items those of the tools,
    enabled as they are, and the reason while there is no plan."""
    from selenium.webdriver.common.action_chains import ActionChains
    d = page.d
    items = lambda: [(b.text, b.is_enabled()) for b in d.find_elements(By.CSS_SELECTOR, "#planMenu button")]
    page.type("mhz", "abc")
    page.calculate()
    ActionChains(d).context_click(page.el("Panel1")).perform()
    if not page.el("planMenu").is_displayed() or items()[:2] != [("Plan als SVG speichern", False),
                                                                ("Plan als PNG speichern", False)] \
            or "Erst „Rechne“ drücken" not in page.el("planReason").text:
        failures.append(f"menu without a plan: {items()}, {page.el('planReason').text!r}")
    d.find_element(By.CSS_SELECTOR, '#planMenu [data-for="readSocket"]').click()
    if page.el("planMenu").is_displayed() or page.el("ablesen").get_attribute("open") is None:
        failures.append("the menu's Sockel ablesen opened no dialog")
    page.el("readClose").click()
    example_one(page)
    page.el("Panel1").send_keys(Keys.SHIFT, Keys.F10)
    focused = d.execute_script("return document.activeElement.textContent")
    if focused != "Plan als SVG speichern" or not all(enabled for _, enabled in items()):
        failures.append(f"menu by the keyboard after example 1: focus on {focused!r}, {items()}")
    d.switch_to.active_element.send_keys(Keys.ESCAPE)
    if page.el("planMenu").is_displayed():
        failures.append("Escape leaves the menu open")


def check_hints(page, failures):
    """A hint without hover: tapped, and reached by the keyboard; a mouse click elsewhere hides it."""
    d = page.d
    box = lambda: (d.execute_script("const b = document.getElementById('hinweis'); return b.hidden ? '' : b.textContent"))
    tooltip = lambda ident: page.el(ident).get_attribute("title")
    d.set_window_size(390, 1024)
    d.execute_script("document.getElementById('Image1').dispatchEvent(new PointerEvent('pointerdown',"
                     " {pointerType: 'touch', bubbles: true}))")
    if box() != tooltip("Image1") or "K = Kathode" not in box():
        failures.append(f"the picture tapped: hint {box()!r}")
    d.set_window_size(1280, 1024)
    page.el("khz").click()
    if box():
        failures.append(f"a mouse click on the kHz field: hint {box()!r} stays")
    page.el("khz").send_keys(Keys.TAB)
    if box() != tooltip("hz") or "0 oder 5" not in box():
        failures.append(f"the Hz field reached by Tab: hint {box()!r}")
    page.el("hz").send_keys(Keys.ESCAPE)
    if box():
        failures.append(f"Escape: hint {box()!r} stays")


def wiring_pixels(png_bytes, marker_at, pads):
    """The socket's pure red and lime pixels in CSS pixels from the yellow inside of the marker
    above pin 28 (25 pixels wide in the form, 23 inside its outline), whatever the scale."""
    from PIL import Image  # python3-pil, a dependency of the browser tests
    img = Image.open(io.BytesIO(png_bytes)).convert("RGB")
    w, h = img.size
    px = img.load()
    marker = [(x, y) for y in range(h) for x in range(w) if px[x, y] == (255, 255, 0)]
    mx = min(x for x, _ in marker)
    my = min(y for _, y in marker)
    scale = (max(x for x, _ in marker) - mx + 1) / 23
    sets = {(255, 0, 0): set(), (0, 255, 0): set()}
    for y in range(h):
        for x in range(w):
            c = px[x, y]
            if c in sets:
                # Relative to the marker; only the socket body (14..159, 10..355 in the panel).
                rx, ry = int((x - mx) // scale), int((y - my) // scale)
                # The pads' circles are the form's, not the wiring: left out.
                fx, fy = rx + marker_at[0], ry + marker_at[1]
                if any(l <= fx < l + pw and t <= fy < t + ph for _, l, t, pw, ph in pads):
                    continue
                if -58 <= rx <= 87 and 2 <= ry <= 347:
                    sets[c].add((rx, ry))
    return sets


def check_socket(page, cli, failures):
    example_one(page, relais=0)
    # A phone's width, where the socket has the form's own size, and all of it in view.
    page.d.set_window_size(390, 1700)
    shot = page.el("socket").screenshot_as_png
    page.d.set_window_size(1280, 1024)
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "plan.png"
        subprocess.run([cli, "export", "--separator", ",", "--raster", "0", "--output", str(out),
                        "145", "612", "5"], check=True, capture_output=True)
        exported = out.read_bytes()
    pads = page.d.execute_script("return JSON.parse(document.getElementById('dm-data').textContent).pads")
    marker = page.d.execute_script(
        "const r = document.querySelector('#socket rect[fill=\"#ffff00\"]');"
        "return [Math.floor(r.x.baseVal.value) + 1, Math.floor(r.y.baseVal.value) + 1]")
    a = wiring_pixels(shot, marker, pads)
    b = wiring_pixels(exported, marker, pads)
    # Every wiring pixel of the page lies within one pixel of the export's. The export draws
    # at four times the size: its one-pixel lines straddle two rows of the page's pixels, and
    # where a bus turns back at its end, the miter of the join reaches a pixel further; so the
    # export's pixels are allowed two pixels' distance from the page's.
    near = lambda p, other, d: any((p[0] + dx, p[1] + dy) in other
                                   for dx in range(-d, d + 1) for dy in range(-d, d + 1))
    for colour in a:
        far_a = [p for p in a[colour] if not near(p, b[colour], 1)]
        far_b = [p for p in b[colour] if not near(p, a[colour], 2)]
        if not a[colour] or far_a or far_b:
            failures.append(f"socket {colour}: {len(a[colour])} pixels in the page, "
                            f"{len(b[colour])} in export; page only {far_a[:5]}, export only {far_b[:5]}")


def check_saving(page, failures):
    """After example 1: the plan saved as SVG and as PNG, as the browser's downloads get them."""
    page.d.execute_script(
        "window.dmSaved = [];"
        "const made = URL.createObjectURL;"
        "URL.createObjectURL = (b) => { window.dmSaved.push(b); return made(b); };"
        "window.dmNames = [];"
        "HTMLAnchorElement.prototype.click = function () { window.dmNames.push(this.download); };"
        "")
    page.el("saveSvg").click()
    page.el("savePng").click()
    saved = page.d.execute_async_script(
        "const done = arguments[0];"
        "const wait = () => window.dmSaved.length < 2 ? setTimeout(wait, 50) :"
        "  Promise.all([window.dmSaved[0].text(), window.dmSaved[1].arrayBuffer()]).then("
        "    ([svg, png]) => done([window.dmNames, svg, Array.from(new Uint8Array(png, 0, 8)),"
        "                         png.byteLength]));"
        "wait();")
    names, svg, signature, png_size = saved
    if names != ["diodenmatrix-145_6125.svg", "diodenmatrix-145_6125.png"]:
        failures.append(f"saved plan names {names}")
    if not svg.startswith("<svg") or "Diodenmatrix für 145,6125 MHz" not in svg \
            or "Dioden nach Pin 2: 3 Stück (Pins 17, 22, 24)" not in svg:
        failures.append(f"saved SVG plan: {svg[:200]!r}")
    if signature != [137, 80, 78, 71, 13, 10, 26, 10] or png_size < 5000:
        failures.append(f"saved PNG plan: signature {signature}, {png_size} bytes")


class PageServer:
    """The page's folder over http://127.0.0.1, on one port for the whole test, started and
    stopped at will."""
    def __init__(self, folder):
        self.folder = folder
        self.port = None
        self.httpd = None

    def start(self):
        handler = functools.partial(QuietHandler, directory=str(self.folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port or 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def wait_for(driver, script, what, tries=200):
    for _ in range(tries):
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"browser_test: {what} did not happen: {driver.get_log('browser')}")


def ready(driver):
    wait_for(driver, "return document.body.dataset.ready", "the page getting ready")


def kept_copies(driver):
    return driver.execute_async_script("caches.keys().then(arguments[0])")


def check_offline(driver, page_dir, cli, failures):
    """Loaded once over http, the page loads and computes with the server stopped; a new
    version on the server replaces the kept one on the next visit. Returns the server's
    address, whose requests are the test's own."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp, "page")
        shutil.copytree(page_dir, folder)
        server = PageServer(folder)
        url = server.start()
        driver.get(url)
        ready(driver)
        wait_for(driver, "return Boolean(navigator.serviceWorker.controller)", "the worker taking over")
        # As Chromium judges whether the page can be installed: manifest, icons, worker.
        installable = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        if installable or manifest.get("errors") or "Diodenmatrix" not in manifest.get("data", ""):
            failures.append(f"not installable: {installable}, manifest {manifest}")
        server.stop()
        driver.get(url)
        ready(driver)
        page = Page(driver)
        example_one(page)
        want = cli_json(cli, 0, 0, 0, 1, "145", "612", "5")["result_text"].replace("\r\n", "\n")
        if page.el("Ergebnis").get_attribute("value") != want:
            failures.append(f"offline: example 1 gives {page.el('Ergebnis').get_attribute('value')!r}")
        first = kept_copies(driver)
        # A new version: another index.html, and the worker's list of files changed with it.
        index = folder / "index.html"
        index.write_text(index.read_text().replace("<head>", '<head>\n<meta name="dm-test" content="2">'))
        worker = folder / "sw.js"
        worker.write_text(re.sub(r"const VERSION = '[^']*'", "const VERSION = 'zwei'", worker.read_text()))
        server.start()
        driver.get(url)
        ready(driver)
        wait_for(driver, "return caches.keys().then((k) => k.length === 1 && k[0].endsWith(' zwei'))",
                 "the new version's copy replacing the old one")
        driver.get(url)
        ready(driver)
        shown = driver.execute_script("return Boolean(document.querySelector('meta[name=dm-test]'))")
        if len(first) != 1 or not shown:
            failures.append(f"new version: kept before {first}, after {kept_copies(driver)}, shown {shown}")
        server.stop()
        driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.serviceWorker.getRegistrations().then((r) => Promise.all(r.map((x) => x.unregister()))).then(done)")
        return url


def network_requests(driver, own=()):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    # Chromium's own pages (chrome:) load before the test's page does; the page itself must
    # stay within its folder.
    return [u for u in urls if not u.startswith(("file:", "data:", "blob:", "chrome:") + own)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--axe", required=True, help="axe-core's axe.min.js")
    a = ap.parse_args()
    url = Path(a.page, "index.html").resolve().as_uri()
    profile = tempfile.mkdtemp(prefix="dm-chromium-")
    failures = []
    started = time.monotonic()
    driver = start_browser(profile)
    try:
        driver.get(url)
        for _ in range(200):
            if driver.execute_script("return document.body.dataset.ready"):
                break
            time.sleep(0.05)
        else:
            raise SystemExit("browser_test: the page did not get ready: "
                             f"{driver.get_log('browser')}")
        page = Page(driver)
        count = check_channels(page, a.cli, failures)
        check_behaviour(page, failures)
        check_input_errors(page, failures)
        check_typing(page, a.cli, failures)
        check_paste(page, a.cli, failures)
        check_long_pastes(page, a.cli, failures)
        check_every_size(page, Path(a.axe).read_text(), failures)
        check_hints(page, failures)
        check_plan_menu(page, failures)
        check_read_back(page, a.cli, failures)
        check_book(page, a.cli, failures)
        check_column_choice(page, a.cli, failures)
        if driver.execute_script("return Boolean(navigator.serviceWorker)") and driver.execute_async_script(
                "const done = arguments[0];"
                "navigator.serviceWorker.getRegistrations().then((r) => done(r.length), () => done(0))"):
            failures.append("from file:// the page registered a service worker")
        own = (check_offline(driver, Path(a.page), a.cli, failures),)
        check_socket(page, a.cli, failures)
        check_saving(page, failures)
        errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        failures += [f"console: {e}" for e in errors]
        failures += [f"network request: {u}" for u in network_requests(driver, own)]
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for f in failures:
        print("FAIL", f)
    print(f"browser_test: {count} channels, input errors, typing, pastes, behaviour, socket, "
          f"saving, three widths, hints, menu, read-back, book, column choice and offline checks, "
          f"{len(failures)} failures, {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
