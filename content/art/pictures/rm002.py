"""Room 2 ("Fruit Fiesta"): its background, reel frame, symbols, win frame, big win and
announcements, drawn by the rooms' shared kit in this room's colours."""

from kit import palette as P
from pictures._room_theme import Style, room_pictures

STYLE = Style(2, sky=P.hex_rgb("#0f3f2a"), accent=P.hex_rgb("#1f9a5a"),
              metal=(P.hex_rgb("#e8ffd0"), P.hex_rgb("#7ad04a"), P.hex_rgb("#2a6a1a")),
              glass=P.hex_rgb("#1f4f3a"), hue=100)


def pictures():
    return room_pictures(STYLE)
