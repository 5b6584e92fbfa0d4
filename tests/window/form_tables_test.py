#!/usr/bin/env python3
"""The windows' forms against the places, pins and texts the windows are drawn with:
the one check of those tables. The widget tests hold the running windows against the forms.

    form_tables_test.py WINDOW_FORM SOCKET_FORM ABOUT_FORM
"""
import sys
import xml.etree.ElementTree as ET

WHITE, BLACK, RED, LIME = 0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00

# name: (parent, x, y, width, height), in the form's own coordinates.
WINDOW = {
    "Image1": ("Form1", 400, 48, 65, 57), "ShapeMhz": ("Form1", 8, 6, 73, 49),
    "Label2": ("Form1", 16, 8, 33, 20), "Shape1": ("Form1", 81, 6, 73, 49),
    "Label3": ("Form1", 87, 8, 30, 20), "Shape11": ("Form1", 154, 6, 73, 49),
    "lbHzReststellen": ("Form1", 203, 33, 14, 16), "lbBeschriftungHz": ("Form1", 156, 8, 20, 20),
    "Ergebnis": ("Form1", 8, 70, 219, 73), "rgRaster": ("Form1", 232, 8, 73, 57),
    "rgRelais": ("Form1", 232, 64, 129, 97), "btnInfo": ("Form1", 400, 16, 57, 25),
    "rgZF": ("Form1", 312, 8, 81, 57), "cbDiodenAnzeigen": ("Form1", 376, 112, 89, 17),
    "pCalc": ("Form1", 0, 220, 483, 425), "rgModus": ("Form1", 8, 158, 457, 50),
    "mhz": ("Form1", 16, 32, 57, 21), "khz": ("Form1", 88, 32, 57, 21),
    "hz": ("Form1", 159, 32, 41, 21), "lbFehler": ("pCalc", 180, 40, 207, 37),
    "Panel1": ("pCalc", 8, 56, 172, 369), "Hinweise": ("pCalc", 186, 282, 281, 129),
    "Button1": ("pCalc", 6, 6, 471, 33), "Anschluss": ("pCalc", 186, 80, 281, 193),
    "btPrint": ("pCalc", 402, 41, 75, 25),
}
SOCKET = {
    "sockel": ("Panel1", 14, 10, 145, 345), "Label4": ("Panel1", 40, 16, 24, 13),
    "Label5": ("Panel1", 104, 16, 30, 13), "Shape56": ("Panel1", 72, 8, 25, 17),
    "Label6": ("Panel1", 40, 40, 24, 13), "Label7": ("Panel1", 40, 64, 24, 13),
}
# Pin n: its pin circle, the circle's fill, its centre dot, where its pad lies.
PINS = {
    1: ("pinS1", BLACK, "p1s2", 16, 16), 2: ("pinS2", RED, "Shape2", 16, 40),
    3: ("pinS3", LIME, "Shape12", 16, 64), 4: ("Shape9", WHITE, "Shape10", 16, 88),
    5: ("Shape7", WHITE, "Shape8", 16, 112), 6: ("Shape5", WHITE, "Shape6", 16, 136),
    7: ("Shape3", WHITE, "Shape4", 16, 160), 8: ("Shape13", WHITE, "Shape14", 16, 184),
    9: ("Shape25", WHITE, "Shape26", 16, 208), 10: ("Shape15", WHITE, "Shape16", 16, 232),
    11: ("Shape17", WHITE, "Shape18", 16, 256), 12: ("Shape19", WHITE, "Shape20", 16, 280),
    13: ("p1", WHITE, "Shape22", 16, 304), 14: ("p2", WHITE, "Shape24", 16, 328),
    15: ("p3", WHITE, "Shape48", 136, 328), 16: ("p4", WHITE, "Shape50", 136, 304),
    17: ("p5", WHITE, "Shape52", 136, 280), 18: ("p6", WHITE, "Shape54", 136, 256),
    19: ("p7", WHITE, "Shape30", 136, 232), 20: ("p8", WHITE, "Shape46", 136, 208),
    21: ("p9", WHITE, "Shape32", 136, 184), 22: ("p10", WHITE, "Shape42", 136, 160),
    23: ("p11", WHITE, "Shape40", 136, 136), 24: ("p12", WHITE, "Shape38", 136, 112),
    25: ("p13", WHITE, "Shape36", 136, 88), 26: ("p14", WHITE, "Shape34", 136, 64),
    27: ("p15", WHITE, "Shape44", 136, 40), 28: ("p16", WHITE, "Shape28", 136, 16),
}
MEMOS = {
    "Ergebnis": ["berechnete Bitfolge"],
    "Anschluss": [
        "Die eingegeben Frequenz ist die Frequenz auf ",
        "die man einstellen will. Zur Berechnung wird wie",
        "folgt verfahren:",
        "TX = Frequenz (ggf minus/plus Relaisshift)",
        "RX = Frequenz - ZF (21,4 oder 10,7 MHz)",
        "",
        "Bedeutung der Farben:",
        "",
        "weiss     : unbeschaltet",
        "schwarz : alle Pins direkt ohne Diode mit Pin 1 verbinden.",
        "rot          : alle Pins über je eine Diode (Anode) nach",
        "                Pin 2 (Kathode) verbinden.",
        "grün       : alle Pins über je eine Diode (Anode) nach",
        "                Pin 3 (Kathode) verbinden.",
    ],
    "Hinweise": [
        "Pin 1:ist Masse",
        "Pin 2:ist beim Empfang Low (beim Drücken der ",
        "         PTT Taste wechselt der Zustand auf High)",
        "Pin 3:ist beim Empfang High (beim Drücken der ",
        "         PTT Taste wechselt der Zustand auf Low)",
        "",
        "Einstellung von RASTER und passende ZF des ",
        "Boschgerätes beachten!",
    ],
}
# name: (class, parent, x, y, width, height)
ABOUT = {
    "Panel1": ("Panel", "AboutBox", 8, 8, 313, 225),
    "ProgramIcon": ("QLabel", "Panel1", 8, 8, 169, 105),
    "ProductName": ("QLabel", "Panel1", 184, 24, 101, 13),
    "Copyright": ("QLabel", "Panel1", 184, 8, 98, 13),
    "GroupBox1": ("QGroupBox", "Panel1", 8, 120, 297, 97),
    "memHinweise": ("QPlainTextEdit", "GroupBox1", 1, 14, 295, 82),
    "pEmail": ("Panel", "Panel1", 220, 86, 42, 34),
    "imgEmail": ("QLabel", "pEmail", 5, 5, 32, 24),
    "OKButton": ("QPushButton", "AboutBox", 127, 236, 75, 25),
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def widgets(path):
    """name: (class, parent name, (x, y, w, h), element) for every widget of the form."""
    found = {}

    def walk(element, parent):
        for child in element.findall("widget"):
            rect = child.find("property[@name='geometry']/rect")
            geometry = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height")) \
                if rect is not None else None
            found[child.get("name")] = (child.get("class"), parent, geometry, child)
            walk(child, child.get("name"))

    walk(ET.parse(path).getroot(), "")
    return found


def prop(element, name):
    value = element.find(f"property[@name='{name}']/*")
    return None if value is None else (value.text or "")


def main():
    window, socket, about = (widgets(p) for p in sys.argv[1:4])
    for table, form in ((WINDOW, window), (SOCKET, socket)):
        for name, (parent, *rect) in table.items():
            check(name in form, f"{name} missing")
            if name in form:
                check(form[name][1] == parent, f"{name} lies in {form[name][1]}, not {parent}")
                check(form[name][2] == tuple(rect), f"{name} at {form[name][2]}, not {rect}")
    for number, (circle, fill, dot, x, y) in PINS.items():
        pad = f"pp{number}"
        check(socket.get(pad, (None, None, None))[2] == (x, y, 20, 20), f"{pad} not at {x},{y}")
        check(socket.get(circle, (None, None))[1] == pad, f"{circle} not in {pad}")
        check(socket.get(dot, (None, None))[1] == pad, f"{dot} not in {pad}")
        if circle in socket and dot in socket:
            check(socket[circle][2] == (1, 1, 18, 18), f"{circle} at {socket[circle][2]}")
            check(socket[dot][2] == (5, 5, 10, 10), f"{dot} at {socket[dot][2]}")
            shown = prop(socket[circle][3], "brushColor")
            check((int(shown) if shown is not None else WHITE) == fill,
                  f"{circle} filled {shown}, not {fill:06X}")
    for name, lines in MEMOS.items():
        text = prop(window[name][3], "plainText") if name in window else None
        check(text is not None and text.split("\n") == lines, f"{name} reads {text!r}")
    for name, (cls, parent, *rect) in ABOUT.items():
        check(about.get(name, (None,))[0] == cls, f"{name} is no {cls}")
        if name in about:
            check(about[name][1] == parent, f"{name} lies in {about[name][1]}, not {parent}")
            check(about[name][2] == tuple(rect), f"{name} at {about[name][2]}, not {rect}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
