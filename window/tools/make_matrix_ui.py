#!/usr/bin/env python3
"""Writes window/mainwindow.ui, the form of the main window, and drawing/socketpanel.ui, the form
of the socket panel inside it, from the tables below.

The socket panel alone holds 28 pin panels with two circles each, so the forms are generated
rather than drawn by hand. Run it from anywhere after changing a table; commit all three files.
"""
import argparse
from pathlib import Path
from xml.sax.saxutils import escape

WINDOW_FONT = "Liberation Sans"  # stands in for "MS Sans Serif" 8 pt
MEMO_FONT = "Liberation Mono"  # fixed width, so the code words line up under each other
# The help memos: "Liberation Sans" itself sets their longest line wider than the memo, which
# would wrap it and push the last line out of sight; the narrow cut keeps the blanks lining
# up the colons of the colour list as well.
HELP_FONT = "Liberation Sans Narrow"

WHITE, BLACK, RED, LIME = 0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00
YELLOW, SILVER = 0x00FFFF, 0xC0C0C0  # colours as 0x00BBGGRR

ANSCHLUSS = [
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
]

HINWEISE = [
    "Pin 1:ist Masse",
    "Pin 2:ist beim Empfang Low (beim Drücken der ",
    "         PTT Taste wechselt der Zustand auf High)",
    "Pin 3:ist beim Empfang High (beim Drücken der ",
    "         PTT Taste wechselt der Zustand auf Low)",
    "",
    "Einstellung von RASTER und passende ZF des ",
    "Boschgerätes beachten!",
]

# Pin n: its pin circle, the fill the form stores (None: the shape's white), its centre dot.
PINS = {
    1: ("pinS1", BLACK, "p1s2"), 2: ("pinS2", RED, "Shape2"), 3: ("pinS3", LIME, "Shape12"),
    4: ("Shape9", None, "Shape10"), 5: ("Shape7", None, "Shape8"),
    6: ("Shape5", None, "Shape6"), 7: ("Shape3", None, "Shape4"),
    8: ("Shape13", None, "Shape14"), 9: ("Shape25", None, "Shape26"),
    10: ("Shape15", None, "Shape16"), 11: ("Shape17", None, "Shape18"),
    12: ("Shape19", None, "Shape20"), 13: ("p1", None, "Shape22"), 14: ("p2", None, "Shape24"),
    15: ("p3", None, "Shape48"), 16: ("p4", None, "Shape50"), 17: ("p5", None, "Shape52"),
    18: ("p6", None, "Shape54"), 19: ("p7", None, "Shape30"), 20: ("p8", None, "Shape46"),
    21: ("p9", None, "Shape32"), 22: ("p10", None, "Shape42"), 23: ("p11", None, "Shape40"),
    24: ("p12", None, "Shape38"), 25: ("p13", None, "Shape36"), 26: ("p14", None, "Shape34"),
    27: ("p15", None, "Shape44"), 28: ("p16", None, "Shape28"),
}


# What a screen reader says of the pins that no calculation changes; the window describes the
# coding pins 13 to 28 itself, after each calculation.
FIXED_PINS = {
    1: "Masse",
    2: "beim Empfang Low, beim Senden High",
    3: "beim Empfang High, beim Senden Low",
}
UNUSED_PIN = "nicht belegt"


def pin_accessibility(n):
    props = {"accessibleName": s(f"Pin {n}")}
    if n <= 12:
        props["accessibleDescription"] = s(f"Pin {n}: {FIXED_PINS.get(n, UNUSED_PIN)}")
    return props


def pin_place(n):
    """Dual-in-line numbering: down the left side, then up the right side."""
    if n <= 14:
        return 16, 16 + 24 * (n - 1)
    return 136, 16 + 24 * (28 - n)


class W:
    def __init__(self, cls, name, rect, **props):
        self.cls, self.name, self.rect, self.props, self.children = cls, name, rect, props, []

    def add(self, *children):
        self.children.extend(children)
        return self


def s(text):
    return f'<string notr="true">{escape(text)}</string>'


def font(family=None, points=None, bold=False):
    parts = []
    if family:
        parts.append(f"<family>{family}</family>")
    if points:
        parts.append(f"<pointsize>{points}</pointsize>")
    if bold:
        parts.append("<bold>true</bold>")
    return f"<font>{''.join(parts)}</font>"


def text_color(red, green, blue):
    role = (f'<colorrole role="WindowText"><brush brushstyle="SolidPattern"><color alpha="255">'
            f"<red>{red}</red><green>{green}</green><blue>{blue}</blue></color></brush></colorrole>")
    return f"<palette><active>{role}</active><inactive>{role}</inactive><disabled>{role}</disabled></palette>"


def memo(name, rect, lines, font=None, tabStopDistance=None, **props):
    # The face and the tab stops before the text: the text is laid out once, in its own face.
    faced = {key: value for key, value in (("font", font), ("tabStopDistance", tabStopDistance))
             if value is not None}
    return W("QPlainTextEdit", name, rect, readOnly="<bool>true</bool>",
             verticalScrollBarPolicy="<enum>Qt::ScrollBarAlwaysOff</enum>",
             horizontalScrollBarPolicy="<enum>Qt::ScrollBarAlwaysOff</enum>",
             lineWrapMode="<enum>QPlainTextEdit::WidgetWidth</enum>",
             tabChangesFocus="<bool>true</bool>",
             textInteractionFlags="<set>Qt::TextSelectableByKeyboard|Qt::TextSelectableByMouse</set>",
             **faced, plainText=s("\n".join(lines)), **props)


def shape(name, rect, color=None, circle=False, cls="Shape", **props):
    if circle:
        props["shape"] = "<enum>Shape::stCircle</enum>"
    if color is not None:
        props["brushColor"] = f"<number>{color}</number>"
    return W(cls, name, rect, **props)


def label(name, rect, text, **props):
    return W("QLabel", name, rect, text=s(text), **props)


def radio_group(name, rect, caption, items, index, **props):
    items_xml = "".join(f"<string>{escape(i)}</string>" for i in items)
    return W("RadioGroup", name, rect, title=s(caption),
             items=f'<stringlist notr="true">{items_xml}</stringlist>',
             itemIndex=f"<number>{index}</number>", **props)


def spin_edit(name, rect, accessible_name, hint, **props):
    props["toolTip"] = s(hint)
    props["accessibleName"] = s(accessible_name)
    value = props.pop("value", None)
    if value is not None:
        props["value"] = value  # last, once limits and format are in place
    return W("SpinEdit", name, rect, **props)


# Where the socket panel lies in the calculation panel, and its size.
SOCKET_PANEL_PLACE = (8, 56, 172, 369)


def socket_panel():
    """The socket panel's own form: the window's font, so that it looks the same on its own."""
    x, y, width, height = SOCKET_PANEL_PLACE
    panel = W("Panel", "Panel1", (0, 0, width, height), caption=s("Kodiersockel"),
              accessibleName=s("Kodiersockel"), font=font(WINDOW_FONT, 8))
    panel.add(
        shape("sockel", (14, 10, 145, 345),
              toolTip=s("Ansicht der Verdrahtung des Kodiersockels in dem Boschgerät."),
              accessibleName=s("Ansicht der Verdrahtung des Kodiersockels")),
        label("Label4", (40, 16, 24, 13), "Pin 1"),
        label("Label5", (104, 16, 30, 13), "Pin 28"),
        shape("Shape56", (72, 8, 25, 17), YELLOW),
        label("Label6", (40, 40, 24, 13), "Pin 2"),
        label("Label7", (40, 64, 24, 13), "Pin 3"),
    )
    for n in range(1, 29):
        circle, fill, dot = PINS[n]
        left, top = pin_place(n)
        panel.add(W("Panel", f"pp{n}", (left, top, 20, 20), **pin_accessibility(n)).add(
            shape(circle, (1, 1, 18, 18), fill, circle=True),
            shape(dot, (5, 5, 10, 10), SILVER, circle=True)))
    return panel


def calc_panel():
    return W("Panel", "pCalc", (0, 220, 483, 425)).add(
        label("lbFehler", (180, 40, 207, 37), "Raster-Fehler", font=font(points=24, bold=True),
              palette=text_color(255, 0, 0), visible="<bool>false</bool>"),
        # Right click or the menu key opens the wiring plan's menu; Tab or a click gives the
        # panel the focus, so that the menu key then opens its menu and not that of a memo.
        W("SocketPanel", "Panel1", SOCKET_PANEL_PLACE, focusPolicy="<enum>Qt::StrongFocus</enum>",
          contextMenuPolicy="<enum>Qt::CustomContextMenu</enum>"),
        memo("Hinweise", (186, 282, 281, 129), HINWEISE, font=font(HELP_FONT, 8),
             accessibleName=s("Hinweise")),
        W("QPushButton", "Button1", (6, 6, 471, 33), text=s("Rechne"), font=font(points=12),
          toolTip=s("Startet die Berechnung und Anzeige der Diodenmatrix.")),
        memo("Anschluss", (186, 80, 281, 193), ANSCHLUSS, font=font(HELP_FONT, 8),
             accessibleName=s("Anschluss")),
        W("QPushButton", "btPrint", (402, 41, 75, 25), text=s("drucken")),
    )


def form():
    return W("QWidget", "Form1", (0, 0, 483, 645),
             windowTitle=s("QX4ZR Diodenmatrix für Boschgeräte mit PLL"),
             font=font(WINDOW_FONT, 8)).add(
        # The window icon (:/icon.png) and the diode picture (:/diode.png) are set by TForm1,
        # which reads them without Qt's image plugins (widgets/pngpicture.h).
        label("Image1", (400, 48, 65, 57), "",
              alignment="<set>Qt::AlignLeft|Qt::AlignTop</set>",
              toolTip=s("Pinbelegung bzw. Schaltzeichen einer Diode.\nK = Kathode, A = Anode"),
              accessibleName=s("Pinbelegung bzw. Schaltzeichen einer Diode")),
        shape("ShapeMhz", (8, 6, 73, 49), 16443866),
        label("Label2", (16, 8, 33, 20), "MHz", font=font(points=12)),
        shape("Shape1", (81, 6, 73, 49), 14938339),
        label("Label3", (87, 8, 30, 20), "KHz", font=font(points=12)),
        shape("Shape11", (154, 6, 73, 49), 14024703),
        label("lbHzReststellen", (203, 33, 14, 16), "00", font=font(points=10)),
        label("lbBeschriftungHz", (156, 8, 20, 20), "Hz", font=font(points=12)),
        memo("Ergebnis", (8, 70, 219, 73), ["berechnete Bitfolge"], font=font(MEMO_FONT, 8),
             tabStopDistance="<double>32.0</double>",
             toolTip=s("Hier wird das Ergebis der Matris als Bitfolge dargestellt."),
             accessibleName=s("Ergebnis")),
        radio_group("rgRaster", (232, 8, 73, 57), "Raster", ["12,5 kHz", "20    kHz"], 1,
                    toolTip=s("Einstellung des Frequenzraster")),
        radio_group("rgRelais", (232, 64, 129, 97), "Relais",
                    ["kein Relais", "-600 kHz (2m)", "-4,6 MHz (2m)", "-9,8 MHz (4m)",
                     "-7,6 MHz (70cm)"], 0, toolTip=s("Einstellung der Relaisablage")),
        W("QPushButton", "btnInfo", (400, 16, 57, 25), text=s("Info"),
          toolTip=s("Programmhinweise")),
        radio_group("rgZF", (312, 8, 81, 57), "ZF", ["21,4 MHz", "10,7 MHz"], 0,
                    toolTip=s("Bei KFE-165, KF163 usw. ZF auf 21,5 MHz,\n"
                              "bei KF161 mit PLL ZF auf 10,7 MHz einstellen.")),
        W("QCheckBox", "cbDiodenAnzeigen", (376, 112, 89, 17), text=s("zeige Dioden"),
          checked="<bool>true</bool>"),
        calc_panel(),
        radio_group("rgModus", (8, 158, 457, 50), "Modus", ["2m / 70cm", "KF81", "KF83"], 0,
                    columns="<number>3</number>"),
        spin_edit("mhz", (16, 32, 57, 21), "MHz - Anteil der Wunschfrequenz",
                  "MHz - Anteil der Wunschfrequenz",
                  maxValue="<double>500.0</double>", value="<double>144.0</double>"),
        spin_edit("khz", (88, 32, 57, 21), "KHz - Anteil der Wunschfrequenz",
                  "KHz - Anteil der Wunschfrequenz",
                  valueType="<enum>SpinEdit::vtFloat</enum>", maxValue="<double>999.0</double>",
                  displayFormat=s("000"), maxLength="<number>3</number>"),
        spin_edit("hz", (159, 32, 41, 21), "Hz - Anteil der Wunschfrequenz",
                  "Bei 20 kHz Raster immer 0, bei 12,5 kHz Raster ggf die 500 Hz Stelle.\n"
                  "Kann also nur den Wert 0 oder 5 haben.",
                  increment="<double>5.0</double>"),
    )


TAB_ORDER = ["rgRaster", "Ergebnis", "rgRelais", "btnInfo", "rgZF", "cbDiodenAnzeigen",
             "Panel1", "Hinweise", "Button1", "Anschluss", "btPrint", "rgModus", "mhz", "khz", "hz"]

CUSTOM_WIDGETS = [("Shape", "QWidget", "widgets/shape.h", 0), ("Panel", "QWidget", "widgets/panel.h", 1),
                  ("RadioGroup", "QGroupBox", "widgets/radiogroup.h", 0),
                  ("SpinEdit", "QAbstractSpinBox", "widgets/spinedit.h", 0),
                  ("SocketPanel", "Panel", "drawing/socketpanel.h", 0)]
SOCKET_PANEL_WIDGETS = [("Shape", "QWidget", "widgets/shape.h", 0), ("Panel", "QWidget", "widgets/panel.h", 1)]


def emit(w, depth, out):
    pad = " " * depth
    out.append(f'{pad}<widget class="{w.cls}" name="{w.name}">')
    x, y, width, height = w.rect
    out.append(f'{pad} <property name="geometry"><rect><x>{x}</x><y>{y}</y>'
               f"<width>{width}</width><height>{height}</height></rect></property>")
    for name, value in w.props.items():
        out.append(f'{pad} <property name="{name}">{value}</property>')
    for child in w.children:
        emit(child, depth + 1, out)
    out.append(f"{pad}</widget>")


def ui_file(form_class, root, custom_widgets, tab_order):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by window/tools/make_matrix_ui.py: change the tables there. -->",
           '<ui version="4.0">', f" <class>{form_class}</class>"]
    emit(root, 1, out)
    out.append(" <customwidgets>")
    for cls, base, header, container in custom_widgets:
        out.append(f"  <customwidget><class>{cls}</class><extends>{base}</extends>"
                   f"<header>{header}</header><container>{container}</container></customwidget>")
    out.append(" </customwidgets>")
    if tab_order:
        out.append(" <tabstops>")
        out.extend(f"  <tabstop>{name}</tabstop>" for name in tab_order)
        out.append(" </tabstops>")
    out += [" <resources/>", " <connections/>", "</ui>", ""]
    return "\n".join(out)


def main():
    source = Path(__file__).resolve().parent.parent.parent
    parser = argparse.ArgumentParser(description="Writes the forms of the main window and of "
                                                 "its socket panel.")
    parser.add_argument("--output", type=Path,
                        help="folder to write mainwindow.ui and socketpanel.ui into (default: "
                             f"{source / 'window'} and {source / 'drawing'})")
    output = parser.parse_args().output
    window_form = (output or source / "window") / "mainwindow.ui"
    socket_form = (output or source / "drawing") / "socketpanel.ui"
    window_form.write_text(ui_file("Form1", form(), CUSTOM_WIDGETS, TAB_ORDER),
                           encoding="utf-8", newline="\n")
    socket_form.write_text(ui_file("SocketPanel", socket_panel(), SOCKET_PANEL_WIDGETS, []),
                           encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
