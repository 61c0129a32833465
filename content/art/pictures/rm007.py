"""Room 7 ("Frozen Gems"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(7, sky=P.hex_rgb("#0f3a5a"), accent=P.hex_rgb("#4ab0e8"),
              metal=(P.hex_rgb("#ffffff"), P.hex_rgb("#a8e0ff"), P.hex_rgb("#3a6a9a")),
              glass=P.hex_rgb("#1f4a6a"), hue=180)


def pictures():
    return room_pictures(STYLE)
