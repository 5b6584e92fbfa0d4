#!/usr/bin/env python3
"""Writes the browser edition's page: web/page/index.html with the texts, hints, screen-reader
names and places of the window's forms filled in, so that window and page cannot drift apart;
the socket as SVG from the socket's form; the script, style, pictures and the core beside it;
the web app manifest with the program's icon, and the service worker with the list of the
page's files and a version drawn from their content."""
import argparse
import hashlib
import html
import json
import re
import shutil
import xml.etree.ElementTree as ET
from pathlib import Path


def bgr(value):
    """A form colour 0x00BBGGRR as CSS."""
    v = int(value)
    return f"#{v & 0xFF:02x}{(v >> 8) & 0xFF:02x}{(v >> 16) & 0xFF:02x}"


class Form:
    def __init__(self, path):
        self.widgets = {}
        root = ET.parse(path).getroot()
        self._walk(root.find("widget"), None)

    def _walk(self, element, parent):
        name = element.get("name")
        props = {}
        for p in element.findall("property"):
            props[p.get("name")] = p
        self.widgets[name] = {"class": element.get("class"), "props": props, "parent": parent,
                              "children": [c.get("name") for c in element.findall("widget")]}
        for child in element.findall("widget"):
            self._walk(child, name)

    def prop(self, name, key):
        p = self.widgets[name]["props"].get(key)
        return p

    def text(self, name, key="text"):
        p = self.prop(name, key)
        if p is None:
            return ""
        s = p.find("string")
        return s.text or "" if s is not None else ""

    def number(self, name, key, default=None):
        p = self.prop(name, key)
        if p is None:
            return default
        return int(p.find("number").text)

    def rect(self, name):
        r = self.prop(name, "geometry").find("rect")
        return [int(r.find(k).text) for k in ("x", "y", "width", "height")]

    def items(self, name):
        p = self.prop(name, "items")
        return [s.text or "" for s in p.find("stringlist").findall("string")]


def esc(text):
    return html.escape(text, quote=True)


def socket_svg(form):
    """The socket's form as SVG: body, marker, pin labels, a layer for the wiring, the pads."""
    w, h = form.rect("Panel1")[2:]
    out = [f'<svg id="socket" xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}" font-family="Liberation Sans, Arial, Helvetica, sans-serif" '
           f'font-size="8pt" shape-rendering="crispEdges" role="group" '
           f'aria-label="{esc(form.text("Panel1", "accessibleName"))}">',
           f'<rect x="0" y="0" width="{w}" height="{h}" fill="#f0f0f0"/>',
           f'<path d="M0.5 {h - 0.5}V0.5H{w - 0.5}" fill="none" stroke="#fff"/>',
           f'<path d="M0.5 {h - 0.5}H{w - 0.5}V0.5" fill="none" stroke="#a0a0a0"/>']
    pads = []
    wiring_at = None
    for name in form.widgets["Panel1"]["children"]:
        wd = form.widgets[name]
        x, y, ww, hh = form.rect(name)
        if wd["class"] == "Shape":
            fill = bgr(form.number(name, "brushColor", 0xFFFFFF))
            out.append(f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{ww - 1}" height="{hh - 1}" '
                       f'fill="{fill}" stroke="#000"/>')
            if name == "sockel":
                wiring_at = (x, y, ww, hh)
        elif wd["class"] == "QLabel":
            out.append(f'<text x="{x}" y="{y + 10}" aria-hidden="true">'
                       f'{esc(form.text(name))}</text>')
    bx, by, bw, bh = wiring_at
    out.append(f'<g id="wiring" transform="translate({bx} {by})"></g>')
    for name in form.widgets["Panel1"]["children"]:
        wd = form.widgets[name]
        if wd["class"] != "Panel":
            continue
        pin = int(name[2:])
        x, y, ww, hh = form.rect(name)
        pads.append([pin, x, y, ww, hh])
        out.append(f'<g class="pad" transform="translate({x} {y})" role="img" '
                   f'aria-label="{esc(form.text(name, "accessibleDescription"))}" '
                   f'data-pin="{pin}">')
        out.append(f'<rect width="{ww}" height="{hh}" fill="#f0f0f0"/>'
                   f'<path d="M0.5 {hh - 0.5}V0.5H{ww - 0.5}" fill="none" stroke="#fff"/>'
                   f'<path d="M0.5 {hh - 0.5}H{ww - 0.5}V0.5" fill="none" stroke="#a0a0a0"/>')
        for circle in wd["children"]:
            cx, cy, cw, ch = form.rect(circle)
            side = min(cw, ch)
            fill = bgr(form.number(circle, "brushColor", 0xFFFFFF))
            ident = f' id="{circle}"' if re.fullmatch(r"p\d+|pinS\d", circle) else ""
            out.append(f'<circle{ident} cx="{cx + cw / 2}" cy="{cy + ch / 2}" '
                       f'r="{(side - 1) / 2}" fill="{fill}" stroke="#000" '
                       f'shape-rendering="geometricPrecision"/>')
        out.append("</g>")
    out.append("</svg>")
    return "\n".join(out), pads, {"pin1Left": form.rect("pp1")[0], "height": bh}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--forms", nargs=3, required=True)  # window, socket, About box
    ap.add_argument("--resources", required=True)
    ap.add_argument("--project", required=True)
    ap.add_argument("--contact", required=True)
    ap.add_argument("--core", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    forms = {"m": Form(a.forms[0]), "s": Form(a.forms[1]), "a": Form(a.forms[2])}
    version = re.search(r"project\(Diodenmatrix VERSION ([0-9.]+)",
                        Path(a.project).read_text()).group(1)
    svg, pads, view = socket_svg(forms["s"])

    def fill(match):
        kind, key = match.group(1), match.group(2)
        if kind == "version":
            return esc(version)
        if kind == "contact":
            return esc(a.contact)
        if kind == "socket":
            return svg
        if kind == "data":
            m = forms["m"]
            # Script text is not decoded as HTML: only "</" must not appear in it.
            return (json.dumps({
                "pads": pads, "view": view, "version": version, "contact": a.contact,
                "anschluss": m.text("Anschluss", "plainText"),
                "socketDescription": forms["s"].text("Panel1", "accessibleName"),
            }, ensure_ascii=False).replace("</", "<\\/"))
        form_key, name = key.split(".", 1)
        f = forms[form_key]
        if kind == "g":
            name, _, origin = name.partition("@")
            x, y, w, h = f.rect(name)
            if origin:
                x, y = x - f.rect(origin)[0], y - f.rect(origin)[1]
            return f"left:{x}px;top:{y}px;width:{w}px;height:{h}px"
        if kind == "t":
            return esc(f.text(name) or f.text(name, "title") or f.text(name, "windowTitle"))
        if kind == "bg":
            return bgr(f.number(name, "brushColor", 0xFFFFFF))
        if kind == "tip":
            return esc(f.text(name, "toolTip"))
        if kind == "acc":
            return esc(f.text(name, "accessibleName") or f.text(name, "title")
                       or f.text(name))
        if kind == "desc":
            return esc(f.text(name, "accessibleDescription"))
        if kind == "memo":
            return esc(f.text(name, "plainText"))
        if kind == "items":
            checked = f.number(name, "itemIndex", 0)
            return "".join(
                f'<label><input type="radio" name="{name}" value="{i}"'
                f'{" checked" if i == checked else ""}><span>{esc(t)}</span></label>'
                for i, t in enumerate(f.items(name)))
        if kind == "value":
            p = f.prop(name, "value")
            return "" if p is None else f"{float(p.find('double').text):g}"
        raise SystemExit(f"make_page.py: unknown placeholder {match.group(0)}")

    out = Path(a.out)
    out.mkdir(parents=True, exist_ok=True)
    src = Path(a.source)
    page = re.sub(r"\{\{(\w+):?([\w.@]*)\}\}", fill, (src / "index.html").read_text())
    (out / "index.html").write_text(page)
    for f in src.iterdir():
        if f.name not in ("index.html", "sw.js"):
            shutil.copy(f, out / f.name)
    for picture in ("diode.png", "landscape.jpg", "envelope.png", "icon.png"):
        shutil.copy(Path(a.resources) / picture, out / picture)
    shutil.copy(a.core, out / "core.js")
    write_app_files(out, src, Path(a.resources), forms["m"].text("Form1", "windowTitle"))


# The icon sizes a phone asks of an installable page.
APP_ICONS = (192, 512)
THEME = "#f0f0f0"  # the window's face colour


def write_app_files(out, src, resources, title):
    for size in APP_ICONS:
        shutil.copy(resources / "icons" / f"icon-{size}.png", out / f"icon-{size}.png")
    manifest = {
        "name": title, "short_name": "Diodenmatrix", "lang": "de", "dir": "ltr",
        "description": "Diodenmatrix des Kodiersockels für Bosch-PLL-Geräte berechnen",
        "start_url": "./", "scope": "./", "display": "standalone",
        "background_color": THEME, "theme_color": THEME,
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any"} for size in APP_ICONS],
    }
    (out / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=1))
    worker = out / "sw.js"
    worker.unlink(missing_ok=True)
    files = sorted(f.name for f in out.iterdir() if f.is_file() and f.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    template = (src / "sw.js").read_text()
    worker.write_text(template.replace("{{version}}", digest.hexdigest()[:16])
                      .replace("{{files}}", json.dumps(["./"] + files)))


if __name__ == "__main__":
    main()
