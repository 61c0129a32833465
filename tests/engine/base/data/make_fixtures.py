#!/usr/bin/env python3
"""Writes the property-list fixtures of the engine tests with another writer (plistlib).

Run once by hand; the outputs are committed so the tests never need Python:
    python3 make_fixtures.py
"""
import datetime
import os
import plistlib

here = os.path.dirname(os.path.abspath(__file__))

shared = ["x", "y"]
sample = {
    "ascii": "plain text",
    "unicode": "Gr\u00fc\u00dfe \u2713 \u65e5\u672c \U0001F3B0",
    "longAscii": "abcdefghijklmnopqrstuvwxyz",
    "longUnicode": "\u00e9" * 20,
    "escaped": "a < b & c > d",
    "int": 42,
    "negative": -7,
    "big": 2 ** 40,
    "huge": 2 ** 63 + 5,
    "real": 0.1,
    "realWhole": 2.0,
    "yes": True,
    "no": False,
    "data": b"\x00\x01\xffbytes",
    "date": datetime.datetime(2024, 5, 1, 12, 30, 45),
    "oldDate": datetime.datetime(1999, 12, 31, 23, 59, 59),
    "nested": {"array": [1, "two", 3.5, [True], {}], "empty": [], "deeper": {"k": "v"}},
    "long": list(range(20)),
    "shared": [shared, shared],
    "": "empty key",
}

with open(os.path.join(here, "sample.xml.plist"), "wb") as f:
    plistlib.dump(sample, f, fmt=plistlib.FMT_XML)
with open(os.path.join(here, "sample.binary.plist"), "wb") as f:
    plistlib.dump(sample, f, fmt=plistlib.FMT_BINARY)
