#!/usr/bin/env python3
"""Reads and writes single fields of the stored 536-byte parameter block (little-endian), named
as in base/sky_parameters.h: cameraPitch, sunDirection[1], layers[2].coverage, skyColor.red.

  block.py get FILE FIELD...          one value per line
  block.py set FILE FIELD=VALUE...    in place
  block.py check FILE FIELD=VALUE[~TOLERANCE]...   exit 1 listing every field that differs;
                                      a VALUE n/d is that fraction as a stored float
  block.py diff A B                   the fields whose bytes differ, one a line
"""
import re
import struct
import sys

COLOR = [("colorTag", "i"), ("red", "f"), ("green", "f"), ("blue", "f"), ("colorSpare", "f")]
LAYER = [("layerColor", COLOR), ("altitude", "f"), ("thickness", "f"), ("coverage", "f"), ("contrast", "f"),
         ("scaleX", "f"), ("scaleY", "f"), ("rotation", "f"), ("driftSpeed", "f"), ("morphSpeed", "f")]
BLOCK = [("version", "i"), ("reserved1", "i"), ("reserved2", "i"), ("reserved3", "i"), ("reserved4", "i"),
         ("skyUnit", "f"), ("seed", "i"), ("time", "f"), ("sunColor", COLOR), ("sunDirection", ["f"] * 3),
         ("sunAura", "f"), ("sunAuraColor", COLOR), ("moonColor", COLOR), ("moonDirection", ["f"] * 3),
         ("moonAura", "f"), ("moonAuraColor", COLOR), ("moonPhase", "f"), ("moonTilt", "f"),
         ("skyColor", COLOR), ("groundColor", COLOR), ("sunsetColor", COLOR), ("rainbowIntensity", "f"),
         ("hazeColor", COLOR), ("hazeHeight", "f"), ("hazeDistance", "f"), ("hazeIntensity", "f"),
         ("fogColor", COLOR), ("fogBottom", "f"), ("fogTop", "f"), ("fogDistance", "f"), ("fogIntensity", "f"),
         ("layers", [LAYER] * 4), ("cameraFocal", "f"), ("cameraPitch", "f"), ("sunEnabled", "h"),
         ("moonEnabled", "h"), ("rainbowEnabled", "h"), ("hazeEnabled", "h"), ("fogEnabled", "h"),
         ("layerEnabled", ["h"] * 4), ("dialogMode", "h")]
SIZES = {"i": 4, "f": 4, "h": 2}


def flatten(layout, prefix="", offset=0, out=None):
    """Every scalar field as name -> (offset, struct code); answers the layout's size too."""
    out = {} if out is None else out
    items = layout if isinstance(layout[0], tuple) else [(f"[{n}]", part) for n, part in enumerate(layout)]
    for name, part in items:
        full = prefix + name if name.startswith("[") or not prefix else f"{prefix}.{name}"
        if isinstance(part, str):
            out[full] = (offset, part)
            offset += SIZES[part]
        else:
            _, offset = flatten(part, full, offset, out)
    return out, offset


FIELDS, SIZE = flatten(BLOCK)
assert SIZE == 536 and FIELDS["cameraFocal"][0] == 508 and FIELDS["layers[3].layerColor.colorTag"][0] == 452


def field(name):
    if name not in FIELDS:
        sys.exit(f"no field {name}")
    return FIELDS[name]


def read(data, name):
    offset, code = field(name)
    return struct.unpack_from("<" + code, data, offset)[0]


def main(argv):
    command, path, args = argv[1], argv[2], argv[3:]
    data = bytearray(open(path, "rb").read())
    if len(data) != SIZE:
        sys.exit(f"{path}: {len(data)} bytes, not {SIZE}")
    if command == "get":
        for name in args:
            print(repr(read(data, name)))
    elif command == "set":
        for item in args:
            name, value = item.split("=")
            offset, code = field(name)
            struct.pack_into("<" + code, data, offset, float(value) if code == "f" else int(value))
        open(path, "wb").write(data)
    elif command == "check":
        wrong = []
        for item in args:
            name, wanted, tolerance = re.fullmatch(r"([^=]+)=([^~]+)(?:~(.+))?", item).groups()
            got = read(data, name)
            if "/" in wanted:
                n, d = wanted.split("/")
                wanted = repr(struct.unpack("<f", struct.pack("<f", float(n) / float(d)))[0])
            if abs(got - float(wanted)) > float(tolerance or 0):
                wrong.append(f"{name}: {got!r}, expected {wanted}")
        if wrong:
            print("\n".join(wrong), file=sys.stderr)
            return 1
    elif command == "diff":
        other = open(args[0], "rb").read()
        for name, (offset, code) in FIELDS.items():
            end = offset + SIZES[code]
            if data[offset:end] != other[offset:end]:
                print(name)
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
