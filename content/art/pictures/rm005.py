"""Room 5 ("Wild Safari"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(5, sky=P.hex_rgb("#3a2408"), accent=P.hex_rgb("#b8701a"),
              metal=(P.hex_rgb("#ffe0b0"), P.hex_rgb("#c88a4a"), P.hex_rgb("#5a3010")),
              glass=P.hex_rgb("#3f2a14"), hue=60)


def pictures():
    return room_pictures(STYLE)
