"""The three background loops ("bgm1" to "bgm3"). Each is a whole number of bars, mixed
on a circular timeline (a note ringing past the end sounds again at the start) and
reverberated circularly, so the last sample runs into the first without a seam. Music
sits under the effects: its loudest 100 ms at -18 dBFS, peaks under -3 dBFS.

1 "Lucky Lounge"  112 bpm, C major, electric piano, walking bass, brushes and a vibraphone
2 "Neon Nights"   120 bpm, A minor, pulsing bass, pad, a sixteenth-note arpeggio, drums
3 "Golden Hour"    96 bpm, F major, plucked strings, warm pad, soft shaker
"""

import numpy as np

from kit import synth as S
from kit.registry import Sound

N = S.note
MUSIC_DB, MUSIC_PEAK = -18.0, -3.0


def chord_notes(root, kind):
    steps = {"maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "7": (0, 4, 7, 10), "maj": (0, 4, 7), "min": (0, 3, 7)}
    f = N(root)
    return [f * 2 ** (s / 12.0) for s in steps[kind]]


def epiano(f, dur):
    x = 0.6 * S.fm(f, dur, 1.0, 1.6, 0.5) + 0.25 * S.fm(f * 2, dur, 1.0, 0.6, 0.3)
    return x * S.envelope(len(x), 0.004, 0.6, 0.35, 0.12)


def bass(f, dur):
    x = S.additive(f, dur, [(1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08)])
    return x * S.envelope(len(x), 0.006, 0.25, 0.6, 0.05)


def vibes(f, dur):
    return S.bell(f, dur, bright=0.5) * (1 + 0.25 * np.sin(2 * np.pi * 5.5 * S.seconds(dur)))


def pad(f, dur):
    x = sum(S.saw(f * d, dur, 8) for d in (0.996, 1.0, 1.005)) / 3
    return S.lowpass(x, 1400) * S.envelope(len(x), 0.4, 0.5, 0.8, 0.5)


def finish(track, wet=0.22, room=1.6):
    x = S.reverb(track.data, room, wet, loop=True)
    return S.normalise(x - np.mean(x), MUSIC_DB, MUSIC_PEAK)


def lucky_lounge():
    bpm, bars = 112, 16
    beat = 60.0 / bpm
    t = S.Track(bars * 4 * beat, loop=True)
    progression = [("C4", "maj7"), ("A3", "m7"), ("D4", "m7"), ("G3", "7")]
    walk = {0: ("C2", "E2", "G2", "A2"), 1: ("A1", "C2", "E2", "G2"), 2: ("D2", "F2", "A2", "B2"),
            3: ("G1", "B1", "D2", "F2")}
    melody = ["E5", "G5", "B5", "A5", "C6", "A5", "F5", "A5", "D5", "F5", "A5", "C6", "B5", "G5", "F5", "D5"]
    for bar in range(bars):
        at = bar * 4 * beat
        k = bar % 4
        root, kind = progression[k]
        for hit in (0.0, 1.5, 2.5):  # a lightly swung comp
            for f in chord_notes(root, kind):
                t.add(at + hit * beat, epiano(f, beat * 0.9), 0.08)
        for i, n in enumerate(walk[k]):
            t.add(at + i * beat, bass(N(n), beat * 0.95), 0.28)
        for i in range(8):  # brushes on the off-beats
            swing = (0.0 if i % 2 == 0 else 0.16) * beat
            t.add(at + i * beat / 2 + swing, S.hat(0.08, bar * 8 + i), 0.06 if i % 2 else 0.1)
        t.add(at + beat, S.snare(0.15, bar), 0.05)
        t.add(at + 3 * beat, S.snare(0.15, bar + 50), 0.05)
        if bar % 8 >= 4:
            for i in range(4):
                t.add(at + i * beat, vibes(N(melody[(bar % 4) * 4 + i]), beat * 1.6), 0.12)
    return finish(t)


def neon_nights():
    bpm, bars = 120, 16
    beat = 60.0 / bpm
    t = S.Track(bars * 4 * beat, loop=True)
    progression = [("A3", "min"), ("F3", "maj"), ("C4", "maj"), ("G3", "maj")]
    for bar in range(bars):
        at = bar * 4 * beat
        root, kind = progression[bar % 4]
        notes = chord_notes(root, kind)
        for f in notes:
            t.add(at, pad(f, 4 * beat), 0.05)
        low = notes[0] / 4
        for i in range(8):
            t.add(at + i * beat / 2, S.lowpass(S.saw(low, beat * 0.45, 8), 900) *
                  S.envelope(S.count(beat * 0.45), 0.004, 0.1, 0.5, 0.05), 0.22)
        if bar >= 4:
            arp = notes + [notes[0] * 2]
            for i in range(16):
                f = arp[i % len(arp)] * 2
                x = S.square(f, beat * 0.22, 5) * S.envelope(S.count(beat * 0.22), 0.002, 0.08, 0.3, 0.04)
                t.add(at + i * beat / 4, S.lowpass(x, 3000), 0.06)
        for i in range(4):
            t.add(at + i * beat, S.kick(), 0.35)
            if i % 2:
                t.add(at + i * beat, S.snare(0.2, bar * 4 + i), 0.16)
            t.add(at + i * beat + beat / 2, S.hat(0.05, bar * 4 + i), 0.07)
    return finish(t, wet=0.2, room=1.2)


def golden_hour():
    bpm, bars = 96, 12
    beat = 60.0 / bpm
    t = S.Track(bars * 4 * beat, loop=True)
    strings = S.Track(bars * 4 * beat, loop=True)  # mellowed as a whole below
    progression = [("F3", "maj7"), ("E3", "m7"), ("D3", "m7"), ("C3", "maj7")]
    for bar in range(bars):
        at = bar * 4 * beat
        root, kind = progression[bar % 4]
        notes = chord_notes(root, kind)
        for f in notes[:3]:
            t.add(at, pad(f, 4 * beat), 0.045)
        pattern = [0, 2, 1, 3, 2, 1, 3, 2]
        for i, p in enumerate(pattern):
            f = notes[p] * 2
            strings.add(at + i * beat / 2, S.pluck(f, beat * 1.5, bar * 8 + i + 1, 0.995), 0.2)
        t.add(at, bass(notes[0] / 2, beat * 2.0), 0.25)
        t.add(at + 2.5 * beat, bass(notes[0] / 2, beat * 1.4), 0.18)
        for i in range(8):
            t.add(at + i * beat / 2, S.lowpass(S.hat(0.07, 900 + bar * 8 + i), 7000), 0.05 if i % 2 else 0.03)
    # A warm guitar: the plucks' noise attack would hiss over the whole loop. The filter runs
    # over the loop twice so its state at the seam is the one the end leaves.
    mellow = S.lowpass(np.concatenate([strings.data, strings.data]), 2600)[len(strings.data):]
    t.data += mellow
    return finish(t, wet=0.28, room=1.8)


def sounds():
    return [Sound("sounds/bgm1.ogg", lucky_lounge, loop=True), Sound("sounds/bgm2.ogg", neon_nights, loop=True),
            Sound("sounds/bgm3.ogg", golden_hour, loop=True)]
