#!/usr/bin/env python3
"""Writes the brainstorm's two sounds into the data folder (Data/Sounds) as
16-bit mono WAV files: "TimerEnds", three falling tones when the time is
up, and "LastSeconds", two short high tones when three minutes are left.
Each tone is a sine with its overtone under a soft attack and decay, so
nothing clicks. Run it after changing a sound; the output is committed."""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
VOLUME = 0.45

# (frequency in Hz, length in seconds, pause after it) per tone.
SOUNDS = {
    "TimerEnds": [(880.0, 0.22, 0.06), (698.5, 0.22, 0.06), (523.3, 0.45, 0.0)],
    "LastSeconds": [(1046.5, 0.12, 0.08), (1046.5, 0.12, 0.0)],
}


def tone(frequency, seconds):
    count = int(RATE * seconds)
    attack = int(RATE * 0.01)
    samples = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / attack) * (1.0 - i / count) ** 1.5
        value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
        samples.append(VOLUME * envelope * value / 1.3)
    return samples


def sound(tones):
    samples = []
    for frequency, seconds, pause in tones:
        samples += tone(frequency, seconds)
        samples += [0.0] * int(RATE * pause)
    return samples


def save(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


def main():
    out = Path(__file__).resolve().parents[1] / "Sounds"
    out.mkdir(exist_ok=True)
    for name, tones in SOUNDS.items():
        save(out / (name + ".wav"), sound(tones))


if __name__ == "__main__":
    main()
