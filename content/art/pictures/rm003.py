"""Room 3 ("Pharaoh's Gold"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(3, sky=P.hex_rgb("#3f2a0a"), accent=P.hex_rgb("#c8801a"),
              metal=(P.GOLD_LIGHT, P.GOLD, P.BRONZE),
              glass=P.hex_rgb("#4a3416"), hue=35)


def pictures():
    return room_pictures(STYLE)
