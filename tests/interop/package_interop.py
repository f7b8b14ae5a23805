#!/usr/bin/env python3
"""Item package texts made with nothing but Python's standard library, to check the game's package layers
against an implementation of its own: text = Base64(gzip(UTF-16LE(JSON))).

  package_interop.py encode JSONFILE        the package text of a JSON file
  package_interop.py decode TEXTFILE        the JSON of a package text, pretty-printed
  package_interop.py same JSONFILE JSONFILE exit 0 when both hold the same package (floats as 32-bit
                                            values; the "name" of custom weapons and effects, the object
                                            name of the record, is information only and not compared)
"""
import base64
import gzip
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import diff  # noqa: E402


def encode(package):
    text = json.dumps(package, separators=(",", ":"), ensure_ascii=False)
    return base64.b64encode(gzip.compress(text.encode("utf-16-le"))).decode("ascii")


def decode(text):
    raw = base64.b64decode("".join(text.split()), validate=True)
    return json.loads(gzip.decompress(raw).decode("utf-16-le"))


def comparable(package):
    for key in ("serializedCustomWeapons", "serializedWeaponEffects"):
        for form in package.get(key, []):
            form.pop("name", None)
    return package


def main(argv):
    if len(argv) == 3 and argv[1] == "encode":
        with open(argv[2], encoding="utf-8") as f:
            print(encode(json.load(f)))
        return 0
    if len(argv) == 3 and argv[1] == "decode":
        with open(argv[2], encoding="ascii") as f:
            print(json.dumps(decode(f.read()), indent=2, ensure_ascii=False))
        return 0
    if len(argv) == 4 and argv[1] == "same":
        with open(argv[2], encoding="utf-8") as f:
            left = comparable(json.load(f))
        with open(argv[3], encoding="utf-8") as f:
            right = comparable(json.load(f))
        problems = []
        diff(left, right, "$", problems)
        for p in problems:
            print(p)
        return 1 if problems else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
