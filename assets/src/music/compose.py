#!/usr/bin/env python3
"""Writes the game's four tunes as General MIDI files: two menu tunes, the day hunt and the night
hunt. Plain Python, no packages. Each file holds its loop twice, so the renderer can cut the second
pass, whose start already carries the first pass's echo, and the loop joins without a seam.

Usage: compose.py OUTDIR      (writes OUTDIR/<tune>.mid and prints "<tune> <loop seconds>")
"""
import struct
import sys
from pathlib import Path

TPQ = 480  # ticks per beat
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = 9  # the General MIDI percussion channel


def pitch(name):
    """'C4' is 60; sharps '#', flats 'b': 'Bb3', 'C#5'."""
    n = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + n


def chord(root, kind="m", octave=3):
    """The notes of a triad (or seventh) from its root name without octave."""
    base = pitch(root + str(octave))
    steps = {"m": (0, 3, 7), "M": (0, 4, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "sus": (0, 5, 7)}[kind]
    return [base + s for s in steps]


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        self.events.append((0, 0, b"\xff\x03" + vlq(len(name)) + name.encode()))
        if program is not None:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))
        self.control(0, 7, volume)
        self.control(0, 10, pan)
        self.control(0, 91, reverb)

    def control(self, tick, number, value):
        self.events.append((tick, 1, bytes([0xB0 | self.channel, number, value])))

    def note(self, beat, beats, note, velocity=80):
        start = int(round(beat * TPQ))
        end = int(round((beat + beats) * TPQ)) - 6
        self.events.append((start, 2, bytes([0x90 | self.channel, note, max(1, min(127, velocity))])))
        self.events.append((max(end, start + 1), 0, bytes([0x80 | self.channel, note, 0])))

    def chunk(self):
        data = bytearray()
        last = 0
        for tick, _, event in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += vlq(tick - last) + event
            last = tick
        data += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_midi(path, tempo_bpm, tracks, beats_per_bar=4):
    micros = int(round(60_000_000 / tempo_bpm))
    meta = bytearray()
    meta += b"\x00\xff\x51\x03" + micros.to_bytes(3, "big")
    meta += b"\x00\xff\x58\x04" + bytes([beats_per_bar, 2, 24, 8])
    meta += b"\x00\xff\x2f\x00"
    head = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, TPQ)
    body = b"MTrk" + struct.pack(">I", len(meta)) + bytes(meta) + b"".join(t.chunk() for t in tracks)
    Path(path).write_bytes(head + body)


def melody(track, start_beat, text, transpose=0, velocity=88, accent=8):
    """Notes as 'D5:1.5 A4:.5 r:1 ...' ('r' a rest, '|' bar lines ignored); returns the end beat."""
    beat = start_beat
    for word in text.split():
        if word == "|":
            continue
        name, length = word.split(":")
        length = float(length)
        if name != "r":
            on_beat = abs(beat - round(beat)) < 1e-6
            track.note(beat, length, pitch(name) + transpose, velocity + (accent if on_beat else 0))
        beat += length
    return beat


# ---- Menu tune one: an adventure theme in D minor, horns over strings, 96 beats a minute. ---------
def menu_one():
    bpm, bars = 96, 24  # 60 s
    strings = Track("Strings", 0, 48, 92, 50)
    horn = Track("Horn", 1, 60, 110, 76)
    bass = Track("Pizzicato bass", 2, 45, 100, 64)
    timpani = Track("Timpani", 3, 47, 96, 64)
    drums = Track("Drums", DRUMS, None, 84, 64)
    violins = Track("Violins", 4, 40, 84, 40)
    a = [("D", "m"), ("Bb", "M"), ("F", "M"), ("C", "M"), ("D", "m"), ("Bb", "M"), ("C", "M"), ("A", "M")]
    b = [("G", "m"), ("C", "M"), ("F", "M"), ("D", "m"), ("Bb", "M"), ("C", "M"), ("A", "sus"), ("A", "M")]
    plan = a + b + a
    tune_a = ("D5:1.5 A4:.5 D5:1 F5:1 | G5:1.5 F5:.5 D5:2 | C5:1.5 F5:.5 A5:1 G5:1 | E5:3 C5:1 | "
              "D5:1.5 A4:.5 D5:1 F5:1 | Bb5:1.5 A5:.5 G5:1 F5:1 | E5:1 G5:1 C5:1 E5:1 | A5:3 C#5:1")
    tune_b = ("Bb4:2 A4:1 G4:1 | E5:2 D5:1 C5:1 | F5:1.5 E5:.5 D5:1 C5:1 | A4:3 r:1 | "
              "D5:1.5 C5:.5 Bb4:1 D5:1 | G5:1.5 F5:.5 E5:1 C5:1 | E5:2 D5:1 E5:1 | C#5:3 E4:1")
    for rep in range(2):
        off = rep * bars * 4
        for i, (root, kind) in enumerate(plan):
            bar = off + i * 4
            notes = chord(root, kind, 3)
            for n in notes:
                strings.note(bar, 4, n + 12, 70 if i % 8 else 80)
            low = pitch(root + "2")
            for q in range(4):
                bass.note(bar + q, 0.5, low + (7 if q == 2 else 0), 92 if q == 0 else 76)
            timpani.note(bar, 1, low + 12 if low < pitch("F2") else low, 96)
            if i % 4 == 3:
                timpani.note(bar + 3, 0.25, low, 70)
                timpani.note(bar + 3.5, 0.25, low, 84)
            # A march on the low toms and the bass drum under the second pass of each section.
            if i >= 8:
                for q in range(4):
                    drums.note(bar + q, 0.25, 36 if q % 2 == 0 else 45, 82 if q == 0 else 62)
                drums.note(bar + 3.5, 0.25, 45, 58)
            if i % 8 == 0:
                drums.note(bar, 2, 49, 70)  # a crash at each section's start
        melody(horn, off, tune_a, -12, 92)
        melody(horn, off + 32, tune_b, 0, 90)
        melody(horn, off + 64, tune_a, -12, 96)
        melody(violins, off + 64, tune_a, 0, 74)
    return "menu_music", bpm, bars, [strings, horn, bass, timpani, drums, violins]


# ---- Menu tune two: a calm tune in F major, marimba and flute, 85 1/3 beats a minute. -------------
def menu_two():
    bpm, bars = 256 / 3, 16  # 45 s
    marimba = Track("Marimba", 0, 12, 96, 44)
    flute = Track("Flute", 1, 73, 100, 80)
    pad = Track("Pad", 2, 89, 70, 64)
    bass = Track("Bass", 3, 32, 100, 64)
    drums = Track("Shaker", DRUMS, None, 70, 90)
    plan = [("F", "M"), ("D", "m"), ("Bb", "M"), ("C", "M")] * 2 + \
           [("D", "m"), ("A", "m"), ("Bb", "M"), ("C", "M"), ("F", "M"), ("C", "M"), ("Bb", "M"), ("C", "7")]
    tune = ("A4:1 C5:1 F5:1.5 E5:.5 | D5:2 A4:2 | Bb4:1 D5:1 F5:1 G5:1 | E5:3 r:1 | "
            "A4:1 C5:1 F5:1.5 G5:.5 | A5:2 F5:2 | G5:1 F5:1 D5:1 Bb4:1 | C5:3 r:1 | "
            "D5:1.5 E5:.5 F5:1 A5:1 | E5:2 C5:2 | D5:1 F5:1 Bb5:1 A5:1 | G5:3 r:1 | "
            "A5:1.5 G5:.5 F5:1 C5:1 | E5:2 G5:2 | F5:1 D5:1 Bb4:1 D5:1 | C5:2 E5:1 G5:1")
    for rep in range(2):
        off = rep * bars * 4
        for i, (root, kind) in enumerate(plan):
            bar = off + i * 4
            notes = chord(root, kind, 4)
            arp = [notes[0], notes[1], notes[2], notes[1] + 12 if len(notes) < 4 else notes[3], notes[2], notes[1], notes[0] + 12, notes[2]]
            for k, n in enumerate(arp):
                marimba.note(bar + k * 0.5, 0.5, n, 78 if k % 2 == 0 else 64)
            for n in chord(root, kind, 3):
                pad.note(bar, 4, n, 56)
            low = pitch(root + "2")
            bass.note(bar, 1.5, low, 90)
            bass.note(bar + 1.5, 0.5, low + 7, 70)
            bass.note(bar + 2, 2, low + 12 if i % 2 else low + 7, 80)
            for k in range(8):
                drums.note(bar + k * 0.5, 0.25, 70, 60 if k % 2 else 44)
        melody(flute, off + 0, tune, 0, 84)
    return "menu_music_two", bpm, bars, [marimba, flute, pad, bass, drums]


# ---- Day hunt: drums of the jungle, a marimba ostinato and a pan flute call; E minor, 120. --------
def day_hunt():
    bpm, bars = 120, 24  # 48 s
    marimba = Track("Ostinato", 0, 12, 88, 40)
    flute = Track("Pan flute", 1, 75, 104, 84)
    strings = Track("Low strings", 2, 49, 74, 64)
    bass = Track("Bass", 3, 32, 104, 64)
    drums = Track("Hand drums", DRUMS, None, 100, 64)
    kalimba = Track("Kalimba", 4, 108, 80, 100)
    plan = [("E", "m"), ("E", "m"), ("C", "M"), ("D", "M")] * 2 + \
           [("A", "m"), ("E", "m"), ("C", "M"), ("B", "7")] * 2 + \
           [("E", "m"), ("G", "M"), ("C", "M"), ("D", "M"), ("E", "m"), ("C", "M"), ("B", "7"), ("B", "7")]
    call = ("r:2 E5:.5 G5:.5 A5:1 | B5:2 A5:1 G5:1 | E5:3 D5:1 | E5:4 | "
            "r:2 G5:.5 A5:.5 B5:1 | D6:2 B5:1 A5:1 | G5:1.5 A5:.5 F#5:2 | E5:4")
    for rep in range(2):
        off = rep * bars * 4
        for i, (root, kind) in enumerate(plan):
            bar = off + i * 4
            notes = chord(root, kind, 4)
            pattern = [0, 2, 1, 2, 0, 2, 1, 2]
            for k, p in enumerate(pattern):
                marimba.note(bar + k * 0.5, 0.4, notes[p] if p < len(notes) else notes[0] + 12, 80 if k in (0, 3, 6) else 60)
            if i >= 8:
                for n in chord(root, kind, 3):
                    strings.note(bar, 4, n, 58)
            low = pitch(root + "2")
            for beat, length, step, vel in ((0, 0.75, 0, 96), (0.75, 0.25, 0, 70), (1.5, 0.5, 7, 80), (2.5, 0.5, 12, 84), (3.5, 0.5, 7, 70)):
                bass.note(bar + beat, length, low + step, vel)
            # Congas and bongos in a three-against-two pattern, a shaker on every eighth.
            for k in range(8):
                drums.note(bar + k * 0.5, 0.25, 82, 62 if k % 2 else 80)
            for beat, note, vel in ((0, 64, 96), (0.75, 63, 72), (1.5, 63, 84), (2, 64, 90), (2.75, 62, 70), (3.5, 63, 80)):
                drums.note(bar + beat, 0.25, note, vel)
            if i % 2 == 1:
                drums.note(bar + 3, 0.25, 61, 76)
                drums.note(bar + 3.25, 0.25, 60, 70)
            drums.note(bar, 0.5, 41, 92)  # a low floor tom on each bar
            if i >= 16:
                for k in (1, 3):
                    kalimba.note(bar + k + 0.5, 0.5, notes[2] + 12, 70)
        melody(flute, off + 32, call, 0, 96)
        melody(flute, off + 64, call, -12, 90)
    return "day_music", bpm, bars, [marimba, flute, strings, bass, drums, kalimba]


# ---- Night hunt: slow, tense; tremolo strings, a choir, celesta drops and a heartbeat. -----------
def night_hunt():
    bpm, bars = 72, 12  # 40 s
    tremolo = Track("Tremolo strings", 0, 44, 90, 54)
    choir = Track("Choir", 1, 52, 70, 74)
    celesta = Track("Celesta", 2, 8, 80, 96)
    contrabass = Track("Contrabass", 3, 43, 100, 64)
    drums = Track("Heartbeat", DRUMS, None, 96, 64)
    plan = [("C", "m"), ("Ab", "M"), ("F", "m"), ("G", "M"), ("C", "m"), ("Ab", "M"), ("Db", "M"), ("G", "7"),
            ("F", "m"), ("Ab", "M"), ("G", "sus"), ("G", "M")]
    drops = ("G5:1 r:1 Eb5:1 r:1 | C5:2 r:2 | r:1 Ab5:1 r:1 F5:1 | D5:2 B4:2 | "
             "G5:1 r:1 Eb6:1 r:1 | C6:2 r:2 | r:1 Db6:1 r:1 F5:1 | B5:2 G5:2 | "
             "r:4 | Eb5:1 C5:1 Ab4:2 | r:2 G4:1 D5:1 | B4:4")
    for rep in range(2):
        off = rep * bars * 4
        for i, (root, kind) in enumerate(plan):
            bar = off + i * 4
            for n in chord(root, kind, 3):
                tremolo.note(bar, 4, n, 62 + (8 if i % 4 == 3 else 0))
            if i >= 4:
                for n in chord(root, kind, 4)[1:]:
                    choir.note(bar, 4, n, 50)
            contrabass.note(bar, 4, pitch(root + "2"), 84)
            for beat in (0, 2):  # lub-dub
                drums.note(bar + beat, 0.25, 35, 84)
                drums.note(bar + beat + 0.4, 0.25, 35, 62)
            if i % 4 == 3:
                drums.note(bar + 3.5, 0.5, 52, 40)  # a far cymbal, softly
        melody(celesta, off, drops, 0, 70, 0)
    return "night_music", bpm, bars, [tremolo, choir, celesta, contrabass, drums]


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    for make in (menu_one, menu_two, day_hunt, night_hunt):
        name, bpm, bars, tracks = make()
        write_midi(out / f"{name}.mid", bpm, tracks)
        print(f"{name} {bars * 4 * 60 / bpm:.6f}")


if __name__ == "__main__":
    main()
