#!/usr/bin/env python3
"""Writes the screen descriptors and texts that ship with the game:

    content/data/layout.plist       shared screens (loading, header, footer, popups, sounds)
    content/data/message.plist      the global message table ("messageSourcePath")
    content/rm001/data/theme.plist  room 1: reel frame, symbols, lines, effects
    content/rm001/data/message.plist room 1 texts

    python3 tools/content/make_theme_data.py [--check]

Descriptors use the keys the game's resource types read (picture, position, sizes, frame
animations, label fonts and formats, sounds). Every picture and sound named here must
exist under content/, drawn or made from the sources in content/art/ (make_art.py,
make_sounds.py); content_files.py checks them against these descriptors.
--check only compares the generated text with the committed files and fails when they
differ.
"""

import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from make_default_config import ROOMS, SYMBOLS  # noqa: E402  (one list of rooms, one of symbols)
import lobby_layout  # noqa: E402  (the lobby's own section)

WIDTH, HEIGHT = 480, 320
# Fonts by role (content/art/README.md); the files ship in content/fonts/ (make_art.py).
FONT = "fonts/Comfortaa-Bold.ttf"           # sentences
FONT_TITLE = "fonts/LobsterTwo-BoldItalic.otf"  # popup titles
FONT_NUMBER = "fonts/BebasNeue-Bold.otf"    # amounts, counters, short captions
GOLD = (255, 214, 80)
CREAM = (255, 248, 230)

# Every sound key the screens play or preload, and "soundEffect" of the mini-game intro.
SOUND_KEYS = [
    "soundEffectNormalSpinBtn", "soundEffectAutoSpinBtn", "soundEffectBetMaxBtn", "soundEffectCashOutBtn",
    "soundEffectBuyCoinsBtn", "soundEffectCollectBonusBtn", "soundEffectInviteBtn", "soundEffectInboxBtn",
    "soundEffectSendGiftBtn", "soundEffectNextPageBtn", "soundEffectUpgradeBtn", "soundEffectEnterRoom",
    "soundEffectReelSpining", "soundEffectReelSpiningDone", "soundEffectNormalWin", "soundEffectWinCoins",
    "soundEffectBigWin", "soundEffectScatter", "soundEffectTreasureChest", "soundEffectBonusPoolStart",
    "soundEffectBonusPoolStartBtn", "soundEffectOutOfCoins", "soundEffectPopup", "soundEffectSpecialBonusSpanning",
    "soundEffectSpecialBonusWin", "soundEffectMiniGameTap", "soundEffect", "soundEffectMiniGameIntro",
    "soundEffectMiniGameResult", "soundLevelUp", "soundLevelUpVoice",
]
# Button sounds that share one click.
SHARED_SOUND = {
    "soundEffectInviteBtn": "sounds/button.ogg",
    "soundEffectInboxBtn": "sounds/button.ogg",
    "soundEffectSendGiftBtn": "sounds/button.ogg",
    "soundEffectNextPageBtn": "sounds/button.ogg",
    "soundEffectBuyCoinsBtn": "sounds/button.ogg",
}
BGM_COUNT = 3  # "noOfBGM" of the configuration


def image(img, x, y, w=0, h=0, z=0, **extra):
    d = dict(img=img, posX=x, posY=y, imgWidth=w, imgHeight=h)
    if z:
        d["zOrder"] = z
    d.update(extra)
    return d


def button(stem, x, y, w, h, disabled=False, **extra):
    d = image(stem + ".png", x, y, w, h, selectedImg=stem + "_selected.png", **extra)
    if disabled:
        d["disabledImg"] = stem + "_disabled.png"
    return d


def label(fmt, x, y, size, w=0, h=0, color=(255, 255, 255), alignment="left", font=FONT, **extra):
    d = dict(format=fmt, posX=x, posY=y, fontSize=size, fontName=font, alignment=alignment,
             colorR=color[0], colorG=color[1], colorB=color[2])
    if w or h:
        d.update(width=w, height=h)
    d.update(extra)
    return d


def sheet_animation(img, frames, w, h, x=0, y=0, delay=0.1, loops=1, per_action=1.0, restore=True):
    return dict(img=img, posX=x, posY=y, imgWidth=w, imgHeight=h, isAnimate=True, isMultiFile=False,
                numberOfAnimation=frames, delayPerUnit=delay, delayPerAction=per_action, loops=loops,
                restoreOriginalFrame=restore)


def files_animation(pattern, frames, w, h, x=0, y=0, base=0, reverse=False, delay=0.1, loops=1, per_action=1.0):
    return dict(img=pattern, posX=x, posY=y, imgWidth=w, imgHeight=h, isAnimate=True, isMultiFile=True,
                isReverse=reverse, baseNumber=base, numberOfAnimation=frames, delayPerUnit=delay,
                delayPerAction=per_action, loops=loops, restoreOriginalFrame=True)


def sound(key):
    return dict(soundEffect=SHARED_SOUND.get(key, "sounds/%s.ogg" % key), repeat=False)


# Labels by role, all centred on their position. Titles and amounts are one line as tall as
# their text (the w and h written at the call say the room they have); texts wrap at their
# width.
def title(fmt, x, y, size, w=0, h=0, color=GOLD, **extra):
    return label(fmt, x, y, size, color=color, alignment="center", font=FONT_TITLE, **extra)


def amount(fmt, x, y, size, w=0, h=0, color=GOLD, **extra):
    return label(fmt, x, y, size, color=color, alignment="center", font=FONT_NUMBER, **extra)


def text(fmt, x, y, size, w=0, h=0, color=CREAM, **extra):
    return label(fmt, x, y, size, w, 0, color=color, alignment="center", font=FONT, **extra)


def layout():
    d = {
        "designResolution": dict(width=WIDTH, height=HEIGHT),
        "contentScaleFactor": 1.0,
        # Loading scene.
        "imgLoadingLayerBg": image("images/loading/loadingBg.png", 240, 160, 480, 320),
        "imgLoadingLayerLoadingBg": image("images/loading/loadingBarFrame.png", 240, 60, 300, 24),
        "imgLoadingLayerLoadingBar": image("images/loading/loadingBar.png", 240, 60, 292, 16),
        "textLoadingLabel": text("Loading...", 240, 86, 12),
        "loadingAnimation": files_animation("images/loading/loading%d.png", 8, 48, 48, 240, 160, loops=1),
        # Room header: the bar holds the wells the coins, level and experience sit on.
        "headerBg": image("images/header/headerBg.png", 240, 300, 480, 40),
        "btnCashOut": button("images/header/btnCashOut", 36, 302, 62, 30, disabled=True),
        "btnAchievement": button("images/header/btnAchievement", 418, 302, 30, 30, disabled=True),
        "btnSetting": button("images/header/btnSetting", 456, 302, 30, 30, disabled=True),
        "imgJackpot": button("images/header/imgJackpot", 240, 302, 104, 34, disabled=True),
        "imgJackpotAnimation": sheet_animation("images/header/jackpotGlow.png", 6, 104, 34, 240, 302, loops=1),
        "lblJackpot": amount("$%.2f", 240, 296, 16, 90, 18),
        "userCoinsLayer": image("", 140, 302),
        # The coin of the coins display opens the coin shop.
        "userCoins": button("images/header/userCoins", -52, 0, 24, 24, disabled=True),
        "userCoinsLabel": amount("%.0f", 4, 0, 16, 76, 18, color=CREAM),
        "userLevelLayer": image("", 330, 302),
        "imgExpBar": image("images/header/expBar.png", 361, 302, 60, 8),
        "lblUserLevel": amount("%d", 314, 301, 13, color=CREAM),
        # Room footer: adjusters at the left, the total-bet and win wells, bet max, then the
        # spin buttons in their recess.
        "footerInGameBg": image("images/footer/footerBg.png", 240, 22, 480, 44),
        "imgSpinBtnBg": image("images/footer/spinBtnBg.png", 421, 21, 116, 44),
        "imgSpinCounterBg": image("images/footer/spinCounterBg.png", 389, 21, 42, 38),
        "btnLines": button("images/footer/btnLines", 35, 21, 58, 38, disabled=True),
        "btnCoins": button("images/footer/btnCoins", 99, 21, 58, 38, disabled=True),
        "btnBetMax": button("images/footer/btnBetMax", 336, 21, 58, 36, disabled=True),
        "btnSpin": button("images/footer/btnSpin", 446, 21, 66, 40, disabled=True),
        "btnSpinAuto": button("images/footer/btnSpinAuto", 389, 21, 42, 38, disabled=True),
        "btnSpinAutoStop": button("images/footer/btnSpinAutoStop", 446, 21, 66, 40, disabled=True),
        "lblSpinCounter": amount("%d", 389, 17, 14, color=CREAM),
        "lblLastWin": amount("%.2f", 261, 18, 18, 80, 20),
        "lblBetLines": amount("%d", 35, 16, 15, color=CREAM),
        "lblBetCoins": amount("%.2f", 99, 16, 15, color=CREAM),
        "lblBetTotal": amount("%.2f", 174, 18, 17, 70, 20, color=CREAM),
        "imgSpinAutoAnimation": files_animation("images/footer/spinAuto%d.png", 4, 42, 38, 389, 21, reverse=True),
        # Free-spin badge of the room screen (placed by the screen under the header).
        "imgFreeSpinBadge": image("images/footer/freeSpinBadge.png", 0, 0, 64, 22),
        "lblFreeSpin": amount("%d", 12, 0, 14, color=CREAM),
        # System popups.
        "imgSystemPopupBg": image("images/popup/systemPopupBg.png", 240, 160, 320, 200),
        "btnSystemPopupOK": button("images/popup/btnOK", 240, 90, 96, 32),
        "btnSystemPopupYes": button("images/popup/btnYes", 240, 90, 96, 32),
        "btnSystemPopupClose": button("images/popup/btnClose", 386, 246, 28, 28),
        "textSystemPopupTitle": title("", 240, 232, 20, 280, 28),
        "textSystemPopupDescription": text("", 240, 160, 12, 270, 80),
        # System popup 0 (social-network connect): its own frame and close button, a light
        # turning behind it, the network's logo, and the badge the popup puts just above the
        # connect button.
        "imgSystemPopupBgForFB": image("images/popup/systemPopupBgForFB.png", 240, 160, 340, 220),
        "btnSystemPopupCloseForFB": button("images/popup/btnCloseForFB", 396, 256, 28, 28),
        "imgSystemPopupLightBg": image("images/popup/systemPopupLightBg.png", 240, 160, 300, 300),
        "imgSystemPopupLogoForFB": image("images/popup/systemPopupLogoForFB.png", 240, 215, 64, 64),
        "btnSystemPopupConnect": button("images/popup/btnConnect", 240, 80, 140, 36),
        "imgSystemPopupAdsLogoForFB": image("images/popup/systemPopupAdsLogoForFB.png", 240, 110, 120, 20),
        # System popup 9 (payment success), 7 (existing player) and the generic collect button.
        "imgSystemPopupBgForPaymentSuccess": image("images/popup/systemPopupBgForPaymentSuccess.png", 240, 160,
                                                   320, 200),
        "btnSystemPopupYes2": button("images/popup/btnYes2", 240, 90, 96, 32),
        "btnSystemPopupCollect": button("images/popup/btnCollect", 240, 90, 96, 32),
    }
    d.update(scene_overlays())
    d.update(room_offers())
    d.update(round_popups())
    d.update(gift_panels())
    d.update(bonus_wheel())
    d.update(achievement_list())
    d.update(settings_popup())
    d.update(more_games())
    d.update({
        # Win displays drawn with one picture per character ("%s": digit, Dot, Comma, x,
        # plus, minus).
        "numberBigWin": image("images/numbers/bigWin_%s.png", 240, 160, 24, 34),
        "numberWinCoins": image("images/numbers/winCoins_%s.png", 240, 120, 14, 20),
        "headerInGameBg": {
            "default": image("images/header/headerBg.png", 240, 300, 480, 40),
        },
    })
    d.update(lobby_layout.layout())
    for key in SOUND_KEYS:
        d[key] = sound(key)
    for n in range(1, BGM_COUNT + 1):
        d["bgm%d" % n] = dict(soundEffect="sounds/bgm%d.ogg" % n, repeat=True)
    return d


def bonus_wheel():
    """The lobby footer's timed bonus (placed by the footer; positions are relative to the
    button) and the bonus-wheel popup, the wheel centred a little below the title."""
    bw = "images/bonusWheel/"
    return {
        "lobbySpecialBonus": image("", 412, 22),
        "btnSpecialBonus": image(bw + "btnSpecialBonus.png", 0, 0, 120, 36),
        "textSpecialBonus": amount("--:--:--", 14, -1, 16, 80, 20, color=CREAM),
        "btnCollectBonus": button(bw + "btnCollectBonus", 0, 0, 120, 36),
        "btnCollectBonusAnimation": sheet_animation(bw + "collectGlow.png", 4, 120, 36, 0, 0, delay=0.15),
        "imgBonusWheelGlowAnimation": image(bw + "glow.png", 240, 150, 320, 320),
        "imgBonusWheelRayAnimation": image(bw + "rays.png", 240, 150, 360, 360),
        "imgBonusWheelCoinBackAnimation": image(bw + "coinsBack.png", 240, 60, 440, 90),
        "imgBonusWheelWheelAnimation": image(bw + "coinsWhole.png", 400, 60, 120, 70),
        "imgBonusWheelCoinWholeAnimation": image(bw + "coinsWhole.png", 80, 60, 120, 70),
        "imgBonusWheelCoinFrontAnimation": image(bw + "coinsFront.png", 240, 30, 440, 60),
        "imgBonusWheelTextAnimation": image(bw + "title.png", 240, 290, 240, 50),
        "imgBonusWheel1": image(bw + "wheel.png", 240, 150, 220, 220),
        "imgBonusWheelMask": image(bw + "mask.png", 240, 150, 220, 220),
        "imgBonusWheel2": image(bw + "pointer.png", 240, 262, 36, 40),
        "btnBonusWheelSpin": button(bw + "btnSpin", 240, 150, 64, 64),
        "imgBonusWheelPrize": image(bw + "prize.png", 240, 160, 220, 80),
    }


def settings_popup():
    st = "images/settings/"
    return {
        # The settings popup: switches and help buttons in the upper well, the account in
        # the lower one (connect, or the tick and the player's name), ids at the foot.
        "imgSettingPopupBg": image(st + "settingBg.png", 240, 160, 340, 260),
        "imgSettingTitle": image(st + "title.png", 240, 268, 180, 40),
        "btnSettingClose": button(st + "btnClose", 394, 274, 28, 28, disabled=True),
        "btnSettingMusicOn": button(st + "btnMusicOn", 168, 214, 130, 36),
        "btnSettingMusicOff": button(st + "btnMusicOff", 168, 214, 130, 36),
        "btnSettingSoundOn": button(st + "btnSoundOn", 312, 214, 130, 36),
        "btnSettingSoundOff": button(st + "btnSoundOff", 312, 214, 130, 36),
        "btnSettingSupport": button(st + "btnSupport", 168, 166, 130, 32),
        "btnSettingRateUs": button(st + "btnRateUs", 312, 166, 130, 32),
        "btnSettingConnect": button(st + "btnConnect", 168, 100, 130, 32),
        "btnSettingMoreGame": button(st + "btnMoreGame", 312, 100, 130, 32),
        "imgSettingTick": image(st + "tick.png", 115, 100, 22, 22),
        "textSettingConnectedLabel": label("", 186, 100, 12, 120, 18, color=CREAM),
        "textSettingsUserId": text("", 240, 62, 11, 300),
        "textSettingGameVersion": text("", 240, 48, 10, 300, color=(200, 190, 230)),
    }


def more_games():
    """The more-games popup (a list as wide as the screen, 220 high, from y = 38) and its
    rows, 53 high, whose descriptors are placed in row coordinates."""
    mg = "images/moreGames/"
    return {
        "imgMoreGamesPopupBg": image(mg + "bg.png", 240, 160, 480, 320),
        "imgMoreGamesPopupFrame": image(mg + "frame.png", 240, 148, 480, 228),
        "imgMoreGamesPopupTitle": image(mg + "title.png", 240, 289, 220, 40),
        "btnMoreGamesPopupClose": button(mg + "btnClose", 452, 292, 28, 28),
        "viewMoreGamesPopupGamesList": image("", 0, 38, 480, 220),
        "lblMoreGamesPopupNoItem": text("", 240, 150, 16, 300, 30),
        "btnMoreGamesRowBg": image(mg + "row.png", 240, 27, 464, 49),
        "imgMoreGamesRowIcon": image(mg + "icon.png", 39, 27, 44, 44),
        "lblMoreGamesRowTitle": label("", 222, 36, 15, 300, 20, color=GOLD, font=FONT_TITLE),
        "lblMoreGamesRowDescription": label("", 222, 16, 10, 300, 14, color=CREAM, font=FONT),
    }


def achievement_list():
    """The achievement list popup: rows 44 apart from y = 218, their parts placed relative
    to the row's centre line (x absolute, y offset), and one medal per group."""
    ac = "images/achievement/"
    d = {
        "imgAchievementListBg": image(ac + "listBg.png", 240, 160, 400, 280),
        "textAchievementListTitle": title("", 240, 268, 22, 300, 30),
        "textAchievementListPage": amount("", 240, 36, 14, 80, 18, color=CREAM),
        "btnAchievementListClose": button(ac + "btnClose", 426, 284, 28, 28),
        "btnAchievementListPrevious": button(ac + "btnPrevious", 180, 36, 44, 28, disabled=True),
        "btnAchievementListNext": button(ac + "btnNext", 300, 36, 44, 28, disabled=True),
        "imgAchievementRowBg": image(ac + "row.png", 240, 0, 350, 40),
        "imgAchievementRowDoneBg": image(ac + "rowDone.png", 240, 0, 350, 40),
        "imgAchievementIconPos": image("", 86, 0),
        # Labels stand at the centre of their box.
        "textAchievementName": label("", 188, 7, 13, 160, 16, color=GOLD, font=FONT_TITLE),
        "textAchievementDesc": label("", 188, -8, 9, 160, 14, color=CREAM, font=FONT),
        "textAchievementProgress": amount("", 316, 8, 13, 72, 16, color=CREAM),
        "imgAchievementBar": image(ac + "bar.png", 316, -7, 72, 8),
        "imgAchievementBarTrack": image(ac + "barTrack.png", 316, -7, 72, 8),
        "imgAchievementDone": image(ac + "done.png", 316, -7, 20, 20),
        "textAchievementReward": amount("%d", 384, 0, 15, 56, 18, color=GOLD),
    }
    for g in range(1, 31):
        d["imgAchievementIcon%02d" % g] = image(ac + "icon%02d.png" % g, 86, 0, 32, 32)
    return d


def scene_overlays():
    """The frame behind every scene, the loading indicator's text and the alert box."""
    return {
        "mainFrameBg": image("images/common/mainFrameBg.png", 240, 160, 480, 320),
        # Under the "loadingAnimation" spinner; the scene fills it in when it has something to say.
        "textLoadingAnimation": text("", 240, 118, 14, 300, 24),
        "alertPopupImgBg": image("images/popup/alertPopupBg.png", 240, 160, 300, 180),
        "alertPopupLabelTitle": title("", 240, 222, 18, 260, 28),
        "alertPopupLabelMsg": text("", 240, 165, 13, 260, 70),
        "alertPopupBtnOk": button("images/popup/btnAlertOK", 240, 100, 96, 32, disabled=True),
    }


def gift_panels():
    """The lobby's gift inbox, send-a-gift and invite panels and their rows. Rows are
    window width x 37 and their descriptors are placed in row coordinates."""
    ink = (52, 30, 92)
    g = "images/gifts/"
    return {
        "imgPopupGiftBg": image(g + "giftPanelBg.png", 240, 182, 480, 276),
        "imgPopupGiftReceiveTitle": image(g + "titleReceive.png", 240, 292, 220, 34),
        "imgPopupGiftSendTitle": image(g + "titleSend.png", 240, 292, 220, 34),
        "imgPopupInviteTitle": image(g + "titleInvite.png", 240, 292, 220, 34),
        "btnPopupGiftClose": button(g + "btnClose", 452, 292, 32, 32),
        "btnPopupGiftSendSlotFriend": button(g + "tabPlaying", 160, 250, 150, 28, disabled=True),
        "btnPopupGiftSendFacebookFriend": button(g + "tabAll", 320, 250, 150, 28, disabled=True),
        "txtPopupGiftSendFriendNotFound": text("No friends found", 240, 126, 14, 320, 24),
        "txtPopupInviteFriendNotFound": text("No friends found", 240, 142, 14, 320, 24),
        "imgSendGiftPopupSearchBar": image(g + "searchBar.png", 250, 214, 300, 26),
        "textSendGiftPopupSearchBar": label("", 250, 214, 13, 260, 22, color=ink),
        "imgSendGiftPopupSearchBarIcon": image(g + "searchIcon.png", 86, 214, 20, 20),
        "imgSearchBar": image(g + "searchBar.png", 250, 248, 300, 26),
        "textSearchBar": label("", 250, 248, 13, 260, 22, color=ink),
        "imgSearchBarIcon": image(g + "searchIcon.png", 86, 248, 20, 20),
        "imgPopupGiftRowBg": image(g + "rowBg.png", 240, 18, 472, 35),
        "imgPopupGiftRowIcon": image(g + "rowIcon.png", 56, 18, 24, 24),
        "imgPopupGiftProfilePic": image(g + "profilePlaceholder.png", 22, 18, 30, 30),
        "textPopupGiftReceive": label("", 219, 17, 11, 290, 28, color=CREAM),
        "textPopupGiftSend": label("", 204, 17, 12, 320, 16, color=CREAM),
        "btnPopupGiftAcceptSend": button(g + "btnAccept", 424, 18, 76, 28, disabled=True),
        "btnPopupGiftSend": button(g + "btnSend", 424, 18, 76, 28, disabled=True),
        "btnPopupInvite": button(g + "btnInvite", 424, 18, 76, 28, disabled=True),
        "popupSound": sound("soundEffectPopup"),
    }


def room_offers():
    """The room upgrade and unlock offers, and the room pictures they (and the room-unlocked
    system popup) show through the room's "imgKey"."""
    d = {
        "imgGameRoomUpgradeBg": image("images/popup/gameRoomUpgradeBg.png", 240, 160, 340, 240),
        "btnGameRoomUpgradeBuy": button("images/popup/btnGameRoomUpgradeBuy", 240, 70, 120, 36),
        "btnGameRoomUpgradeClose": button("images/popup/btnClose", 396, 266, 28, 28),
        # The three upgrade extras, each formatted with its integer.
        "textGameRoomUpgradeJackpot": amount("+%d", 140, 118, 14, 96, 22, color=GOLD),
        "textGameRoomUpgradeBonusPool": amount("+%d%%", 240, 118, 14, 96, 22),
        "textGameRoomUpgradeFreeSpin": amount("+%d", 340, 118, 14, 96, 22, color=GOLD),
        "imgGameRoomUnlockBg": image("images/popup/gameRoomUnlockBg.png", 240, 160, 340, 240),
        "btnGameRoomUnlockBuy": button("images/popup/btnGameRoomUnlockBuy", 240, 70, 120, 36),
        "btnGameRoomUnlockClose": button("images/popup/btnClose", 396, 266, 28, 28),
        # Filled with "textGameUnlockSubTitle" once the price is known.
        "textGameRoomUnlockSubTitle": text("", 240, 118, 13, 300, 40),
    }
    # Every room of the configuration ("gameRooms") names its picture with "imgKey".
    for room, _, _, _ in ROOMS:
        d["imgRoom%03d" % room] = image("images/rooms/room%03d.png" % room, 240, 185, 120, 80,
                                        disabledImg=lobby_layout.locked_room_picture(room))
    return d


def round_popups():
    """The room's popups that every room shares: jackpot, level-up, share, out of coins,
    first-entrance bonus and the bonus pool. The room's own effects are in its theme."""
    return {
        # Jackpot activated / running / won.
        "imgJackpotPopupBg": image("images/popup/jackpotPopupBg.png", 240, 160, 320, 220),
        "textJackpotActivateTitle": title("", 240, 235, 18, 280, 28, color=GOLD),
        "textJackpotAcriveTitle": text("", 240, 195, 14, 280, 24),
        "textJackpotActivateInstruction": text("", 240, 145, 12, 280, 50),
        "btnJackpotStart": button("images/popup/btnJackpotStart", 240, 70, 110, 34),
        "lblJackpotTimeLeft": amount("", 240, 155, 20, 200, 30, color=GOLD),
        "btnJackpotOk": button("images/popup/btnJackpotOk", 240, 70, 110, 34),
        # Used when the message table lacks "textJackpotEarn" / "textJackpotWinUpgrade".
        "textJackpotEarn": text("%.2f", 240, 190, 16, 280, 30, color=GOLD),
        "textJackpotWinUpgrade": text("%d", 240, 150, 12, 280, 40),
        "btnJackpotCollect": button("images/popup/btnJackpotCollect", 240, 70, 110, 34),
        # Level-up.
        "imgLevelUpPopupBg": image("images/popup/levelUpPopupBg.png", 240, 160, 320, 220),
        "lblLevelUpLevel": amount("%d", 240, 198, 26, color=CREAM),
        "textLevelUpEarn": text("You earned %.0f coins", 240, 150, 15, 280, 24),
        "textLevelUpMaxBet": text("Max bet %.0f", 240, 126, 13, 280, 22),
        # Share switch and collect of the level-up and share popups.
        "btnShareSwitch": button("images/popup/btnShareSwitch", 150, 70, 70, 30),
        "btnLevelUpCollect": button("images/popup/btnLevelUpCollect", 300, 70, 110, 34),
        # Share popup: a title picture per kind, the bonus-wheel amounts, the pool's caption.
        "imgSharePopupBg": image("images/popup/sharePopupBg.png", 240, 160, 320, 220),
        "imgShareBigWin": image("images/share/shareBigWin.png", 240, 245, 240, 50),
        "imgShareScatter": image("images/share/shareScatter.png", 240, 245, 240, 50),
        "imgShare5OfAKind": image("images/share/share5OfAKind.png", 240, 245, 240, 50),
        "imgShare4OfAKind": image("images/share/share4OfAKind.png", 240, 245, 240, 50),
        "imgBonusWheelShareTitle": image("images/share/shareBonusWheel.png", 240, 245, 240, 50),
        "imgBonusPoolWinPopup": image("images/share/shareBonusPool.png", 240, 245, 240, 50),
        "lblShareWin": amount("$%.2f", 335, 190, 14, 140, 22, color=GOLD),
        "lblShareFriendsBonus": amount("$%.2f", 335, 160, 14, 140, 22, color=GOLD),
        "lblShareTotal": amount("$%.2f", 335, 130, 16, 140, 24, color=GOLD),
        # What each bonus-wheel amount is, beside it.
        "textShareWheelWin": text("", 255, 190, 11, 90, 22),
        "textShareWheelFriendsBonus": text("", 255, 160, 11, 90, 22),
        "textShareWheelTotal": text("", 255, 130, 12, 90, 24, color=GOLD),
        "textWinBonusPoolResultCaption": text("", 300, 178, 13, 160, 40),
        # Out of coins.
        "imgOutOfCoinsPopupLightBg": image("images/popup/outOfCoinsLightBg.png", 240, 160, 300, 300),
        "imgOutOfCoinsPopupBg": image("images/popup/outOfCoinsPopupBg.png", 240, 160, 320, 220),
        "imgOutOfCoinsPopupTitle": image("images/popup/outOfCoinsTitle.png", 240, 245, 200, 40),
        "imgOutOfCoinsPopupIcon": image("images/popup/outOfCoinsIcon.png", 160, 160, 64, 64),
        "textOutOfCoinsDesc": text("", 290, 160, 13, 180, 80),
        "btnOutOfCoinsPopupClose": button("images/popup/btnClose", 386, 256, 28, 28),
        "btnOutOfCoinsPopupBuyNow": button("images/popup/btnBuyNow", 240, 70, 120, 34),
        # First-entrance bonus (on the system popup frame, with its OK button).
        "textFirstEnterRoomBonusTitle": title("", 240, 232, 20, 280, 28),
        "textFiestEnterRoomBunusDescription": text("", 240, 188, 13, 280, 40),
        "lblFirstEnterRoomBonusAmount": amount("+%d", 240, 146, 32, 220, 36, color=GOLD),
        # Bonus pool started.
        "imgBonusPoolpopupBg": image("images/popup/bonusPoolPopupBg.png", 240, 160, 420, 280),
        "textBonusPoolpopupIntroTitle": title("", 240, 268, 20, 300, 28, color=GOLD),
        "textBonusPoolpopupInstruction": text("", 240, 140, 12, 340, 40),
        "textBonusPoolpopupTimeLimit": text("", 200, 110, 12, 120, 20),
        "textBonusPoolpopupTimeLimitValue": amount("", 300, 110, 16, 120, 22, color=GOLD),
        "btnBonusPoolpopupStart": button("images/popup/btnBonusPoolStart", 240, 60, 110, 34),
        # One frame for each of the five pool symbols; the popup places them in a row.
        "imgBonusPoolpopupItemFrame": image("images/popup/bonusPoolItemFrame.png", 0, 0, 60, 46),
        # Bonus pool completed: five boxes, each a frame button with its box picture, placed
        # by the popup in two rows; the prize label goes just above the tapped box.
        "textBonusPoolCompletedTitle": title("", 240, 268, 20, 300, 28, color=GOLD),
        "textBonusPoolCompletedInstruction": text("", 240, 232, 13, 340, 22),
        "btnBonusPoolpopupTreasureFrame": button("images/popup/btnBonusPoolTreasureFrame", 0, 0, 72, 72),
        "imgBonusPoolpopupTreasureBox": image("images/popup/bonusPoolTreasureBox.png", 0, 0, 56, 48),
        "textBonusChestResult": amount("%.2f", 0, 0, 16, 120, 24, color=GOLD),
    }


# Room 1 symbols: one sheet per symbol, its cells in a row (cell 0 at rest, then the win
# animation); a reel cell is 83 x 63, a symbol 80 x 60.
SYMBOL_W, SYMBOL_H = 80, 60
SYMBOL_FRAMES = 6


def symbol_entry(s):
    sheet = "rm001/images/symbols/%02d_%s.png" % (s["key"], s["name"])
    return dict(key=s["key"], img=sheet, animatedImg=sheet, isAnimate=True, isMultiFile=False,
                numberOfAnimation=SYMBOL_FRAMES, imgWidth=SYMBOL_W, imgHeight=SYMBOL_H, imgHWidth=SYMBOL_W,
                delayPerUnit=0.1, delayPerAction=1.0, loops=1, restoreOriginalFrame=True)


# The slot panel; its reel window is centred 10 points above it (the reel frame and the
# collected-symbol flight place the reels from this position).
PANEL_X, PANEL_Y = 262, 138
# Where line images sit: the centre of the reel window.
LINE_X, LINE_Y = PANEL_X, PANEL_Y + 10


def theme():
    d = {
        "designResolution": dict(width=WIDTH, height=HEIGHT),
        "contentScaleFactor": 1.0,
        "numberOfSymbols": len(SYMBOLS),
        "inGameBg": image("rm001/images/inGameBg.png", 240, 160, 480, 320),
        "imgSlotPanel": image("rm001/images/slotPanel.png", PANEL_X, PANEL_Y, 430, 224),
        # Formatted with the room level, 0 to 5.
        "imgStar": image("rm001/images/stars%d.png", 110, 268, 96, 18),
        "btnUpgrade": button("rm001/images/btnUpgrade", 110, 268, 96, 22, disabled=True),
        "imgGreenBar": image("rm001/images/greenBar.png", 110, 256, 92, 6),
        # Formatted with the line id, 1 to 30.
        "line": image("rm001/images/lines/line%d.png", LINE_X, LINE_Y, 430, 195),
        "lineArray": {
            "line%d" % n: dict(img="rm001/images/lines/line%d.png" % n, posX=LINE_X, posY=LINE_Y)
            for n in range(1, 31)
        },
        "symbolsArray": [symbol_entry(s) for s in SYMBOLS],
        "imgWinFrameAnimation": sheet_animation("rm001/images/winFrame.png", 8, 83, 63, loops=2),
        "imgBigWinAnimation": files_animation("rm001/images/bigWin/bigWin%02d.png", 5, 200, 90, 240, 180,
                                              reverse=True, delay=0.08),
        "soundEffectEnterRoom": dict(soundEffect="rm001/sounds/enterRoom.ogg", repeat=False),
        # Bonus-pool column at the left of the reels: five slots 34 apart from y = 80 (lit:
        # normal picture, empty: disabled picture) and the time left in the well on top.
        "imgBonusPanel": image("rm001/images/bonusPool/panel.png", 27, 155, 44, 200),
        "imgBonusBg": image("rm001/images/bonusPool/slot.png", 0, 0, 40, 31,
                            disabledImg="rm001/images/bonusPool/slot_disabled.png"),
        "lblBonusCountDown": amount("%d:%02d:%02d", 27, 241, 11, 40, 16, color=CREAM),
    }
    d.update(room_effects())
    d.update(mini_games())
    return d


# What a later room draws itself (content/art/pictures/_room_theme.py); its theme names
# room 1's pictures for the rest (the specials, lines, stars, bars, bonus-pool column, coin
# bursts, the mini-game pieces), which ship with the game.
ROOM_OWN_PICTURES = (["inGameBg.png", "slotPanel.png", "winFrame.png", "bigWin/"] +
                     ["symbols/%02d_" % k for k in range(11, 20)] +
                     ["effects/%s.png" % stem for stem in ("bigWinText", "bonusGameTextBg", "bonusGameText",
                                                           "jackpotText", "jackpotWinText", "scatterTextBg",
                                                           "scatterText", "kindTextBg", "kindText")])


def room_theme(room):
    """Room 2 to 8: room 1's layout with the room's own pictures and fanfare."""
    own = "rm%03d/" % room

    def rename(v):
        if isinstance(v, dict):
            return {k: rename(x) for k, x in v.items()}
        if isinstance(v, list):
            return [rename(x) for x in v]
        if isinstance(v, str) and v.startswith("rm001/"):
            rest = v[len("rm001/"):]
            if rest == "sounds/enterRoom.ogg" or any(rest.startswith("images/" + p) for p in ROOM_OWN_PICTURES):
                return own + rest
        return v
    return lambda: rename(theme())


def mini_games():
    """Room 1's pick mini-games: the scene, the intro and result popups, and the pieces of
    the three types (type 1 chests, types 2 and 3 cards); room 1 plays type 1."""
    mg = "rm001/images/minigame/"
    row = [64, 152, 240, 328, 416]
    d = {
        "minigameBg": image(mg + "bg.png", 240, 160, 480, 320),
        "minigameBonusLabel": amount("%d", 382, 292, 20, 100, 24, color=CREAM),
        "minigameSettingBtn": button("images/header/btnSetting", 456, 292, 30, 30),
        # Intro popup.
        "minigameIntroBg": image(mg + "introBg.png", 240, 160, 320, 220),
        "minigameIntroAnimation": sheet_animation(mg + "intro.png", 4, 120, 70, 240, 182, loops=1),
        "textMiniGameIntroTitle": title("", 240, 242, 22, 280, 30),
        "textMiniGameIntroBody": text("", 240, 126, 12, 270, 36),
        "minigameBtnStart": button(mg + "btnStart", 240, 84, 120, 34),
        # Result popup: the captions and amounts in two columns.
        "minigameResultBg": image(mg + "resultBg.png", 240, 160, 320, 220),
        "textMiniGameResultTitle": title("", 240, 242, 22, 280, 30),
        "minigameBtnBacktoGame": button(mg + "btnBack", 186, 84, 120, 34),
        "minigameBtnShare": button(mg + "btnShare", 318, 84, 96, 34),
    }
    for i, (key, y) in enumerate((("Points", 205), ("CoinsPerLine", 180), ("Friends", 155), ("Total", 126))):
        d["textMiniGameResult%sCaption" % key] = label("", 170, y, 13, 140, 20, color=CREAM, font=FONT)
        size = 22 if key == "Total" else 17
        d["minigameResult%sLabel" % ("Coins" if key == "CoinsPerLine" else key)] = label(
            "", 318, y, size, 120, 24, color=GOLD if key == "Total" else CREAM, alignment="right", font=FONT_NUMBER)
    # Type 1: five chests in a row; each round's banner, the pick banner, a chest opening
    # per result level with its points below it.
    for n, x in enumerate(row, start=1):
        d["minigameSelectPos%d" % n] = image("", x, 150)
        d["minigameStartAnimationPos%d" % n] = image("", x, 150)
        d["minigameRound%dImage" % n] = image(mg + "round%d.png" % n, 240, 258, 160, 36)
        d["minigameResult%dAnimation" % n] = sheet_animation(mg + "result%d.png" % n, 4, 76, 76, x, 150, delay=0.08)
    d["minigameSelectImage"] = button(mg + "chest", 240, 150, 76, 76)
    d["minigameStartAnimation"] = sheet_animation(mg + "chestArrival.png", 4, 76, 76, 240, 150, delay=0.06)
    d["minigamePick"] = image(mg + "pick.png", 240, 64, 220, 30)
    for n in range(1, 7):
        d["minigameResult%dNumber" % n] = image(mg + "number%d.png" % n, 240, 150, 80, 110)
        # Type 3 shows the points of the round's result at the show position.
        d["minigameResult%d" % n] = image(mg + "points%d.png" % n, 240, 226, 120, 34)
    # Type 2: up to eight cards in two rows of four.
    for n in range(1, 9):
        d["minigameItem%dPos" % n] = image("", 105 + 90 * ((n - 1) % 4), 196 - 100 * ((n - 1) // 4))
        d["minigameSelectItem%d" % n] = button(mg + "card%d" % n, 240, 160, 64, 84)
        d["minigameItem%d" % n] = image(mg + "cardFace%d.png" % n, 240, 160, 64, 84)
    d["minigameLoseItem"] = image(mg + "loseCard.png", 240, 160, 64, 84)
    d["minigamePositiveAnimation"] = sheet_animation(mg + "positive.png", 4, 84, 84, 240, 160, delay=0.08)
    d["minigameNegativeAnimation"] = sheet_animation(mg + "negative.png", 4, 84, 84, 240, 160, delay=0.08)
    # Type 3: the round's cards ("minigameItem%d" with the round number), the four looks of
    # a result and two pillars.
    for n, x in enumerate(row, start=1):
        d["minigameSelect%dPos" % n] = image("", x, 140)
    d["minigameWaitingAnimation"] = image(mg + "waiting.png", 240, 64, 200, 30)
    d["minigameResultShowPos"] = image("", 240, 226)
    d["minigameResultAnimation"] = sheet_animation(mg + "resultShow.png", 4, 160, 60, 240, 226, delay=0.08)
    d["minigameBestChoiceAnimation"] = sheet_animation(mg + "bestChoice.png", 4, 76, 76, 240, 140, delay=0.08)
    for key, stem in (("Best", "bestItem"), ("Result", "resultItem"), ("Bad", "badItem"), ("Dim", "dimItem")):
        d["minigame%sItem" % key] = image(mg + stem + ".png", 240, 140, 64, 84)
    d["minigameAdditionImage1"] = image(mg + "pillarLeft.png", 28, 150, 40, 200)
    d["minigameAdditionImage2"] = image(mg + "pillarRight.png", 452, 150, 40, 200)
    return d


# Announcement layers of the room's special outcomes, sprite sheets of four frames:
# (descriptor, sheet, frame width, frame height, y). Backgrounds sit in the middle, texts
# a little higher, numbers and "start" lower.
EFFECT_LAYERS = [
    ("imgBigWinLayer3CoinsAnimation", "bigWinCoins", 300, 200, 160),
    ("imgBigWinLayer4TextAnimation", "bigWinText", 260, 80, 175),
    ("imgBonusGameLayer3TextBgAnimation", "bonusGameTextBg", 300, 96, 170),
    ("imgBonusGameLayer4BonusGameAnimation", "bonusGameText", 240, 64, 178),
    ("imgBonusGameLayer5StartAnimation", "bonusGameStart", 120, 40, 112),
    ("imgJackpotStartLayer3CoinsAnimation", "jackpotCoins", 300, 200, 160),
    ("imgJackpotStartLayer4JackpotAnimation", "jackpotText", 260, 80, 175),
    ("imgJackpotWinLayer3CoinsAnimation", "jackpotWinCoins", 300, 200, 160),
    ("imgJackpotWinLayer5WinAnimation", "jackpotWinText", 180, 54, 128),
    ("imgScatterLayer3TextBgAnimation", "scatterTextBg", 300, 96, 170),
    ("imgScatterLayer4Animation", "scatterText", 240, 64, 178),
    ("imgFiveOfKindLayer3TextBgAnimation", "kindTextBg", 300, 96, 170),
    ("imgFiveOfKindLayer4Animation", "kindText", 240, 64, 178),
    ("imgFiveOfKindLayer5FiveAnimation", "kindFive", 90, 90, 106),
    ("imgFourOfKindLayer5FourAnimation", "kindFour", 90, 90, 106),
]
EFFECT_FRAMES = 4


def room_effects():
    """Rays, light, the announcement layers, the treasure chest and the jackpot amount."""
    d = {
        # Still pictures: the popup turns the rays and fades the light in.
        "imgRayAnimation": image("rm001/images/effects/rays.png", 240, 160, 400, 400),
        "imgLightAnimation": image("rm001/images/effects/light.png", 240, 160, 300, 200),
        "imgTreasureChestAnimation": sheet_animation("rm001/images/effects/treasureChest.png", 4, 120, 100, 240, 160),
        # The chest's prize; the popup moves it up to (240, 210).
        "textTreasureChestResult": amount("+%.2f", 240, 170, 26, 200, 30, color=GOLD),
    }
    for key, stem, w, h, y in EFFECT_LAYERS:
        d[key] = sheet_animation("rm001/images/effects/%s.png" % stem, EFFECT_FRAMES, w, h, 240, y)
    return d


MESSAGES = {
    # System popups (title and description by id; 0 and 5 take theirs elsewhere).
    "textSystemPopupTitle1": "Download Required",
    "textSystemPopupDescription1": "This room needs a download of %.1f MB. Download it now?",
    "textSystemPopupTitle2": "No Wi-Fi",
    "textSystemPopupDescription2": "You are not on Wi-Fi. Download %.1f MB anyway?",
    "textSystemPopupTitle3": "Download",
    "textSystemPopupDescription3": "The room will be ready in a moment.",
    "textSystemPopupTitle4": "No Connection",
    "textSystemPopupDescription4": "Please check your Internet connection and try again.",
    "textSystemPopupTitle6": "Reward",
    "textSystemPopupDescription6": "You received %d coins!",
    "textSystemPopupTitle7": "Welcome Back",
    "textSystemPopupDescription7": "Have you played on another device? Connect to restore your progress.",
    "textSystemPopupTitle8": "Notice",
    "textSystemPopupDescription8": "Something went wrong. Please try again later.",
    "textSystemPopupTitle9": "Thank You",
    "textSystemPopupDescription9": "Your purchase was successful.",
    # Shown when the profile cannot be saved (a full disk, a damaged queue file).
    "msgProgressNotSaved": "Your progress cannot be saved right now. Free some space on the device.",
    # Room header.
    "textNoJackpotTitle": "Jackpot",
    "textNoJackpotBody": "Five jackpot symbols on a bet line trigger this room's jackpot.",
    # Room popups.
    "textFirstEnterRoomBonusTitle": "Welcome!",
    "textFiestEnterRoomBunusDescription": "Here is a bonus for your first visit to this room.",
    "textOutOfCoinsDesc": "You are out of coins. Get more to keep spinning!",
    "textBonusPoolpopupIntroTitle": "Bonus Pool",
    "textBonusPoolpopupInstruction": "Collect all five bonus symbols to open the treasure chest.",
    "textBonusPoolpopupTimeLimit": "Time limit",
    "textShareWheelWin": "Wheel",
    "textShareWheelFriendsBonus": "Friends bonus",
    "textShareWheelTotal": "Total",
    "textBonusPoolCompletedTitle": "Bonus Pool Complete!",
    "textBonusPoolCompletedInstruction": "Pick a treasure box to claim your prize.",
    "textJackpotActivateTitle": "Jackpot Activated!",
    "textJackpotAcriveTitle": "The jackpot is running",
    "textJackpotActivateInstruction": "Land five jackpot symbols on a bet line to win it.",
    "textJackpotEarn": "You won the jackpot: %.2f coins!",
    "textJackpotWinUpgrade": "Upgrade the room to add %.0f coins to the next jackpot.",
    "textUnlockRoomTitle": "Room Unlocked",
    "textUnlockRoomDescription": "A new room is open for you.",
    "textGameUnlockSubTitle": "Reach level %d or unlock it now for %s",
    "textAchievementTitle": "Achievement",
    "textAchievementDescription": "You earned %d coins for \"%s\"!",
    "textAchievementListTitle": "Achievements",
    # The lobby's offer of another game of ours.
    "textXSellPopupTitle": "Try our new game!",
    # Sharing.
    "textShareLevelUpTitle": "%s reached level %d!",
    "textShareLevelUpCaption": "Levelling up in Lumora",
    "textShareLevelUpBody": "%s is now level %d. Come and play!",
    "textMinigameTitle": "%s played %s",
    "textMinigameCaption": "A bonus game in Lumora",
    "textMinigameBody": "%s played %s and won %.0f coins!",
    "textBigWinShareTitle": "%s hit a big win!",
    "textBigWinShareCaption": "A big win in Lumora",
    "textBigWinShareBody": "%s just won big in Lumora. Come and spin with me!",
    "textWinScatterShareTitle": "%s won free spins!",
    "textWinScatterShareCaption": "Scatter symbols in Lumora",
    "textWinScatterShareBody": "Scatter symbols gave %s free spins in Lumora!",
    "textWin5OfAKindTitle": "%s hit five of a kind!",
    "textWin5OfAKindCaption": "Five in a row in Lumora",
    "textWin5OfAKindBody": "%s lined up five of a kind in Lumora!",
    "textWin4OfAKindTitle": "%s hit four of a kind!",
    "textWin4OfAKindCaption": "Four in a row in Lumora",
    "textWin4OfAKindBody": "%s lined up four of a kind in Lumora!",
    "textWinBonusWheelTitle": "%s spun the bonus wheel!",
    "textWinBonusWheelCaption": "The bonus wheel in Lumora",
    "textWinBonusWheelBody": "The bonus wheel paid %s %.2f coins!",
    "textWinBonusPoolTitle": "%s opened the treasure chest!",
    "textWinBonusPoolCaption": "The bonus pool in Lumora",
    "textWinBonusPoolBody": "The treasure chest gave %s %.2f coins!",
    "textWinBonusPoolResultCaption": "The treasure chest gave you",
    # Gifts and invitations (name, amount, line break).
    "textPopupGiftReceive": "%s sent you %d coins!%sTap to collect.",
    # Formatted with the name, 1234 and a line break like the received row; shows the name.
    "textPopupGiftSend": "Send free coins to %s",
    "textSearchBar": "Search friends",
    "textSendGiftTitle": "A gift for you",
    "textSendGiftBody": "I sent you free coins in Lumora!",
    "textInviteTitle": "%s invites you",
    "textInviteMessage": "%s invites you to play Lumora!",
    "textToReceiveMoreGiftTitle": "No Gifts Yet",
    "textToReceiveMoreGiftDescription": "Invite friends to receive more gifts.",
    "textClaimGiftTitle": "Gift Collected",
    "textClaimGiftCaption": "You collected %d coins.",
}

ROOM1_MESSAGES = {
    "textRoomTitle": "Lucky Sevens",
    "textMiniGameIntroTitle": "Pick a Treasure",
    "textMiniGameIntroBody": "Pick the boxes to reveal your prize.",
    "textMiniGameResult": "You won %d coins!",
    "textMiniGameResultTitle": "Treasure Found!",
    "textMiniGameResultPointsCaption": "Points",
    "textMiniGameResultCoinsPerLineCaption": "Coins per line",
    "textMiniGameResultFriendsCaption": "Friends bonus",
    "textMiniGameResultTotalCaption": "Total",
    "textTreasureChestResult": "+%.0f",
}

# The texts of the other rooms: their name and their mini-game's type (1 chests, 2 cards
# to turn, 3 rounds of cards; make_default_config.py gives each room its type).
MINI_GAME_TEXTS = {
    1: ("Pick a Treasure", "Pick the boxes to reveal your prize.", "Treasure Found!"),
    2: ("Turn the Cards", "Turn cards until a losing one shows.", "Cards Turned!"),
    3: ("Beat the Rounds", "Pick a card in every round; the best one goes on.", "Rounds Won!"),
}


def room_messages(room):
    from make_default_config import ROOM_MINI_GAME_TYPES, ROOM_NAMES
    intro, body, result = MINI_GAME_TEXTS[ROOM_MINI_GAME_TYPES[room]]
    d = dict(ROOM1_MESSAGES)
    d.update(textRoomTitle=ROOM_NAMES[room], textMiniGameIntroTitle=intro, textMiniGameIntroBody=body,
             textMiniGameResultTitle=result)
    return lambda: d


OUTPUTS = {
    "content/data/layout.plist": layout,
    "content/data/message.plist": lambda: MESSAGES,
    "content/rm001/data/theme.plist": theme,
    "content/rm001/data/message.plist": lambda: ROOM1_MESSAGES,
}
for _room, _, _, _ in ROOMS[1:]:
    OUTPUTS["content/rm%03d/data/theme.plist" % _room] = room_theme(_room)
    OUTPUTS["content/rm%03d/data/message.plist" % _room] = room_messages(_room)


def render(make):
    data = plistlib.dumps(make(), fmt=plistlib.FMT_XML, sort_keys=True)
    # No DOCTYPE: readers need no external DTD, and none is fetched.
    return b"\n".join(l for l in data.split(b"\n") if not l.startswith(b"<!DOCTYPE"))


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, make in OUTPUTS.items():
        data = render(make)
        path = os.path.join(ROOT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", rel)
    if stale:
        print("out of date (run tools/content/make_theme_data.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
