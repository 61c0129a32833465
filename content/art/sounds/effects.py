"""Sound effects of the shared screens and room 1. Every effect is built from the kit's
instruments in the game's key (C major, bright and metallic: bells, coins, plucks), then
normalised: its loudest 100 ms at -14 dBFS RMS (buttons -18, they are heard most often),
peaks under -1 dBFS."""

import numpy as np

from kit import synth as S
from kit.registry import Sound

N = S.note
BUTTON_DB, EFFECT_DB = -18.0, -14.0


def chord(names, dur, voice=S.bell, gain=0.3, spread=0.0):
    out = S.Track(dur + spread * len(names) + 0.1)
    for i, n in enumerate(names):
        out.add(spread * i, voice(N(n), dur), gain)
    return out.data


def arpeggio(names, step, dur, voice=S.bell, gain=0.35):
    t = S.Track(step * len(names) + dur)
    for i, n in enumerate(names):
        t.add(step * i, voice(N(n), dur), gain)
    return t.data


def finish(x, loudest=EFFECT_DB, room=0.6, wet=0.18):
    x = S.reverb(x, room, wet) if room else x
    return S.fade_edges(S.normalise(x, loudest))


def coin(seed=1, pitch=1.0):
    """One coin: two bright inharmonic pings and a tick."""
    t = S.Track(0.35)
    t.add(0, S.bell(2637 * pitch, 0.3, bright=1.4), 0.5)
    t.add(0.012, S.bell(3520 * pitch, 0.22, bright=1.2), 0.35)
    t.add(0, S.click(0.02, seed, 5000), 0.3)
    return t.data


def button():
    x = S.click(0.04, 3, 1800) * 0.8 + 0.4 * S.sine(1200, 0.04) * np.exp(-S.seconds(0.04) / 0.01)
    return finish(x, BUTTON_DB, room=0.2, wet=0.1)


def spin_button():
    t = S.Track(0.45)
    t.add(0, S.click(0.05, 4, 900), 0.8)
    t.add(0.03, S.sweep(300, 1200, 0.3) * np.exp(-S.seconds(0.3) / 0.15), 0.35)
    return finish(t.data, BUTTON_DB, room=0.3)


def auto_button():
    t = S.Track(0.3)
    for i, f in enumerate((880, 1320)):
        t.add(0.09 * i, S.sine(f, 0.08) * np.exp(-S.seconds(0.08) / 0.03), 0.6)
    t.add(0, S.click(0.03, 5), 0.3)
    return finish(t.data, BUTTON_DB, room=0.3)


def bet_button():
    t = S.Track(0.4)
    t.add(0, coin(2, 0.8), 0.7)
    t.add(0.06, coin(3, 1.0), 0.5)
    return finish(t.data, BUTTON_DB, room=0.3)


def cash_out():
    return finish(arpeggio(["G5", "E5", "C5"], 0.08, 0.4), BUTTON_DB + 2)


def collect_bonus():
    return finish(arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.05, 0.5, gain=0.3))


def upgrade():
    t = S.Track(1.0)
    t.add(0, S.sweep(220, 880, 0.5, shape=None) * S.envelope(S.count(0.5), 0.01, 0.3, 0.6, 0.1), 0.3)
    t.add(0.4, chord(["C5", "E5", "G5", "C6"], 0.5), 0.8)
    return finish(t.data)


def enter_room():
    """A short marquee fanfare: a rising arpeggio into a bright chord."""
    t = S.Track(1.6)
    t.add(0, arpeggio(["G4", "C5", "E5", "G5"], 0.07, 0.35, voice=lambda f, d: S.fm(f, d, 1.0, 1.5, 0.4) *
                      S.envelope(S.count(d), 0.005, 0.2, 0.3, 0.1)), 0.4)
    t.add(0.3, chord(["C5", "E5", "G5", "C6"], 1.0), 0.7)
    return finish(t.data, room=1.0, wet=0.25)


def reel_spin():
    """The reels running until the first one stops (2.4 s): a ratchet whose clicks speed
    up, over a soft mechanical hum."""
    dur = 2.5
    t = S.Track(dur)
    at, gap = 0.0, 0.07
    while at < dur - 0.05:
        t.add(at, S.click(0.025, int(at * 1000) + 1, 1400), 0.5)
        at += gap
        gap = max(0.035, gap * 0.96)
    hum = S.lowpass(S.noise(dur, 9), 400) * 1.5 + 0.15 * S.saw(55, dur, 6)
    t.add(0, hum * S.envelope(len(hum), 0.15, 0.3, 0.8, 0.3), 0.5)
    return finish(t.data, EFFECT_DB - 4, room=0.2, wet=0.1)


def reel_stop():
    t = S.Track(0.3)
    t.add(0, S.kick(0.25), 0.8)
    t.add(0, S.click(0.04, 8, 700), 0.5)
    return finish(t.data, EFFECT_DB - 2, room=0.2, wet=0.1)


def normal_win():
    return finish(arpeggio(["C6", "E6", "G6", "C7"], 0.06, 0.45, gain=0.3))


def win_coins():
    """Coins counted into the purse: a run of coin pings, speeding up."""
    t = S.Track(1.4)
    at, gap = 0.0, 0.11
    for k in range(14):
        t.add(at, coin(10 + k, 0.9 + 0.02 * (k % 5)), 0.6)
        at += gap
        gap = max(0.06, gap * 0.93)
    return finish(t.data)


def big_win():
    """Fanfare: brass-like chords rising C - F - G - C, a cascade of coins on top."""
    t = S.Track(3.2)
    brass = lambda f, d: S.saw(f, d, 10) * S.envelope(S.count(d), 0.03, 0.3, 0.7, 0.15)  # noqa: E731
    for at, names, dur in ((0.0, ["C4", "E4", "G4"], 0.3), (0.32, ["F4", "A4", "C5"], 0.3),
                           (0.64, ["G4", "B4", "D5"], 0.3), (0.96, ["C5", "E5", "G5", "C6"], 1.4)):
        for n in names:
            t.add(at, S.lowpass(brass(N(n), dur), 2500), 0.18)
    for k in range(18):
        t.add(1.0 + 0.09 * k, coin(30 + k, 1.0 + 0.05 * (k % 4)), 0.35)
    return finish(t.data, room=1.2, wet=0.22)


def scatter():
    """A magical shimmer: a high glissando of bells over a swelling pad."""
    t = S.Track(1.8)
    names = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for i, n in enumerate(names):
        t.add(0.06 * i, S.bell(N(n), 0.6), 0.25)
    pad = S.additive(N("C4"), 1.6, [(1, 0.5), (1.5, 0.3), (2, 0.3), (3, 0.15)])
    t.add(0, pad * S.envelope(len(pad), 0.6, 0.5, 0.8, 0.6), 0.3)
    return finish(t.data, room=1.2, wet=0.3)


def treasure_chest():
    t = S.Track(1.6)
    creak = S.sweep(180, 120, 0.35, shape=None) * S.envelope(S.count(0.35), 0.02, 0.2, 0.7, 0.1)
    t.add(0, S.lowpass(creak, 1200), 0.5)
    t.add(0.35, chord(["C5", "G5", "C6", "E6"], 0.8, spread=0.03), 0.6)
    for k in range(6):
        t.add(0.4 + 0.08 * k, coin(50 + k), 0.3)
    return finish(t.data, room=1.0)


def bonus_pool_start():
    """A harp glissando up two octaves."""
    names = ["C4", "D4", "E4", "G4", "A4", "C5", "D5", "E5", "G5", "A5", "C6"]
    return finish(arpeggio(names, 0.045, 0.7, voice=lambda f, d: S.pluck(f, d, int(f)), gain=0.45), room=1.0,
                  wet=0.25)


def confirm():
    return finish(arpeggio(["G5", "C6"], 0.07, 0.3), BUTTON_DB + 1)


def out_of_coins():
    """Two falling notes, a little sad, muted."""
    t = S.Track(1.3)
    for at, f0, f1 in ((0.0, N("E4"), N("D#4")), (0.35, N("D4"), N("C#4")), (0.7, N("C#4"), N("C4"))):
        x = S.sweep(f0, f1, 0.45, shape=None) * S.envelope(S.count(0.45), 0.02, 0.3, 0.6, 0.15)
        t.add(at, S.lowpass(x, 1500), 0.5)
    return finish(t.data)


def popup():
    t = S.Track(0.35)
    t.add(0, S.sweep(400, 1400, 0.12) * np.exp(-S.seconds(0.12) / 0.06), 0.4)
    t.add(0.05, S.bell(N("E6"), 0.25), 0.25)
    return finish(t.data, BUTTON_DB)


def wheel_spinning():
    """The bonus wheel's pegs ticking past the pointer, slowing down."""
    t = S.Track(3.2)
    at, gap = 0.0, 0.05
    while at < 3.0:
        t.add(at, S.click(0.03, int(at * 997) + 2, 2600), 0.6)
        at += gap
        gap *= 1.035
    return finish(t.data, EFFECT_DB - 2, room=0.3, wet=0.12)


def special_win():
    t = S.Track(1.6)
    t.add(0, arpeggio(["C5", "E5", "G5"], 0.1, 0.3), 0.6)
    t.add(0.3, chord(["C5", "E5", "G5", "C6"], 1.0), 0.6)
    return finish(t.data, room=1.0)


def mini_tap():
    return finish(S.pluck(N("G5"), 0.35, 21) * 0.8, BUTTON_DB, room=0.3)


def mini_intro():
    t = S.Track(1.6)
    at = 0.0
    while at < 0.8:
        t.add(at, S.snare(0.12, int(at * 1000) + 3), 0.35 + 0.4 * at)
        at += 0.045
    t.add(0.85, chord(["C5", "E5", "G5"], 0.7), 0.7)
    return finish(t.data)


def mini_result():
    return finish(arpeggio(["C5", "E5", "G5", "E5", "C6"], 0.09, 0.5))


def level_up():
    t = S.Track(2.0)
    t.add(0, arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.07, 0.5, gain=0.3), 1.0)
    t.add(0.45, chord(["C5", "G5", "C6", "E6"], 1.2), 0.6)
    return finish(t.data, room=1.2, wet=0.25)


def level_up_voice():
    """A small choir singing "ah" on a rising fifth: formants of the vowel on a buzz."""
    t = S.Track(1.6)
    for at, root in ((0.0, N("C4")), (0.35, N("G4"))):
        dur = 1.2 - at
        voice = np.zeros(S.count(dur))
        for detune in (0.997, 1.0, 1.004):
            voice += S.saw(root * detune, dur, 30)
        vowel = np.zeros_like(voice)
        for formant, width in ((800, 80), (1150, 90), (2900, 120)):
            ring = S.lowpass(S.highpass(voice, formant - width * 4), formant + width * 4)
            vowel += ring
        t.add(at, vowel * S.envelope(len(vowel), 0.08, 0.4, 0.8, 0.3), 0.3)
    return finish(t.data, EFFECT_DB - 1, room=1.2, wet=0.3)


# Each later room's own fanfare: its rising notes, its closing chord and the FM ratio of
# its voice (higher rooms climb further and ring brighter).
ROOM_FANFARES = {
    2: (["C4", "E4", "G4", "C5"], ["C5", "E5", "G5"], 2.0),
    3: (["A4", "C5", "E5", "A5"], ["A4", "C5", "E5", "A5"], 1.4),
    4: (["E4", "G4", "C5", "E5", "G5"], ["C5", "E5", "G5", "C6"], 3.0),
    5: (["G4", "B4", "D5", "G5"], ["G4", "B4", "D5", "G5"], 1.0),
    6: (["D5", "F5", "A5", "D6"], ["D5", "F5", "A5", "D6"], 2.5),
    7: (["C5", "E5", "G5", "C6", "E6"], ["C6", "E6", "G6"], 3.5),
    8: (["C4", "G4", "C5", "E5", "G5", "C6"], ["C5", "E5", "G5", "C6", "E6"], 1.5),
}


def room_fanfare(room):
    rising, closing, ratio = ROOM_FANFARES[room]

    def make():
        t = S.Track(1.8)
        t.add(0, arpeggio(rising, 0.07, 0.35, voice=lambda f, d: S.fm(f, d, 1.0, ratio, 0.4) *
                          S.envelope(S.count(d), 0.005, 0.2, 0.3, 0.1)), 0.4)
        t.add(0.07 * len(rising) + 0.02, chord(closing, 1.0), 0.7)
        return finish(t.data, room=1.0, wet=0.25)
    return make


# Every file the layout and the rooms name, with what makes it.
EFFECTS = {
    "sounds/button.ogg": button,
    "sounds/soundEffectNormalSpinBtn.ogg": spin_button,
    "sounds/soundEffectAutoSpinBtn.ogg": auto_button,
    "sounds/soundEffectBetMaxBtn.ogg": bet_button,
    "sounds/soundEffectCashOutBtn.ogg": cash_out,
    "sounds/soundEffectCollectBonusBtn.ogg": collect_bonus,
    "sounds/soundEffectUpgradeBtn.ogg": upgrade,
    "sounds/soundEffectEnterRoom.ogg": enter_room,
    "rm001/sounds/enterRoom.ogg": enter_room,
    "sounds/soundEffectReelSpining.ogg": reel_spin,
    "sounds/soundEffectReelSpiningDone.ogg": reel_stop,
    "sounds/soundEffectNormalWin.ogg": normal_win,
    "sounds/soundEffectWinCoins.ogg": win_coins,
    "sounds/soundEffectBigWin.ogg": big_win,
    "sounds/soundEffectScatter.ogg": scatter,
    "sounds/soundEffectTreasureChest.ogg": treasure_chest,
    "sounds/soundEffectBonusPoolStart.ogg": bonus_pool_start,
    "sounds/soundEffectBonusPoolStartBtn.ogg": confirm,
    "sounds/soundEffectOutOfCoins.ogg": out_of_coins,
    "sounds/soundEffectPopup.ogg": popup,
    "sounds/soundEffectSpecialBonusSpanning.ogg": wheel_spinning,
    "sounds/soundEffectSpecialBonusWin.ogg": special_win,
    "sounds/soundEffectMiniGameTap.ogg": mini_tap,
    "sounds/soundEffect.ogg": mini_intro,
    "sounds/soundEffectMiniGameIntro.ogg": mini_intro,
    "sounds/soundEffectMiniGameResult.ogg": mini_result,
    "sounds/soundLevelUp.ogg": level_up,
    "sounds/soundLevelUpVoice.ogg": level_up_voice,
}


EFFECTS.update({"rm%03d/sounds/enterRoom.ogg" % room: room_fanfare(room) for room in ROOM_FANFARES})


def sounds():
    return [Sound(path, make) for path, make in EFFECTS.items()]
