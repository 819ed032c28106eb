#!/usr/bin/env python3
"""Writes a procedural looping music track as a WAV file: a plucked arpeggio over a bass line in
A minor, four chords a bar. Encode it with `oggenc -q 2 track.wav` (Debian's vorbis-tools).

usage: make_track.py OUT.wav [SECONDS]"""

import math
import struct
import sys
import wave

RATE = 44100
CHORDS = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G (MIDI notes)
BEAT = 60.0 / 112


def freq(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def pluck(t, f, decay):
    return math.exp(-t * decay) * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))


def main():
    out = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    frames = int(RATE * seconds)
    data = bytearray()
    for i in range(frames):
        t = i / RATE
        beat = t / BEAT
        chord = CHORDS[int(beat / 4) % len(CHORDS)]
        step = int(beat * 2)  # eighth notes
        note = chord[step % 3] + 12 * ((step // 3) % 2)
        since = (beat * 2 - step) * BEAT / 2
        lead = pluck(since, freq(note), 6.0)
        bass_since = (beat - int(beat)) * BEAT
        bass = pluck(bass_since, freq(chord[0] - 24), 3.0)
        left = 0.28 * lead + 0.35 * bass
        right = 0.22 * lead + 0.35 * bass
        data += struct.pack("<hh", int(max(-1, min(1, left)) * 32000), int(max(-1, min(1, right)) * 32000))
    with wave.open(out, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


if __name__ == "__main__":
    main()
