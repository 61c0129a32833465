#!/usr/bin/env python3
"""Writes the short sounds the audio tests play: a half-second 440 Hz tone and a file
that claims to be a sound but is not."""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))

with wave.open(os.path.join(HERE, "tone.wav"), "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / 22050)))
                           for i in range(11025)))

with open(os.path.join(HERE, "broken.wav"), "wb") as f:
    f.write(b"RIFF\x10\x00\x00\x00WAVEnot really a sound")
