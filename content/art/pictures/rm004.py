"""Room 4 ("Ocean Pearls"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(4, sky=P.hex_rgb("#0a2a4f"), accent=P.hex_rgb("#1a7ac8"),
              metal=(P.CREAM, P.SILVER, P.SILVER_DARK),
              glass=P.hex_rgb("#123a6a"), hue=200)


def pictures():
    return room_pictures(STYLE)
