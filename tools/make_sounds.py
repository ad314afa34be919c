#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/audio/ as small OGG files.

Everything is made from sine tones, noise and envelopes, so the clips are the project's own and
can be remade at will: python3 tools/make_sounds.py (needs oggenc, Debian's vorbis-tools).
The output is deterministic for a given script; the lengths match assets/manifest.json.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, volume=0.5, attack=0.005, release=0.05, shape="sine", vibrato=0.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "soft":  # a sine with a little of its octave: a bell-like toy piano
            v = 0.75 * math.sin(phase) + 0.25 * math.sin(2 * phase) * math.exp(-t * 6)
        else:  # square, softened
            v = math.tanh(3 * math.sin(phase)) * 0.6
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * env * volume)
    return out


def noise(seconds, volume=0.5, colour=0.0, seed=1, envelope=None):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        w = rnd.uniform(-1, 1)
        last = colour * last + (1 - colour) * w  # colour > 0 darkens the noise
        env = envelope(i / RATE) if envelope else 1.0
        out.append(last * volume * env)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def at(offset, track, total):
    out = silence(total)
    start = int(offset * RATE)
    for i, v in enumerate(track):
        if start + i < len(out):
            out[start + i] += v
    return out


def fit(track, seconds):
    n = int(seconds * RATE)
    return (track + [0.0] * n)[:n]


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    octave = int(name[-1])
    semis = names[name[0]] + (1 if "#" in name else 0) + (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def melody(notes, beat, volume=0.35, shape="soft"):
    out = []
    for n, beats in notes:
        length = beat * beats
        out += tone(note(n), length, volume, 0.01, min(0.12, length / 2), shape) if n != "-" else silence(length)
    return out


# The tools' loops play on the level's looper at full volume over the music, which its source
# plays at 0.6: a loop at this RMS level sounds as loud as the music (-14.5 dB in its clip).
LOOP_RMS_DB = -19.0
TOOL_LOOPS = {"shaving_machine", "hair_dryer", "shower", "water_spray", "foam_spray", "scissor", "razor", "comb",
              "after_shave", "dye_brush"}
# The shave level's loops were balanced by ear before the others and stay as they are.
KEPT_LOOPS = {"shaving_machine", "razor", "foam_spray", "after_shave"}


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))


def write(name, samples, seconds):
    samples = fit(samples, seconds)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    if name in TOOL_LOOPS and name not in KEPT_LOOPS:
        # A quiet loop with sharp peaks is raised past the peak limit and its peaks rounded off.
        target = 10 ** (LOOP_RMS_DB / 20)
        for _ in range(8):
            shaped = [math.tanh(s * gain / 0.9) * 0.9 for s in samples]
            gain *= target / max(1e-9, rms(shaped))
        samples, gain = [math.tanh(s * gain / 0.9) * 0.9 for s in samples], 1.0
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))
        subprocess.run(["oggenc", "-Q", "-q", "1", "-o", os.path.join(OUT, name + ".ogg"), wav], check=True)


def clips():
    # Buttons and small events.
    yield "click", 0.15, mix(tone(1200, 0.05, 0.6, 0.001, 0.04), at(0.03, tone(1800, 0.06, 0.3, 0.001, 0.05), 0.15))
    yield "pop", 0.2, [v * math.exp(-i / RATE * 25) for i, v in enumerate(tone(600, 0.2, 0.7, 0.001, 0.05, vibrato=0.3))]
    yield "star", 0.4, mix(tone(note("E6"), 0.15, 0.4), at(0.1, tone(note("B6"), 0.3, 0.4, release=0.2), 0.4))
    yield "whoosh", 0.5, noise(0.5, 0.6, 0.85, 3, lambda t: math.sin(math.pi * t / 0.5) ** 2)
    yield "thinking_bubble", 1.0, mix(*[at(i * 0.22, tone(500 + 180 * i, 0.18, 0.35, 0.005, 0.1, vibrato=0.02), 1.0)
                                       for i in range(4)])
    # Jingles.
    yield "activity_complete", 1.2, melody([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 3)], 0.12, 0.4)
    yield "level_complete", 3.0, mix(
        melody([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 1), ("C6", 4), ("-", 1), ("E6", 4)], 0.2, 0.35),
        melody([("C4", 3), ("G3", 3), ("C4", 8)], 0.2, 0.2))
    yield "level_failed", 2.4, melody([("G4", 2), ("F#4", 2), ("F4", 2), ("E4", 6)], 0.2, 0.35, "sine")
    # Tools: loops made of a steady buzz or hiss.
    yield "shaving_machine", 1.5, mix(tone(110, 1.5, 0.3, 0.02, 0.02, "square", 0.01),
                                      tone(220, 1.5, 0.15, 0.02, 0.02, "square"), noise(1.5, 0.08, 0.3, 5))
    yield "hair_dryer", 2.0, mix(noise(2.0, 0.5, 0.6, 7), tone(180, 2.0, 0.1, 0.02, 0.02, vibrato=0.01))
    yield "shower", 2.5, noise(2.5, 0.5, 0.2, 11)
    yield "water_spray", 0.8, noise(0.8, 0.6, 0.1, 13, lambda t: math.exp(-t * 5) if t > 0.05 else t / 0.05)
    yield "foam_spray", 1.0, noise(1.0, 0.5, 0.4, 17, lambda t: min(1, t / 0.05) * math.exp(-t * 2))
    snip = noise(0.08, 0.8, 0.0, 19, lambda t: math.exp(-t * 60))
    yield "scissor", 0.6, mix(snip, at(0.25, snip, 0.6))
    yield "razor", 0.6, noise(0.6, 0.4, 0.0, 23, lambda t: math.sin(math.pi * t / 0.6))
    yield "comb", 0.6, mix(*[at(i * 0.04, noise(0.02, 0.5, 0.0, 29 + i, lambda t: math.exp(-t * 200)), 0.6)
                              for i in range(14)])
    yield "pluck", 0.25, mix(tone(900, 0.06, 0.5, 0.001, 0.04), noise(0.05, 0.3, 0.0, 31, lambda t: math.exp(-t * 80)))
    # Two pumps of the spray a loop, each a soft hiss that swells and fades, with a light pat.
    pump = lambda seed: mix(noise(0.26, 0.35, 0.45, seed, lambda t: math.sin(math.pi * t / 0.26) ** 0.5),
                            noise(0.04, 0.3, 0.7, seed + 1, lambda t: math.exp(-t * 60)))
    yield "after_shave", 0.6, mix(at(0.0, pump(37), 0.6), at(0.3, pump(41), 0.6))
    yield "dye_brush", 0.8, noise(0.8, 0.35, 0.7, 43, lambda t: 0.5 + 0.5 * math.sin(2 * math.pi * 4 * t))
    # A cheerful loop for the levels: toy piano over a walking bass, 16 bars at 120 beats a minute.
    beat = 0.5
    tune = []
    phrase = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 1), ("D5", 2),
              ("E5", 1), ("G5", 1), ("C6", 1), ("B5", 1), ("A5", 2), ("G5", 2),
              ("F5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("E5", 1), ("C5", 2),
              ("D5", 1), ("E5", 1), ("F5", 1), ("D5", 1), ("C5", 4)]
    for _ in range(2):
        tune += phrase
    bass = []
    for root in ["C3", "G2", "A2", "F2"] * 4:
        bass += [(root, 1), ("-", 1), (root, 1), ("-", 1)]
    yield "background_music", 32.0, mix(melody(tune, beat, 0.3), melody(bass, beat, 0.25, "sine"))
    # A calmer loop under the panels, so a finished or paused level is never silent: 8 bars at 90
    # beats a minute, music box over soft held chords.
    beat = 60 / 90
    box = [("C6", 1), ("G5", 1), ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 2),
           ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 4),
           ("E5", 1), ("G5", 1), ("C6", 1), ("E6", 1), ("D6", 1), ("B5", 1), ("G5", 2),
           ("F5", 1), ("D5", 1), ("B4", 1), ("D5", 1), ("C5", 4)]
    chords = []
    for root in ["C4", "F3", "C4", "G3", "C4", "F3", "G3", "C4"]:
        chords += [(root, 4)]
    yield "panel_music", 32 * beat, mix(melody(box, beat, 0.25), melody(chords, beat, 0.12, "sine"))


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, seconds, samples in clips():
        if not only or name in only:
            write(name, samples, seconds)
            print(f"{name}: {seconds} s")


if __name__ == "__main__":
    main()
