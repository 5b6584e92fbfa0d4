#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/seed-*.

The seeds follow the input layout that fuzz_compute.cpp reads: one byte chooses the function,
then its arguments in order. Inputs kept from findings live beside them as finding-* and are
left alone. Run it again after changing the layout: python3 fuzz/make_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

COMPUTE, INT_TO_BIN, FORMAT_FIXED2, CODE_WORD, TYPED_FIELDS, DECODE = range(6)


def i32(v):
    return struct.pack("<i", v)


def number(v):
    """kind 1: a whole number; kind 2: half of one; kind 0: any double."""
    if isinstance(v, int):
        return b"\x01" + i32(v)
    if (v * 2).is_integer() and abs(v) < 2**30:
        return b"\x02" + i32(int(v * 2))
    return b"\x00" + struct.pack("<d", v)


def special(index):
    return b"\x03" + bytes([index])


def mhz(text):
    if isinstance(text, int):
        return b"\x00" + struct.pack("<H", text)
    raw = text.encode()
    return b"\x02" + bytes([len(raw)]) + raw


def sep(s):
    if s == ",":
        return b"\x00"
    if s == ".":
        return b"\x01"
    raw = s if isinstance(s, bytes) else s.encode()
    return b"\x03" + bytes([len(raw)]) + raw


def compute(modus, raster, zf, relais, khz, hz, mhz_text, separator=","):
    khz_bytes = khz if isinstance(khz, bytes) else number(khz)
    hz_bytes = hz if isinstance(hz, bytes) else number(hz)
    return (bytes([COMPUTE]) + i32(modus) + i32(raster) + i32(zf) + i32(relais) + khz_bytes +
            hz_bytes + mhz(mhz_text) + sep(separator))


def decode(modus, zf, relais, symbols):
    raw = symbols.encode()
    return bytes([DECODE]) + i32(modus) + i32(zf) + i32(relais) + b"\x01" + bytes([len(raw)]) + raw


COMPUTE_SEEDS = {
    "example-145-6125": compute(0, 0, 0, 0, 612, 5, 145),
    "start-values": compute(0, 1, 0, 0, 0, 0, 144),
    "kf81-6k25": compute(1, 1, 0, 0, 6, 25, 80),
    "kf83-5k-10m7": compute(2, 0, 1, 0, 15, 0, 170),
    "relais-shifts": compute(0, 0, 0, 1, 725, 0, 145),
    "relais-70cm": compute(0, 1, 1, 4, 600, 0, 438),
    "raster-error": compute(0, 0, 0, 0, 1, 0, 145),
    "raster-index-7": compute(0, 7, 0, 0, 0, 0, 145),
    "mhz-no-number": compute(0, 1, 0, 0, 0, 0, "14,5"),
    "mhz-empty": compute(0, 1, 0, 0, 0, 0, ""),
    "point-separator": compute(0, 1, 0, 0, 20, 0, 145, "."),
    "arabic-separator": compute(0, 1, 0, 0, 20, 0, 145, "\u066b"),
    "broken-separator": compute(0, 1, 0, 0, 20, 0, 145, b"\xc3"),
    "khz-nan": compute(0, 1, 0, 0, special(0), 0, 145),
    "hz-infinite": compute(1, 1, 0, 0, 0, special(2), 145),
    "khz-huge": compute(0, 1, 0, 0, special(5), 0, 145),
    "khz-half": compute(0, 1, 0, 0, 2.5, 0, 145),
    "khz-negative": compute(0, 1, 0, 0, -5, 0, 145),
    "mhz-huge": compute(0, 1, 0, 0, 0, 0, "99999999999"),
    "mhz-negative": compute(0, 0, 0, 0, 0, 0, "-30"),
    "modus-negative": compute(-5, 0, 3, -1, 612, 5, 145),
    "int-to-bin": bytes([INT_TO_BIN]) + i32(-6) + bytes([40]),
    "int-to-bin-8": bytes([INT_TO_BIN]) + i32(300) + bytes([8]),
    "fixed2-116-49": bytes([FORMAT_FIXED2]) + number(116.49) + b"\x01,",
    "fixed2-2-675": bytes([FORMAT_FIXED2]) + number(2.675) + b"\x01,",
    "fixed2-huge": bytes([FORMAT_FIXED2]) + number(1e22) + b"\x02::",
    # 18 significant digits end in ...505000, the exact value in ...50499999: ",51", not ",50".
    "fixed2-18-digits": bytes([FORMAT_FIXED2]) + number(1066308385.505) + b"\x01,",
    "fixed2-tiny": bytes([FORMAT_FIXED2]) + number(-0.004999) + b"\x01.",
    "code-word": bytes([CODE_WORD]) + number(99.37) + sep(","),
    "code-word-negative": bytes([CODE_WORD]) + number(-3.25) + sep(","),
    "code-word-18-digits": bytes([CODE_WORD]) + number(1066308385.505) + sep(","),
    "code-word-too-big": bytes([CODE_WORD]) + number(3e9) + sep(","),
    "typed-fields": bytes([TYPED_FIELDS]) + i32(1) + struct.pack("<q", 438_006_250) + b"\x01",
    "typed-fields-mode0": bytes([TYPED_FIELDS]) + i32(0) + struct.pack("<q", 145_612_500) + b"\x01",
    "decode-start-values": decode(0, 0, 0, "x233x31311333311"),
    "decode-kf": decode(1, 0, 0, "2331333x1x1113x1"),
    "decode-short": decode(0, 0, 0, "x2x"),
    "decode-bad-flag": decode(0, 0, 0, "2233x31311333311"),
}


def elf(notes_in_sections=True, notes_in_segments=True, json=b'{"type":"deb","version":"1.6.0.0"}',
        align=4):
    """A small ELF64 little-endian file with one FDO packaging note."""
    desc = json + b"\0"
    pad = lambda n: (-n) % align
    note = struct.pack("<III", 4, len(desc), 0xCAFE1A7E) + b"FDO\0"
    note += b"\0" * pad(len(note)) + desc + b"\0" * pad(len(desc))
    note_offset = 64
    ph_offset = note_offset + len(note)
    phs = struct.pack("<IIQQQQQQ", 4, 4, note_offset, 0, 0, len(note), len(note), align)
    sh_offset = ph_offset + len(phs)
    shs = b"\0" * 64 + struct.pack("<IIQQQQIIQQ", 0, 7, 2, 0, note_offset, len(note), 0, 0, align,
                                   0)
    header = b"\x7fELF" + bytes([2, 1, 1, 0]) + b"\0" * 8
    header += struct.pack("<HHIQQQIHHHHHH", 2, 62, 1, 0,
                          ph_offset if notes_in_segments else 0,
                          sh_offset if notes_in_sections else 0, 0, 64, 56,
                          1 if notes_in_segments else 0, 64, 2 if notes_in_sections else 0, 0)
    return header + note + phs + shs


VERSION_SEEDS = {
    "elf-sections": elf(notes_in_segments=False),
    "elf-segments": elf(notes_in_sections=False),
    "elf-both-align8": elf(align=8),
    "elf-leading-zeros": elf(json=b'{"version":"01.06.0.0"}'),
    "elf-rc": elf(json=b'{"version":"1.6.0.0-rc1"}'),
    "elf-truncated": elf()[:100],
    "json-plain": b'{"type":"deb","os":"debian","name":"diodenmatrix","version":"1.6.0.0"}',
    "json-escapes": b'{"v\\u0065rsion" : "1.\\u0036.0.0", "x": [1, -2.5e3, {"a": null}]}',
    "json-repeated": b'{"version":"1.6.0.0","version":"1.6.0.0"}',
    "json-nested": b'{"a":' + b"[" * 40 + b"]" * 40 + b',"version":"1.2.3.4"}',
}


# fuzz_channellist: one byte (bit 0: the columns chosen as --columns frequency=3,name=2,shift=4;
# bits 1-2: 0 as it is, 1 after a CHIRP header, 2 after a tab-separated one, 3 as UTF-16), then
# the list.
CHIRP_HEADER = (b"Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                b"DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n")


def chirp_row(location, name, mhz, duplex, offset, mode=b"FM"):
    return b",".join([location, name, mhz, duplex, offset, b"", b"88.5", b"88.5", b"023", b"NN",
                      b"023", b"Tone->Tone", mode, b"12.50", b"", b"50W", b""]) + b"\r\n"


CHIRP_ROWS = (chirp_row(b"1", b"DB0ABC", b"145.600000", b"-", b"0.600000") +
              chirp_row(b"2", b"S20", b"145.500000", b"", b"0.000000") +
              chirp_row(b"3", b"SPLIT", b"145.600000", b"split", b"145.000000") +
              chirp_row(b"4", b"PLUS0", b"438.650000", b"+", b"0.000000", b"NFM") +
              chirp_row(b"5", b"LEER", b"0.000000", b"", b"") +
              chirp_row(b"6", b"AM", b"145.500000", b"", b"", b"AM") +
              b",,,,,,,,,,,,,,,,\r\n# Kommentar\r\n")

LIST_SEEDS = {
    "plain": b"\x00# Ortskan\xc3\xa4le\n145.6125 DB0ABC\n1 438.65 Relais\n3 145 X\n145\n0\n",
    "plain-comma": b"\x00145,6125 K\xc3\xbchlung\r\n145,3\r\n",
    "chirp": b"\x00" + CHIRP_HEADER + CHIRP_ROWS,
    "chirp-rows": b"\x02" + CHIRP_ROWS,
    "chirp-tab": b"\x04" + CHIRP_ROWS.replace(b",", b"\t"),
    "chirp-utf16": b"\x06" + CHIRP_HEADER + CHIRP_ROWS,
    "chirp-quoted-cr": b'\x00"Location", "Name", "Frequency", "Duplex", "Offset"\r'
                       b'"1", "A, B", "145.600000", "-", "0.600000"\r',
    "chirp-reordered": b"\x00frequency;name\nFREQUENCY,LOCATION,duplex\n145.6,1,-\n",
    "table": b"\x00line,name,frequency_mhz,shift_mhz,tx_code,rx_code,pin_symbols,diodes_pin2,"
             b"diodes_pin3,bridges_pin1,left_out\r\n2,DB0ABC,145.6000,-0.6,,,,,,,\r\n"
             b"3,X,,,,,,,,,Rasterfehler.\r\n",
    "utf8-bom": b"\x00\xef\xbb\xbf145.6125\n",
    "utf16-be": b"\x00\xfe\xff\x001\x004\x005\x00.\x006\x00\n",
    "windows-1252": b"\x00145.6125 M\xfchle\n",
    "quote-open": b"\x02" + b'1,"DB0,145.6,,\n',
    "excel-semicolons": b"\x00Location;Name;Frequency;Duplex;Offset;Mode\r\n"
                        b"1;M\xfchle;145,600000;-;0,600000;FM\r\n2;\"S20; Ort\";145,5;;;NFM\r\n",
    "repeater-directory": b"\x00Call;QRG;Input;Locator\nDB0ABC;145,6000;145,0000;JO62\n"
                          b"DM0S;145,5000;;JO40\nDB0UP;439,1;439,3;JO50\n",
    "german-header": "\x00Kanal;Name;Frequenz (MHz);Ablage [MHz];Betriebsart\n"
                     "1;Mühle;145,6000;-0,6;FM\n2;Weit;438,65;−7,6;DMR\n".encode(),
    "tab-table": b"\x00Nr.\tRufzeichen\tEmpfang\tSendefrequenz\n1\tDB0ABC\t145,6\t145,0\n",
    "utf16-without-mark": b"\x00" + "Frequenz\tName\r\n145,6125\tK\u00fchl\r\n".encode("utf-16-le"),
    "trailing-comma": b"\x00" + (CHIRP_HEADER + CHIRP_ROWS).replace(b"\n", b",\n"),
    "chirp-numbers": b"\x02" + b"1,A,.5,-,+0.600000\n2,B,145.6,-,.6\n",
    "unknown-columns": b"\x00A;B;C\nDB0ABC;x;145,6\n",
    "columns-chosen": b"\x01Wer;Wo;Wie;Ablage\nDB0ABC;Berlin;145,6;-0,6\nX;;438,65;-7,6\n",
    "columns-chosen-bare": b"\x01DB0ABC,Ort,145.6125,+0.6\n",
    "workbook": b"\x00PK\x03\x04\x14\x00\x06\x00[Content_Types].xml",
}


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed-" + name), "wb") as f:
            f.write(data)


write("fuzz_compute", COMPUTE_SEEDS)
write("fuzz_version", VERSION_SEEDS)
write("fuzz_channellist", LIST_SEEDS)
