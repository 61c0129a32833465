#!/usr/bin/env python3
"""Writes the layout of the time-limited offer package 1, content/promo001/data/layout.plist:

    python3 tools/content/make_promotion.py [--check]

The section "PromotionPopupLayer" holds the popup's descriptors under "Resources" (buy and
close buttons, the turning light, the two descriptions: description 1 a format of the coins,
the currency code and the price, description 2 a format of the remaining time) and its
decoration ("LazyImages", "LazyLabels": frame, coin pile, title). The package is unpacked
into the writable folder, so pictures are named "[EXT]promo001/...". Positions are design
points (480 x 320, origin bottom left). The pictures are drawn by
content/art/pictures/promotion.py. --check only compares with the committed file.
"""

import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "promo001", "data", "layout.plist")
IMAGES = "[EXT]promo001/images/"

NUMBERS = "fonts/BebasNeue-Bold.otf"
DISPLAY = "fonts/LobsterTwo-BoldItalic.otf"
TEXT = "fonts/Comfortaa-Bold.ttf"
CREAM = (255, 248, 230)
GOLD = (255, 214, 80)


def image(name, x, y, w, h, selected=None, z=0):
    d = {"img": IMAGES + name, "posX": x, "posY": y, "imgWidth": w, "imgHeight": h}
    if selected:
        d["selectedImg"] = IMAGES + selected
    if z:
        d["zOrder"] = z
    return d


def label(x, y, w, h, font, size, colour, alignment="center", text=None, z=0):
    d = {"posX": x, "posY": y, "width": w, "height": h, "fontName": font, "fontSize": size,
         "colorR": colour[0], "colorG": colour[1], "colorB": colour[2], "alignment": alignment}
    if text is not None:
        d["format"] = text
    if z:
        d["zOrder"] = z
    return d


def layout():
    resources = {
        "btnPromoPopupBuy": image("btnPromoPopupBuy.png", 240, 74, 120, 36, "btnPromoPopupBuy_selected.png"),
        "btnPromoPopupClose": image("btnPromoPopupClose.png", 392, 262, 28, 28, "btnPromoPopupClose_selected.png"),
        "imgPromoPopupLightPurle": image("promoPopupLight.png", 240, 168, 180, 180),
        "txtPromoPopupDescription1": label(240, 112, 300, 22, TEXT, 13, CREAM,
                                           text="%d coins for only %s %s!", z=3),
        "txtPromoPopupDescription2": label(240, 216, 160, 22, NUMBERS, 20, GOLD, text="ENDS IN %s", z=3),
    }
    return {
        "PromotionPopupLayer": {
            "Resources": resources,
            "LazyImages": [image("promoPopupBg.png", 240, 160, 340, 240),
                           image("promoPopupCoins.png", 240, 160, 110, 80, z=2)],
            "LazyLabels": [label(240, 256, 260, 32, DISPLAY, 24, GOLD, text="Special Offer", z=2)],
        }
    }


def main():
    data = plistlib.dumps(layout(), fmt=plistlib.FMT_XML, sort_keys=True)
    if "--check" in sys.argv[1:]:
        try:
            with open(OUT, "rb") as f:
                current = f.read()
        except OSError:
            current = b""
        if current != data:
            print("%s is not what make_promotion.py writes; run it" % os.path.relpath(OUT, ROOT))
            return 1
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
