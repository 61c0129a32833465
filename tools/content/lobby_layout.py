"""The descriptors of the loading screen's label and of the lobby: its background, header
(coins and level displays), room tiles in every state, page buttons and footers.

Merged into content/data/layout.plist by make_theme_data.py; positions are in the 480 x 320
layout. Tile parts are placed by the tile itself (at the bottom centre of the room picture)
except the tags, which stand at their own position on the picture (120 x 80).
"""

from make_default_config import ROOMS  # noqa: E402

FONT = "fonts/Comfortaa-Bold.ttf"         # sentences
FONT_NUMBER = "fonts/BebasNeue-Bold.otf"  # amounts, counters, short captions
CREAM = (255, 248, 230)
GOLD = (255, 214, 80)


def _image(img, x, y, w=0, h=0, **extra):
    d = dict(img=img, posX=x, posY=y, imgWidth=w, imgHeight=h)
    d.update(extra)
    return d


def _button(stem, x, y, w, h, disabled=False):
    d = _image(stem + ".png", x, y, w, h, selectedImg=stem + "_selected.png")
    if disabled:
        d["disabledImg"] = stem + "_disabled.png"
    return d


def _label(fmt, x, y, size, w=0, h=0, color=CREAM, alignment="center", font=FONT_NUMBER):
    d = dict(format=fmt, posX=x, posY=y, fontSize=size, fontName=font, alignment=alignment,
             colorR=color[0], colorG=color[1], colorB=color[2])
    if w or h:
        d.update(width=w, height=h)
    return d


def layout():
    d = {
        # Loading: "Loading" with up to three dots grows to the right from a fixed start.
        "textLoadingLabel": _label("Loading", 250, 86, 12, 90, 18, alignment="left", font=FONT),
        # Lobby frame and header.
        "lobbyBg": _image("images/lobby/lobbyBg.png", 240, 160, 480, 320),
        "lobbyHeaderBg": _image("images/lobby/lobbyHeaderBg.png", 240, 300, 480, 40),
        # Coins display (its parts relative to "userCoinsLayer"; the buy button at the frame's
        # right end, offset by its own position).
        "goldFrame2": _image("images/lobby/coinsFrame.png", 0, 0, 116, 26),
        "btnBuy": _button("images/lobby/btnBuy", -44, 0, 26, 26, disabled=True),
        # Level display (relative to "userLevelLayer").
        "goldFrame": _image("images/lobby/levelFrame.png", 0, 0, 104, 26),
        "goldFrameBar": _image("images/lobby/levelBar.png", 10, 0, 76, 10),
        "userLevelStar": _image("images/lobby/levelStar.png", -44, 0, 30, 30),
        "userLevelLabel": _label("%d", -44, 0, 13, 30, 16, color=(90, 40, 0)),
        # Pages.
        "btnMainMenuPrevious": _button("images/lobby/btnPagePrevious", 18, 180, 30, 48, disabled=True),
        "btnMainMenuNext": _button("images/lobby/btnPageNext", 462, 180, 30, 48, disabled=True),
        # Room tiles.
        "btnDownload": _button("images/lobby/btnDownload", 0, 0, 84, 22),
        "btnUpgrade": _button("images/lobby/btnUpgrade", 0, 0, 84, 22),
        "imgLobbyGameRoomDownloadFrame": _image("images/lobby/downloadFrame.png", 0, 0, 88, 14),
        "imgLobbyGameRoomDownloadFrameBar": _image("images/lobby/downloadFrameBar.png", 0, 0, 82, 8),
        "imgLobbyGameRoomDownloadFailed": _image("images/lobby/downloadFailed.png", 0, 22, 70, 16),
        "imgLobbyGameRoomStar": _image("images/lobby/stars%d.png", 0, 0, 74, 16),
        "imgLobbyGameRoomLock": _button("images/lobby/btnLock", 0, 0, 30, 34),
        "imgUnlockLevel": _image("images/lobby/unlockLevelBg.png", 0, 0, 92, 20),
        "textUnlockLevel": _label("LEVEL %d", 0, 0, 13, 90, 16, color=GOLD),
        "imgTagBonus": _image("images/lobby/tagBonus.png", 26, 68, 50, 18),
        "imgTagJackpot": _image("images/lobby/tagJackpot.png", 92, 68, 56, 18),
        # Lobby footer.
        "footerLobbyBg": _image("images/lobby/lobbyFooterBg.png", 240, 22, 480, 44),
        # The timed bonus wheel's button takes the right end ("lobbySpecialBonus").
        "btnLobbySendGift": _button("images/lobby/btnSendGift", 62, 22, 100, 32),
        "btnLobbyInbox": _button("images/lobby/btnInbox", 172, 22, 100, 32),
        "btnLobbyInvite": _button("images/lobby/btnInvite", 282, 22, 100, 32),
        "imgLobbyNotice": _image("images/lobby/noticeBadge.png", 216, 36, 20, 20),
        "lblLobbyNotice": _label("%d", 216, 36, 10, 20, 14),
        # The badge a NoticeBubble shows when no footer names its own.
        "imgLobbyRadNotice": _image("images/lobby/noticeBadge.png", 216, 36, 20, 20),
        "textLobbyRadNotice": _label("%d", 216, 36, 10, 20, 14),
        # Gift footer (under the gift and invitation screens).
        "footerGiftBg": _image("images/lobby/lobbyFooterBg.png", 240, 22, 480, 44),
        "btnGiftBack": _button("images/lobby/btnBack", 50, 22, 76, 30),
        "giftFooterCoinsLayer": _image("", 330, 22),
        "imgGiftFooterNotice": _image("images/lobby/noticeBadge.png", 450, 30, 20, 20),
        "lblGiftFooterNotice": _label("%d", 450, 30, 10, 20, 14),
    }
    return d


def locked_room_picture(room):
    """The room picture a locked tile shows (the "disabledImg" of "imgRoomNNN")."""
    return "images/rooms/room%03d_locked.png" % room
