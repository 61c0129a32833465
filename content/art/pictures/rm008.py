"""Room 8 ("Cosmic Riches"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(8, sky=P.hex_rgb("#1a0a4a"), accent=P.hex_rgb("#7a3ae8"),
              metal=(P.hex_rgb("#ffe0ff"), P.hex_rgb("#ff8ae8"), P.hex_rgb("#5a1a8a")),
              glass=P.hex_rgb("#2a1a6a"), hue=270)


def pictures():
    return room_pictures(STYLE)
