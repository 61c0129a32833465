"""Room 6 ("Dragon Fortune"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(6, sky=P.hex_rgb("#4a0a14"), accent=P.hex_rgb("#d81a2a"),
              metal=(P.GOLD_LIGHT, P.GOLD_MID, P.RED_DARK),
              glass=P.hex_rgb("#4a1420"), hue=330)


def pictures():
    return room_pictures(STYLE)
