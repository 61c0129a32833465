"""Room 5 ("Wild Safari"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(5, sky=P.hex_rgb("#283008"), accent=P.hex_rgb("#a0b428"),
              metal=(P.hex_rgb("#f8f0c0"), P.hex_rgb("#b8a860"), P.hex_rgb("#4a4418")),
              glass=P.hex_rgb("#30361a"), hue=60)


def pictures():
    return room_pictures(STYLE)
