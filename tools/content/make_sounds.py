#!/usr/bin/python3
"""Makes every sound of the game from its source and reports its loudness.

    /usr/bin/python3 tools/content/make_sounds.py            # write what changed, print the table
    /usr/bin/python3 tools/content/make_sounds.py --check    # fail when content/ is not current
    /usr/bin/python3 tools/content/make_sounds.py --only bgm # a subset
    /usr/bin/python3 tools/content/make_sounds.py --force    # write even what checks as current

Sources are the Python programs in content/art/sounds/ (each with a `sounds()` list of
kit.registry.Sound), synthesised with numpy (Debian's python3-numpy) by content/art/kit/
synth.py. Effects are written as 16-bit mono WAV at 22050 Hz; the music loops as Ogg
Vorbis through sox (Debian's sox with libsox-fmt-all), small enough to ship. --check makes
everything again and compares: WAV sample by sample (within 2 steps), Ogg by length and
by its loudness every 100 ms (within 1.5 dB), since a lossy encoder never gives the same
samples twice across versions; it also fails on a sound under content/ that no source
makes, on a loop whose seam jumps, and on a sound that is silent or clipped.
"""

import argparse
import importlib
import os
import subprocess
import sys
import tempfile
import time
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
ART = os.path.join(CONTENT, "art")
sys.path.insert(0, ART)

from kit import synth as S  # noqa: E402
from kit.registry import Sound  # noqa: E402

VORBIS_QUALITY = "4"
NOT_MADE = ("art",)


def collect(only=None):
    out, problems, made = [], [], {}
    folder = os.path.join(ART, "sounds")
    for name in sorted(f[:-3] for f in os.listdir(folder) if f.endswith(".py") and not f.startswith("_")):
        module = importlib.import_module("sounds." + name)
        for s in module.sounds():
            if not isinstance(s, Sound):
                problems.append("%s: sounds() gave %r, not a Sound" % (name, s))
                continue
            if s.path in made:
                problems.append("%s is made by both %s and %s" % (s.path, made[s.path], name))
                continue
            made[s.path] = name
            s.source = name
            if not only or any(o in s.path for o in only):
                out.append(s)
    return out, problems, made


def to_pcm(x):
    return np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(S.RATE)
        w.writeframes(pcm.tobytes())


def read_any(path):
    """16-bit samples of a WAV or (through sox) an Ogg file, or None."""
    if path.endswith(".wav"):
        try:
            with wave.open(path, "rb") as w:
                return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        except (wave.Error, EOFError, OSError):
            return None
    out = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-L", "-c", "1", "-r", str(S.RATE),
                          "-"], capture_output=True)
    return np.frombuffer(out.stdout, dtype="<i2") if out.returncode == 0 else None


def encode(path, pcm):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, pcm)
        if path.endswith(".wav"):
            os.replace(wav, path)
            return
        # -R: sox's fixed random seed, so the Ogg stream's serial number (and the file) is the
        # same on every run.
        subprocess.run(["sox", "-R", wav, "--comment", "", "-C", VORBIS_QUALITY, path], check=True)


def envelope_db(pcm):
    x = pcm.astype(float) / 32768.0
    k = S.RATE // 10
    n = len(x) // k
    if n == 0:
        return np.array([S.db(np.sqrt(np.mean(x ** 2)) if len(x) else 0)])
    frames = x[:n * k].reshape(n, k)
    return np.array([S.db(v) for v in np.sqrt(np.mean(frames ** 2, axis=1))])


def same_sound(path, pcm, old):
    if old is None:
        return False
    if path.endswith(".wav"):
        return len(old) == len(pcm) and int(np.max(np.abs(old.astype(int) - pcm.astype(int)), initial=0)) <= 2
    if abs(len(old) - len(pcm)) > S.RATE // 20:
        return False
    a, b = envelope_db(pcm), envelope_db(old[:len(pcm)])
    n = min(len(a), len(b))
    loud = np.maximum(a[:n], b[:n]) > -50
    return bool(np.all(np.abs(a[:n] - b[:n])[loud] <= 1.5))


def figures(pcm):
    x = pcm.astype(float) / 32768.0
    longest = 0
    at_full = np.abs(pcm) >= 32760
    if at_full.any():
        edges = np.diff(np.concatenate([[0], at_full.astype(int), [0]]))
        longest = int(np.max(np.nonzero(edges == -1)[0] - np.nonzero(edges == 1)[0]))
    return dict(seconds=len(x) / S.RATE, peak=S.db(np.max(np.abs(x))), rms=S.db(np.sqrt(np.mean(x ** 2))),
                loudest=S.db(S.window_rms(x)), full_run=longest)


def seam_jump(pcm):
    """How far the loop's last sample is from its first, against the usual step between
    neighbouring samples (a click shows as a jump many times the usual step)."""
    x = pcm.astype(float)
    usual = np.percentile(np.abs(np.diff(x)), 99) + 1.0
    return abs(x[-1] - x[0]) / usual


def sound_files():
    out = []
    for base, dirs, names in os.walk(CONTENT):
        rel = os.path.relpath(base, CONTENT)
        if rel.split(os.sep)[0] in NOT_MADE:
            dirs[:] = []
            continue
        out += [os.path.normpath(os.path.join(rel, n)).replace(os.sep, "/") for n in names
                if n.endswith((".wav", ".ogg"))]
    return out


def main():
    ap = argparse.ArgumentParser(description="Makes the game's sounds.")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--only", action="append")
    ap.add_argument("--force", action="store_true", help="write every sound, even one that checks as current")
    a = ap.parse_args()
    started = time.monotonic()
    sounds, problems, made = collect(a.only)
    written = 0
    rows = []
    for s in sounds:
        path = os.path.join(CONTENT, s.path)
        pcm = to_pcm(s.make())
        f = figures(pcm)
        rows.append((s.path, f))
        if f["peak"] < -40:
            problems.append("%s is silent (peak %.1f dBFS)" % (s.path, f["peak"]))
        if f["full_run"] >= 2:
            problems.append("%s is clipped" % s.path)
        if s.loop and seam_jump(pcm) > 1.0:
            problems.append("%s: the loop's end does not run into its start" % s.path)
        old = read_any(path) if os.path.exists(path) else None
        if same_sound(s.path, pcm, old) and not a.force:
            continue
        if a.check:
            problems.append("%s is not what %s makes (run tools/content/make_sounds.py)" % (s.path, s.source))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        encode(path, pcm)
        written += 1
    if not a.only:
        for rel in sound_files():
            if rel not in made:
                problems.append("%s has no source in content/art/sounds/ (see content/art/README.md)" % rel)
    if not a.check:
        print("%-42s %7s %8s %8s %9s %8s" % ("file", "seconds", "peak", "RMS", "loudest", "KB"))
        for rel, f in rows:
            size = os.path.getsize(os.path.join(CONTENT, rel)) / 1024.0 if os.path.exists(
                os.path.join(CONTENT, rel)) else 0
            print("%-42s %7.2f %8.1f %8.1f %9.1f %8.0f" % (rel, f["seconds"], f["peak"], f["rms"], f["loudest"], size))
    for p in problems:
        print(p)
    print("%d sounds, %d written, %.1f s" % (len(sounds), written, time.monotonic() - started))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
