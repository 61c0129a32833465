"""A small synthesiser for the game's sounds (numpy, mono, 22050 Hz floats in -1..1).

Instruments are plain functions of (frequency, seconds) returning samples; `Track`
places them on a timeline; `reverb` is a convolution with a decaying noise tail, circular
for loops (so a loop's tail wraps onto its start and the seam is silent);
`normalise` sets the loudness the style guide asks for. Everything is seeded, so a source
gives the same samples on every run.
"""

import math

import numpy as np

RATE = 22050


def count(dur):
    """Samples in `dur` seconds (every instrument agrees on it)."""
    return int(round(dur * RATE))


def seconds(dur):
    return np.arange(count(dur)) / RATE


def note(name):
    """Frequency of a note name like "A4", "C#5", "Eb3"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    step = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((step + 12 * (octave - 4)) / 12.0)


def envelope(n, attack=0.005, decay=0.1, sustain=0.7, release=0.1, hold=None):
    """ADSR over n samples: the release takes the last `release` seconds."""
    total = n / RATE
    hold = total - release if hold is None else hold
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = sustain + (1 - sustain) * np.exp(-np.maximum(t - attack, 0) / max(decay, 1e-4))
    r = np.clip(1 - (t - hold) / max(release, 1e-4), 0, 1)
    return a * np.where(t < attack, 1.0, d) * np.where(t > hold, r, 1.0)


def fade_edges(x, ms=3.0):
    """Short fades at both ends so no sound starts or stops with a click."""
    k = min(len(x) // 2, int(RATE * ms / 1000))
    if k > 0:
        ramp = np.linspace(0, 1, k)
        x[:k] *= ramp
        x[-k:] *= ramp[::-1]
    return x


def sine(f, dur, phase=0.0):
    return np.sin(2 * np.pi * f * seconds(dur) + phase)


def additive(f, dur, partials):
    """Sum of harmonics: partials = [(multiple, amplitude), ...], skipping any above Nyquist."""
    t = seconds(dur)
    out = np.zeros_like(t)
    for m, a in partials:
        if f * m < RATE / 2 - 200:
            out += a * np.sin(2 * np.pi * f * m * t)
    return out


def saw(f, dur, brightness=12):
    return additive(f, dur, [(k, 1.0 / k) for k in range(1, brightness + 1)]) * 0.55


def square(f, dur, brightness=9):
    return additive(f, dur, [(k, 1.0 / k) for k in range(1, brightness + 1, 2)]) * 0.7


def bell(f, dur, bright=1.0):
    """A struck metal bar: inharmonic partials decaying at their own speeds."""
    t = seconds(dur)
    out = np.zeros_like(t)
    for m, a, d in ((1.0, 1.0, 1.2), (2.76, 0.5 * bright, 0.5), (5.4, 0.25 * bright, 0.25), (8.93, 0.12 * bright, 0.15)):
        if f * m < RATE / 2 - 200:
            out += a * np.sin(2 * np.pi * f * m * t) * np.exp(-t / (d * max(dur, 0.2) * 0.6))
    return out * envelope(len(t), attack=0.002, decay=dur, sustain=1.0, release=min(0.05, dur / 4))


def fm(f, dur, ratio=1.0, index=2.0, decay=0.6):
    """Two-operator FM: an electric-piano or glassy tone."""
    t = seconds(dur)
    mod_env = np.exp(-t / max(decay * 0.5, 1e-3))
    return np.sin(2 * np.pi * f * t + index * mod_env * np.sin(2 * np.pi * f * ratio * t))


def pluck(f, dur, seed=1, damping=0.996):
    """Karplus-Strong string: a noise burst through a tuned, damped delay line."""
    n = count(dur)
    period = max(2, int(RATE / f))
    rng = np.random.RandomState(seed)
    buf = rng.uniform(-1, 1, period)
    out = np.empty(n)
    # Whole periods at a time: each sample is the damped mean of two a period earlier.
    pos = 0
    while pos < n:
        take = min(period, n - pos)
        out[pos:pos + take] = buf[:take]
        buf = damping * 0.5 * (buf + np.roll(buf, -1))
        pos += take
    return out


def noise(dur, seed):
    return np.random.RandomState(seed).uniform(-1, 1, count(dur))


def lowpass(x, cutoff):
    """One-pole low-pass (cutoff in Hz, or an array per sample for sweeps)."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    out = np.empty_like(x)
    y = 0.0
    for i in range(len(x)):
        y += a[i] * (x[i] - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def sweep(f0, f1, dur, shape=sine):
    """A tone gliding from f0 to f1 (exponentially)."""
    t = seconds(dur)
    f = f0 * (f1 / f0) ** (t / max(dur, 1e-6))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if shape is sine:
        return np.sin(phase)
    return np.sin(phase) + 0.3 * np.sin(2 * phase) + 0.15 * np.sin(3 * phase)


def kick(dur=0.35):
    t = seconds(dur)
    f = 45 + 90 * np.exp(-t / 0.04)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t / 0.12)


def snare(dur=0.22, seed=3):
    t = seconds(dur)
    return (0.6 * noise(dur, seed) * np.exp(-t / 0.06) + 0.4 * np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.05))


def hat(dur=0.06, seed=5):
    t = seconds(dur)
    return highpass(noise(dur, seed), 6000) * np.exp(-t / 0.015)


def click(dur=0.03, seed=7, tone=2200.0):
    t = seconds(dur)
    return (0.5 * noise(dur, seed) + np.sin(2 * np.pi * tone * t)) * np.exp(-t / 0.006)


class Track:
    """A timeline of samples; `add` mixes a sound in at a time in seconds (wrapping round
    the end when the track is a loop)."""

    def __init__(self, dur, loop=False):
        self.data = np.zeros(count(dur))
        self.loop = loop

    def add(self, at, x, gain=1.0):
        start = int(round(at * RATE))
        n = len(self.data)
        if self.loop:
            idx = (start + np.arange(len(x))) % n
            np.add.at(self.data, idx, gain * x)
        else:
            end = min(n, start + len(x))
            if end > start:
                self.data[start:end] += gain * x[:end - start]
        return self


def reverb(x, seconds_=1.2, wet=0.25, seed=11, loop=False):
    """Convolution with an exponentially decaying noise tail; circular when `loop`."""
    n_ir = int(seconds_ * RATE)
    t = np.arange(n_ir) / RATE
    ir = np.random.RandomState(seed).normal(0, 1, n_ir) * np.exp(-t / (seconds_ / 6.9))
    ir = lowpass(ir, 5000)
    ir /= np.sqrt(np.sum(ir ** 2))
    if loop:
        size = len(x)
        tail = np.zeros(size)
        tail[:min(size, n_ir)] = ir[:size]
        wet_signal = np.real(np.fft.ifft(np.fft.fft(x) * np.fft.fft(tail)))
        return x + wet * wet_signal
    size = 1 << int(math.ceil(math.log2(len(x) + n_ir)))
    wet_signal = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:len(x) + n_ir]
    out = np.concatenate([x, np.zeros(n_ir)]) + wet * wet_signal
    # Trim the tail where it has died away.
    level = np.abs(out)
    last = np.nonzero(level > 1e-4 * max(level.max(), 1e-9))[0]
    return out[:last[-1] + 1] if len(last) else out


def window_rms(x, ms=100):
    k = max(1, int(RATE * ms / 1000))
    if len(x) <= k:
        return float(np.sqrt(np.mean(x ** 2))) if len(x) else 0.0
    c = np.cumsum(np.concatenate([[0.0], x ** 2]))
    return float(np.sqrt(np.max(c[k:] - c[:-k]) / k))


def db(v):
    return 20 * math.log10(v) if v > 0 else -200.0


def normalise(x, loudest_db, peak_db=-1.0):
    """Scales x so its loudest 100 ms reach `loudest_db` dBFS RMS, then softly limits the
    peaks to `peak_db` dBFS (a tanh knee, so nothing clips)."""
    level = window_rms(x)
    if level <= 0:
        return x
    y = x * (10 ** (loudest_db / 20) / level)
    ceiling = 10 ** (peak_db / 20)
    over = np.abs(y) > ceiling * 0.8
    if np.any(over):
        knee = ceiling * 0.8
        span = ceiling - knee
        y = np.where(over, np.sign(y) * (knee + span * np.tanh((np.abs(y) - knee) / span)), y)
    return y
