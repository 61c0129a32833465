#!/usr/bin/env python3
"""Writes the layout of the coin shop's built-in theme, content/coinShop/CS001/data/layout.plist:

    python3 tools/content/make_coin_shop.py [--check]

The section "DynamicCoinShop" holds the shop's descriptors under "Resources" (row height,
rows that fit, currency label, buttons, the list's box, the check mark and the row's four
labels) and its decoration ("LazyImages", "LazyLabels": frame, title, column heads);
"DynamicCoinShopRow" and "DynamicCoinShopRowPromote" decorate a plain and a promoted row.
Positions are design points (480 x 320, origin bottom left); a row's are inside the row.
The pictures are drawn by content/art/pictures/coinshop.py. A theme package
(content/coinShop/CSnnn/) follows the same layout with its own pictures named "[EXT]coinShop/
CSnnn/...". --check only compares with the committed file.
"""

import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "coinShop", "CS001", "data", "layout.plist")
IMAGES = "coinShop/CS001/images/"

NUMBERS = "fonts/BebasNeue-Bold.otf"
DISPLAY = "fonts/LobsterTwo-BoldItalic.otf"
CREAM = (255, 248, 230)
GOLD = (255, 214, 80)
GOLD_LIGHT = (255, 241, 168)

ROW_W, ROW_H, ROWS = 396, 44, 4
VIEW_X, VIEW_Y = 42, 60
# Row fields (x centre, box width) inside the row.
BASE, BONUS, TOTAL, PRICE = (112, 84), (190, 56), (268, 84), (352, 72)
HEADS_Y = 247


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


def row_fields():
    return {
        "coinShopPopupRowBaseLabel": label(BASE[0], ROW_H // 2 - 1, BASE[1], 26, NUMBERS, 22, CREAM, z=3),
        "coinShopPopupRowBonusLabel": label(BONUS[0], ROW_H // 2 - 1, BONUS[1], 26, NUMBERS, 20, GOLD, z=3),
        "coinShopPopupRowTotalLabel": label(TOTAL[0], ROW_H // 2 - 1, TOTAL[1], 26, NUMBERS, 22, GOLD_LIGHT, z=3),
        "coinShopPopupRowPriceLabel": label(PRICE[0], ROW_H // 2, PRICE[1], 24, NUMBERS, 19, CREAM, z=3),
    }


def layout():
    resources = {
        "coinShopPopupRow": {"imgWidth": ROW_W, "imgHeight": ROW_H},
        "coinShopPopupMaxRow": ROWS,
        "coinShopPopupCurrencyLabel": label(420, HEADS_Y, 36, 16, NUMBERS, 13, GOLD, z=2),
        "coinShopPopupCloseBtn": image("btnCoinShopClose.png", 442, 284, 28, 28, "btnCoinShopClose_selected.png"),
        "coinShopPopupBuyBtn": image("btnCoinShopBuy.png", 240, 34, 120, 36, "btnCoinShopBuy_selected.png"),
        "coinShopPopupView": {"posX": VIEW_X, "posY": VIEW_Y, "imgWidth": ROW_W, "imgHeight": ROW_H * ROWS},
        "coinShopPopupSelected": image("coinShopSelected.png", 22, ROW_H // 2, 26, 26, z=2),
    }
    resources.update(row_fields())
    heads = [("COINS", BASE[0]), ("BONUS", BONUS[0]), ("TOTAL", TOTAL[0]), ("PRICE", PRICE[0] - 8)]
    shop = {
        "Resources": resources,
        "LazyImages": [image("coinShopBg.png", 240, 160, 440, 292)],
        "LazyLabels": [label(240, 284, 260, 34, DISPLAY, 26, GOLD, text="Coin Shop", z=2)]
        + [label(VIEW_X + x, HEADS_Y, 70, 16, NUMBERS, 14, GOLD_LIGHT, text=t, z=2) for t, x in heads],
    }

    def row(picture, extra=()):
        return {"LazyImages": [image(picture, ROW_W // 2, ROW_H // 2, ROW_W, ROW_H, z=1),
                               image("coinShopCoin.png", 50, ROW_H // 2, 30, 30, z=2), *extra]}

    return {
        "DynamicCoinShop": shop,
        "DynamicCoinShopRow": row("coinShopRow.png"),
        "DynamicCoinShopRowPromote": row("coinShopRowPromote.png",
                                         [image("coinShopBestValue.png", 112, ROW_H - 2, 70, 16, z=4)]),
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
            print("%s is not what make_coin_shop.py writes; run it" % os.path.relpath(OUT, ROOT))
            return 1
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)
    print("wrote " + os.path.relpath(OUT, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
