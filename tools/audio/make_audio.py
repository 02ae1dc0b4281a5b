#!/usr/bin/env python3
"""Makes every Stepfall sound clip from first principles and encodes it to Ogg Vorbis and MP3.

Each clip is built from oscillators, envelopes, filters, noise, echo and a small reverb,
written as 44.1 kHz 16-bit WAV to a temporary folder and encoded with oggenc into
content/Audio/<name>.ogg and with lame into content/Audio/<name>.mp3, for the browsers that
cannot decode Vorbis; content/Audio/clips.json gets every clip's length in seconds.
Only the Python standard library is used, so a bare Debian with python3, vorbis-tools and lame
runs it. The same inputs give the same bytes: noise comes from seeded generators, oggenc gets a
fixed serial number and quality, and lame a fixed VBR quality and no tags.
"""

import argparse
import array
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import wave
import zlib
from functools import lru_cache
from itertools import accumulate, repeat
from operator import add, and_, mul, rshift, sub
from pathlib import Path

OUT_RATE = 44100
# Music is dense and long, so it is rendered at half rate and interpolated up at the end.
MUSIC_RATE = 22050
OGG_QUALITY = "4"
# lame's VBR level 6 lands the songs at about the Vorbis files' size (near 100 kbit/s).
MP3_VBR_QUALITY = "6"
EFFECT_PEAK_DBFS = -3.0
MUSIC_RMS_DBFS = -20.0
# Music is pulled down below its loudness target rather than ever passing this peak.
MUSIC_PEAK_CEILING_DBFS = -1.0
# A second of music quieter than this would be heard as a gap.
MUSIC_GAP_DBFS = -40.0
EFFECT_END_FADE_SECONDS = 0.02

AUDIO_DIR = Path(__file__).resolve().parents[2] / "content" / "Audio"
CLIP_LIST_NAME = "clips.json"

TWO_PI = 2.0 * math.pi
sin = math.sin

# ---------------------------------------------------------------------------------------------
# Signal building blocks. Signals are plain lists of floats; the work is pushed into map() and
# itertools so the per-sample loop runs in C wherever the maths allows it.


def silence(n):
    return [0.0] * n


def scaled(x, gain):
    return list(map(mul, x, repeat(gain)))


def added(a, b):
    return list(map(add, a, b))


def multiplied(a, b):
    return list(map(mul, a, b))


def samples(seconds, rate):
    return int(round(seconds * rate))


def sine(freq, n, rate, phase=0.0):
    w = TWO_PI * freq / rate
    return list(map(sin, map(add, map(mul, range(n), repeat(w)), repeat(phase))))


def running_phase(freqs, rate):
    """Phase of an oscillator whose frequency follows the given per-sample curve."""
    return list(accumulate(map(mul, freqs, repeat(TWO_PI / rate))))


def glide(f0, f1, n):
    """Exponential frequency curve from f0 to f1 over n samples."""
    if n <= 1:
        return [f0] * n
    ratio = (f1 / f0) ** (1.0 / (n - 1))
    return list(accumulate(repeat(ratio, n - 1), mul, initial=f0))


def decay(n, seconds, rate):
    """Exponential fall that reaches 1/e after the given time."""
    if n <= 0:
        return []
    ratio = math.exp(-1.0 / (seconds * rate))
    return list(accumulate(repeat(ratio, n - 1), mul, initial=1.0))


def envelope(points, n, rate):
    """Piecewise-linear curve through (seconds, level) points, holding the first and last levels."""
    out = [points[0][1]] * samples(points[0][0], rate)
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        count = samples(t1, rate) - samples(t0, rate)
        if count > 0:
            step = (v1 - v0) / count
            out.extend(map(add, repeat(v0), map(mul, range(count), repeat(step))))
    out.extend([points[-1][1]] * (n - len(out)))
    return out[:n]


def smooth_swell(n):
    """Raised-cosine rise from 0 to 1 over n samples, for attacks and releases without clicks."""
    if n <= 0:
        return []
    w = math.pi / n
    return [0.5 - 0.5 * math.cos(w * i) for i in range(n)]


def shape_edges(x, attack, release):
    """Smooth start and end so a note never starts or stops with a click."""
    attack = min(attack, len(x))
    release = min(release, len(x) - attack)
    if attack:
        x[:attack] = map(mul, x[:attack], smooth_swell(attack))
    if release:
        x[len(x) - release:] = map(mul, x[len(x) - release:], reversed(smooth_swell(release)))
    return x


def noise(n, rng):
    r = rng.random
    return [r() * 2.0 - 1.0 for _ in range(n)]


def mix_into(buf, start, sound, gain=1.0):
    """Adds a sound into a buffer; what falls outside the buffer is dropped."""
    begin = max(start, 0)
    end = min(len(buf), start + len(sound))
    if end <= begin:
        return
    part = sound[begin - start:end - start]
    buf[begin:end] = map(add, buf[begin:end], map(mul, part, repeat(gain)))


def mix_wrapped(buf, start, sound, gain):
    """Adds a sound into a looping buffer: a tail that runs past the end rings on at the start."""
    n = len(buf)
    pos = start % n
    done = 0
    while done < len(sound):
        take = min(n - pos, len(sound) - done)
        part = sound[done:done + take]
        buf[pos:pos + take] = map(add, buf[pos:pos + take], map(mul, part, repeat(gain)))
        done += take
        pos = 0


def ringing(n, rate, modes, phase_rng=None):
    """A struck body: a sum of decaying sines given as (frequency, amplitude, decay seconds)."""
    out = silence(n)
    limit = rate * 0.45
    for freq, amp, tau in modes:
        if freq >= limit:
            continue
        phase = phase_rng.random() * TWO_PI if phase_rng else 0.0
        out = added(out, multiplied(sine(freq, n, rate, phase), scaled(decay(n, tau, rate), amp)))
    return out


# ---------------------------------------------------------------------------------------------
# Filters


def lowpass(x, cutoff, rate):
    """One-pole lowpass: a gentle 6 dB per octave roll-off."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff, rate):
    return list(map(sub, x, lowpass(x, cutoff, rate)))


def state_variable(x, cutoffs, damping, rate):
    """Two-pole state-variable filter whose cutoff may move every sample; gives (low, band, high)."""
    if not isinstance(cutoffs, list):
        cutoffs = [cutoffs] * len(x)
    k = math.pi / rate
    low = band = 0.0
    lows = [0.0] * len(x)
    bands = [0.0] * len(x)
    highs = [0.0] * len(x)
    for i, (v, fc) in enumerate(zip(x, cutoffs)):
        f = 2.0 * sin(k * fc)
        low += f * band
        high = v - low - damping * band
        band += f * high
        lows[i] = low
        bands[i] = band
        highs[i] = high
    return lows, bands, highs


def comb(x, delay, feedback):
    """y[n] = x[n] + feedback * y[n - delay], worked out a delay-long block at a time."""
    y = list(x)
    n = len(y)
    for start in range(delay, n, delay):
        end = min(start + delay, n)
        y[start:end] = map(add, y[start:end], map(mul, y[start - delay:end - delay], repeat(feedback)))
    return y


def delayed(x, delay):
    if delay >= len(x):
        return silence(len(x))
    return [0.0] * delay + x[:len(x) - delay]


def allpass(x, delay, gain):
    """Schroeder allpass: smears echoes into a dense tail without colouring the sound."""
    v = comb(x, delay, gain)
    return list(map(add, delayed(v, delay), map(mul, v, repeat(-gain))))


# Comb and allpass lengths in samples at 44.1 kHz; mutually prime so their echoes do not line up.
REVERB_COMBS = (1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617)
REVERB_ALLPASSES = (556, 441, 341, 225)
# The right channel's lengths are longer by this much, which makes the tail wide.
REVERB_STEREO_SPREAD = 23
REVERB_ALLPASS_GAIN = 0.5


def comb_bank(x, rate, seconds, damping_hz):
    """Parallel combs that ring 60 dB down in the given time; damping darkens them like soft walls."""
    scale = rate / 44100.0
    source = lowpass(x, damping_hz, rate)
    wet = silence(len(x))
    for length in REVERB_COMBS:
        delay = max(1, round(length * scale))
        feedback = 10.0 ** (-3.0 * delay / (seconds * rate))
        wet = added(wet, comb(source, delay, feedback))
    return scaled(wet, 1.0 / len(REVERB_COMBS))


def diffuse(x, rate, spread):
    """Allpasses that smear the combs' echoes into a dense tail; a different spread gives the other ear."""
    scale = rate / 44100.0
    for length in REVERB_ALLPASSES:
        x = allpass(x, max(1, round((length + spread) * scale)), REVERB_ALLPASS_GAIN)
    return x


def reverb(x, rate, seconds, damping_hz):
    return diffuse(comb_bank(x, rate, seconds, damping_hz), rate, 0)


def echoes(x, delay, feedback):
    """Only the repeats of a feedback delay: the first comes after one delay at full level."""
    return scaled(list(map(sub, comb(x, delay, feedback), x)), 1.0 / feedback)


def with_loop_run_in(x, seconds, rate):
    """The loop's last stretch put in front of it, so a process with memory starts already ringing
    from the end and the loop's seam cannot be heard; gives the signal and how much was put in front."""
    lead = min(len(x), samples(seconds, rate))
    return x[len(x) - lead:] + x, lead


# Half-band interpolator taps: a Blackman-windowed sinc, each tap shared by a mirrored pair.
UPSAMPLE_PAIRS = 8


@lru_cache(maxsize=None)
def upsample_taps():
    taps = []
    span = 2 * UPSAMPLE_PAIRS
    for k in range(1, UPSAMPLE_PAIRS + 1):
        distance = k - 0.5
        pos = (UPSAMPLE_PAIRS - distance) / span
        window = 0.42 - 0.5 * math.cos(TWO_PI * pos) + 0.08 * math.cos(2.0 * TWO_PI * pos)
        taps.append(math.sin(math.pi * distance) / (math.pi * distance) * window)
    norm = 0.5 / sum(taps)
    return tuple(t * norm for t in taps)


def upsample_loop(x):
    """Doubles the rate of a looping signal; the interpolator reads across the loop's seam."""
    n = len(x)
    k = UPSAMPLE_PAIRS
    ext = x[-k:] + x + x[:k]
    between = silence(n)
    for pair, tap in enumerate(upsample_taps(), start=1):
        before = ext[k - pair + 1:k - pair + 1 + n]
        after = ext[k + pair:k + pair + n]
        between = list(map(add, between, map(mul, map(add, before, after), repeat(tap))))
    out = silence(2 * n)
    out[0::2] = x
    out[1::2] = between
    return out


# ---------------------------------------------------------------------------------------------
# Pitches and written music

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
REST = "-"


def midi(name):
    """'C4' is 60, 'F#3' 54, 'Bb2' 46."""
    step = NOTE_STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def melody(text, beats_per_bar, first_bar=0):
    """'E5:2 D5:1 G4:1 | ...' as (beat, note, beats); '-' rests. A bar that does not add up stops the build."""
    events = []
    for index, bar in enumerate(text.split("|")):
        pos = 0.0
        for token in bar.split():
            name, length = token.split(":")
            if name != REST:
                events.append(((first_bar + index) * beats_per_bar + pos, midi(name), float(length)))
            pos += float(length)
        if abs(pos - beats_per_bar) > 1e-9:
            raise ValueError(f"melody bar {first_bar + index + 1} lasts {pos} beats, not {beats_per_bar}: {bar.strip()}")
    return events


def chords(text):
    """One voicing a bar, lowest note first: 'C3 G3 B3 D4 | ...'."""
    return [[midi(name) for name in bar.split()] for bar in text.split("|")]


def bass_note(voicing):
    """The chord's root brought into the warm low octave C2..B2."""
    note = voicing[0]
    while note >= midi("C3"):
        note -= 12
    while note < midi("C2"):
        note += 12
    return note


# ---------------------------------------------------------------------------------------------
# Instruments. Fixed-length voices are cached per pitch: a track strikes the same few notes often.

TABLE_BITS = 12
TABLE_SIZE = 1 << TABLE_BITS
TABLE_MASK = TABLE_SIZE - 1
PHASE_FRACTION_BITS = 16


@lru_cache(maxsize=None)
def wavetable(harmonics):
    """One cycle of a waveform made of the given harmonic amplitudes."""
    return tuple(sum(a * sin(TWO_PI * k * i / TABLE_SIZE) for k, a in enumerate(harmonics, start=1))
                 for i in range(TABLE_SIZE))


def table_oscillator(table, freq, n, rate, phase01):
    inc = int(round(freq / rate * TABLE_SIZE * (1 << PHASE_FRACTION_BITS)))
    offset = int(phase01 * TABLE_SIZE) << PHASE_FRACTION_BITS
    indices = map(and_, map(rshift, map(add, map(mul, range(n), repeat(inc)), repeat(offset)),
                            repeat(PHASE_FRACTION_BITS)), repeat(TABLE_MASK))
    return list(map(table.__getitem__, indices))


def partial_tone(freq, rate, partials, attack_seconds, length_seconds, bright_decay=0.0):
    """Struck tone from (ratio, amplitude, decay) partials; higher notes die a little faster."""
    n = samples(length_seconds, rate)
    speed = (freq / 440.0) ** bright_decay
    tone = ringing(n, rate, [(freq * r, a, tau / speed) for r, a, tau in partials])
    return shape_edges(tone, samples(attack_seconds, rate), samples(0.05, rate))


MUSIC_BOX_PARTIALS = ((1.0, 1.0, 0.9), (2.0, 0.08, 0.4), (3.0, 0.22, 0.22), (5.93, 0.07, 0.08), (8.3, 0.03, 0.04))
MARIMBA_PARTIALS = ((1.0, 1.0, 0.42), (3.93, 0.30, 0.07), (9.2, 0.06, 0.025))
HARP_PARTIALS = tuple((float(k), math.sin(k * math.pi * 0.2) / k ** 1.3, 1.9 / (1.0 + 0.55 * (k - 1)))
                      for k in range(1, 11))
CHIME_PARTIALS = ((1.0, 1.0, 0.55), (2.0, 0.3, 0.3), (3.0, 0.12, 0.18), (4.16, 0.09, 0.09), (5.43, 0.04, 0.05))


@lru_cache(maxsize=None)
def music_box(note, rate):
    return partial_tone(hz(note), rate, MUSIC_BOX_PARTIALS, 0.002, 2.6, bright_decay=0.35)


@lru_cache(maxsize=None)
def marimba(note, rate):
    return partial_tone(hz(note), rate, MARIMBA_PARTIALS, 0.0015, 1.6, bright_decay=0.4)


@lru_cache(maxsize=None)
def harp(note, rate):
    return partial_tone(hz(note), rate, HARP_PARTIALS, 0.004, 3.2, bright_decay=0.3)


BELL_FULL_INDEX_HZ = 600.0


@lru_cache(maxsize=None)
def glass_bell(note, rate):
    """Two-operator FM with an inharmonic 3.5 ratio: a glassy strike whose brightness melts away.
    High notes get a smaller index so their upper sidebands stay below the half-rate mix's limit."""
    freq = hz(note)
    n = samples(4.5, rate)
    reach = min(1.0, math.sqrt(BELL_FULL_INDEX_HZ / freq))
    index = list(map(add, scaled(decay(n, 0.5, rate), 1.6 * reach), repeat(0.25 * reach)))
    modulator = multiplied(index, sine(freq * 3.5, n, rate))
    carrier = map(mul, range(n), repeat(TWO_PI * freq / rate))
    tone = multiplied(list(map(sin, map(add, carrier, modulator))), decay(n, 1.4, rate))
    return shape_edges(tone, samples(0.003, rate), samples(0.1, rate))


SOFT_PAD_TABLE = (1.0, 0.25, 0.11, 0.06, 0.035, 0.02)
ORGAN_PAD_TABLE = (1.0, 0.35, 0.12, 0.05)
STRINGS_TABLE = tuple(math.exp(-k / 5.0) / k for k in range(1, 15))


@lru_cache(maxsize=None)
def pad_voice(note, hold, rate, harmonics, detune_cents, attack_seconds, release_seconds):
    """A sustained wavetable voice with slow swells in and out; a few slightly detuned voices make a pad."""
    n = hold + samples(release_seconds, rate)
    freq = hz(note) * 2.0 ** (detune_cents / 1200.0)
    phase01 = (note * 0.37 + detune_cents * 0.11) % 1.0
    tone = table_oscillator(wavetable(harmonics), freq, n, rate, phase01)
    return shape_edges(tone, min(samples(attack_seconds, rate), hold), samples(release_seconds, rate))


@lru_cache(maxsize=None)
def warm_bass(note, hold, rate):
    """Round low tone: a sine with a little second and third harmonic, settling after its onset."""
    n = hold + samples(0.25, rate)
    phase = list(map(mul, range(n), repeat(TWO_PI * hz(note) / rate)))
    tone = added(added(list(map(sin, phase)), scaled(list(map(sin, map(mul, phase, repeat(2.0)))), 0.3)),
                 scaled(list(map(sin, map(mul, phase, repeat(3.0)))), 0.1))
    settle = list(map(add, scaled(decay(n, 0.35, rate), 0.35), repeat(0.65)))
    return shape_edges(multiplied(tone, settle), samples(0.015, rate), samples(0.25, rate))


def flute(note, seconds, rate, rng):
    """Breathy lead: vibrato that grows in after the attack, and a little filtered air."""
    n = samples(seconds + 0.3, rate)
    freq = hz(note)
    vibrato_depth = envelope([(0.0, 0.0), (0.25, 0.0), (0.8, 1.0)], n, rate)
    wobble = scaled(multiplied(vibrato_depth, sine(5.2, n, rate)), 0.004 * freq / 5.2)
    phase = list(map(add, map(mul, range(n), repeat(TWO_PI * freq / rate)), wobble))
    tone = added(list(map(sin, phase)), scaled(list(map(sin, map(mul, phase, repeat(2.0)))), 0.16))
    tone = added(tone, scaled(list(map(sin, map(mul, phase, repeat(3.0)))), 0.05))
    air = scaled(state_variable(noise(n, rng), freq * 2.0, 0.6, rate)[1], 0.12)
    swell = envelope([(0.0, 0.8), (seconds * 0.5, 1.0), (seconds + 0.3, 0.85)], n, rate)
    voice = multiplied(added(tone, air), swell)
    return shape_edges(voice, samples(0.09, rate), samples(0.3, rate))


def shaker(rate, rng):
    n = samples(0.09, rate)
    grain = multiplied(highpass(noise(n, rng), 5000.0, rate), decay(n, 0.022, rate))
    return shape_edges(grain, samples(0.006, rate), samples(0.02, rate))


# ---------------------------------------------------------------------------------------------
# Songs


class Song:
    """A looping arrangement: every note is placed on a beat, panned, and sent to a shared reverb.
    Notes that share a pan and sends are summed into one stem first, so each note is mixed only once."""

    def __init__(self, rate, bpm, beats_per_bar, bars, seed):
        self.rate = rate
        self.beat_seconds = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        self.length = samples(bars * beats_per_bar * self.beat_seconds, rate)
        self.stems = {}
        self.rng = random.Random(seed)

    def at(self, beat):
        return samples(beat * self.beat_seconds, self.rate)

    def hold(self, beats):
        return samples(beats * self.beat_seconds, self.rate)

    def place(self, beat, sound, gain, pan=0.0, reverb=0.0, echo=0.0):
        key = (pan, reverb, echo)
        if key not in self.stems:
            self.stems[key] = silence(self.length)
        mix_wrapped(self.stems[key], self.at(beat), sound, gain)

    def mixdown(self, reverb_seconds, damping_hz, echo_beats=0.0, echo_feedback=0.0):
        rate = self.rate
        left = silence(self.length)
        right = silence(self.length)
        reverb_send = silence(self.length)
        echo_send = silence(self.length)
        for (pan, reverb_level, echo_level), stem in self.stems.items():
            angle = (pan + 1.0) * math.pi / 4.0
            left = list(map(add, left, map(mul, stem, repeat(math.cos(angle)))))
            right = list(map(add, right, map(mul, stem, repeat(math.sin(angle)))))
            if reverb_level:
                reverb_send = list(map(add, reverb_send, map(mul, stem, repeat(reverb_level))))
            if echo_level:
                echo_send = list(map(add, echo_send, map(mul, stem, repeat(echo_level))))
        # 1.5 times the reverb time leaves what is cut off 90 dB down.
        sent, lead = with_loop_run_in(reverb_send, 1.5 * reverb_seconds + 0.5, rate)
        tail = comb_bank(sent, rate, reverb_seconds, damping_hz)
        left = added(left, diffuse(tail, rate, 0)[lead:])
        right = added(right, diffuse(tail, rate, REVERB_STEREO_SPREAD)[lead:])
        if echo_beats:
            delay = self.hold(echo_beats)
            repeats_to_silence = math.log(1e-3) / math.log(echo_feedback)
            sent, lead = with_loop_run_in(echo_send, 1.5 * repeats_to_silence * echo_beats * self.beat_seconds, rate)
            left = added(left, echoes(sent, delay, echo_feedback)[lead:])
            right = added(right, echoes(sent, delay + delay // 2, echo_feedback)[lead:])
        return left, right


def place_pad(song, bar, voicing, beats, harmonics, gain, attack, release, reverb, detunes=(-7.0, 7.0)):
    hold = song.hold(beats)
    for index, detune in enumerate(detunes):
        pan = -0.55 + 1.1 * index / (len(detunes) - 1)
        for note in voicing:
            voice = pad_voice(note, hold, song.rate, harmonics, detune, attack, release)
            song.place(bar * song.beats_per_bar, voice, gain, pan, reverb)


GIRIS_CHORDS = chords("""
    C3 G3 B3 D4 E4 | C3 F#3 A3 D4 E4 | E2 B3 D4 G4 | F2 A3 C4 E4 |
    C3 G3 B3 D4 E4 | C3 F#3 A3 D4 E4 | A2 E3 G3 C4 | G2 D3 G3 C4 D4 |
    A2 E3 G3 C4 E4 | E2 G3 B3 D4 | F2 A3 C4 E4 G4 | E2 G3 B3 C4 |
    D3 F3 A3 C4 E4 | A2 E3 G3 C4 | F2 A3 C4 E4 | G2 D3 E3 B3 |
    C3 G3 B3 D4 E4 | C3 F#3 A3 D4 E4 | F2 A3 C4 E4 G4 | G2 D3 G3 C4 D4""")
# The flute comes in after four bars of harp and pad; those bars are also where the loop lands.
GIRIS_FLUTE = """
    E5:2 D5:1 G4:1 | D5:2 A4:2 | C5:1.5 B4:0.5 A4:2 | G4:3 -:1 |
    E5:1 G5:1 A5:2 | G5:2 E5:1 D5:1 | C5:2 A4:2 | B4:3 -:1 |
    A4:1 C5:1 F5:2 | E5:3 -:1 | A5:2 G5:1 E5:1 | D5:4 |
    E5:2 D5:1 G4:1 | F#5:2 E5:1 D5:1 | C5:2 A4:2 | D5:3 -:1"""
GIRIS_HARP_QUARTERS = (0, 2, 4, 3)
GIRIS_HARP_EIGHTHS = (0, 1, 2, 3, 4, 3, 2, 1)
# The arpeggio climbs from left to right.
GIRIS_HARP_PANS = (-0.4, -0.2, 0.0, 0.2, 0.4)


def giris(rate):
    """Entrance: C Lydian at 75 bpm; harp arpeggios over an airy pad, a breathy flute, round bass."""
    song = Song(rate, bpm=75, beats_per_bar=4, bars=len(GIRIS_CHORDS), seed=101)
    for bar, voicing in enumerate(GIRIS_CHORDS):
        upper = voicing[1:]
        place_pad(song, bar, upper, 4.0, SOFT_PAD_TABLE, 0.05, 1.0, 1.6, 0.5)
        song.place(bar * 4, warm_bass(bass_note(voicing), song.hold(3.5), rate), 0.15, 0.0, 0.15)
        tones = [note + 12 for note in upper] + [note + 24 for note in upper]
        pattern = GIRIS_HARP_QUARTERS if bar < 4 else GIRIS_HARP_EIGHTHS
        step = 4.0 / len(pattern)
        for i, index in enumerate(pattern):
            velocity = 0.85 + 0.15 * song.rng.random()
            pan = GIRIS_HARP_PANS[index]
            song.place(bar * 4 + i * step, harp(tones[index % len(tones)], rate), 0.16 * velocity, pan, 0.45)
    for beat, note, beats in melody(GIRIS_FLUTE, 4, first_bar=4):
        song.place(beat, flute(note, beats * song.beat_seconds, rate, song.rng), 0.15, -0.15, 0.55)
    return song.mixdown(reverb_seconds=3.2, damping_hz=3500.0)


TRACK1_CHORDS_A = """
    D3 A3 D4 F#4 | B2 F#3 B3 D4 | G2 D3 G3 B3 | A2 E3 A3 C#4 |
    D3 A3 D4 F#4 | F#2 C#3 F#3 A3 | G2 D3 G3 B3 | A2 E3 A3 C#4"""
TRACK1_CHORDS = chords(TRACK1_CHORDS_A + """|
    B2 F#3 B3 D4 | G2 D3 G3 B3 | D3 A3 D4 F#4 | A2 E3 A3 C#4 |
    E2 B2 E3 G3 | G2 D3 G3 B3 | A2 D3 E3 A3 | A2 C#3 E3 A3 |""" + TRACK1_CHORDS_A + """|
    G2 D3 G3 B3 | A2 E3 A3 C#4 | F#2 C#3 F#3 A3 | B2 F#3 B3 D4 |
    E2 B2 E3 G3 | G2 D3 G3 B3 | A2 D3 E3 A3 | A2 C#3 E3 A3""")
TRACK1_TUNE = """
    -:3 | -:3 | -:3 | -:3 |
    F#5:2 A5:1 | A5:2 F#5:1 | G5:1.5 F#5:0.5 E5:1 | E5:3 |
    D5:1 F#5:1 B5:1 | B5:2 A5:1 | A5:1 F#5:2 | E5:3 |
    G5:2 E5:1 | D5:1 G5:1 B5:1 | A5:2 G5:1 | C#5:2 E5:1 |
    F#5:2 A5:1 | F#5:2 D5:1 | G5:1.5 F#5:0.5 E5:1 | E5:3 |
    F#5:2 A5:1 | A5:2 F#5:1 | G5:1.5 F#5:0.5 E5:1 | E5:3 |
    B5:2 G5:1 | A5:2 E5:1 | F#5:2 A5:1 | F#5:1 D5:2 |
    E5:2 G5:1 | B5:2 A5:1 | A5:1 G5:1 E5:1 | E5:3"""
TRACK1_ARPEGGIO = (0, 1, 2, 3, 2, 1)


def track1(rate):
    """D major waltz at 90 bpm: a music box plays arpeggio and tune over a soft organ-like pad."""
    song = Song(rate, bpm=90, beats_per_bar=3, bars=len(TRACK1_CHORDS), seed=202)
    for bar, voicing in enumerate(TRACK1_CHORDS):
        upper = voicing[1:]
        place_pad(song, bar, upper, 3.0, ORGAN_PAD_TABLE, 0.055, 0.6, 1.2, 0.4)
        song.place(bar * 3, warm_bass(bass_note(voicing), song.hold(2.5), rate), 0.13, 0.0, 0.1)
        tones = [note + 12 for note in upper] + [note + 24 for note in upper]
        for i, index in enumerate(TRACK1_ARPEGGIO):
            velocity = 0.8 + 0.2 * song.rng.random() + (0.15 if i == 0 else 0.0)
            song.place(bar * 3 + i * 0.5, music_box(tones[index], rate), 0.11 * velocity, -0.3, 0.5)
    for beat, note, beats in melody(TRACK1_TUNE, 3):
        song.place(beat, music_box(note + 12, rate), 0.2, 0.3, 0.55)
        song.place(beat, music_box(note, rate), 0.08, 0.3, 0.55)
    return song.mixdown(reverb_seconds=2.6, damping_hz=4500.0)


TRACK2_PHRASE_A = "F2 A3 C4 E4 | A2 G3 C4 E4 | Bb2 A3 D4 F4 | C3 Bb3 D4 F4"
TRACK2_PHRASE_B = "D3 A3 C4 F4 | A2 G3 C4 E4 | Bb2 A3 D4 F4 | C3 G3 Bb3 E4"
TRACK2_TUNE_A = "A5:1 C6:0.5 A5:0.5 G5:1 F5:1 | E5:1.5 G5:0.5 E5:1 C5:1 | D5:1 F5:1 A5:1.5 G5:0.5 | F5:2 G5:1 -:1"
TRACK2_TUNE_A2 = "C6:1 A5:1 G5:0.5 A5:0.5 F5:1 | G5:1.5 E5:0.5 C5:2 | D5:0.5 F5:0.5 A5:1 D6:1 C6:1 | Bb5:1 A5:1 G5:2"
TRACK2_TUNE_B = "F5:1 A5:1 C6:1 A5:1 | G5:1.5 E5:0.5 C5:2 | D5:1 F5:0.5 G5:0.5 A5:2 | G5:1 Bb5:1 E5:2"
# Phrases and the tune each carries; the first phrase is also where the loop lands, so it has none.
TRACK2_FORM = ((TRACK2_PHRASE_A, None), (TRACK2_PHRASE_A, TRACK2_TUNE_A), (TRACK2_PHRASE_B, None),
               (TRACK2_PHRASE_B, TRACK2_TUNE_B), (TRACK2_PHRASE_A, TRACK2_TUNE_A2), (TRACK2_PHRASE_A, TRACK2_TUNE_A),
               (TRACK2_PHRASE_B, None))
# (beat, chord tone, octave up): a low 3-3-2 figure answered by a higher hand in between.
TRACK2_LOW_HAND = ((0.0, 0, 0), (1.5, 1, 0), (3.0, 2, 0))
TRACK2_HIGH_HAND = ((0.5, 1, 1), (1.0, 2, 1), (2.0, 0, 1), (2.5, 1, 1), (3.5, 2, 1))
TRACK2_BASS = ((0.0, 0, 1.4), (2.5, 7, 0.9), (3.5, 0, 0.45))


def track2(rate):
    """F major at 96 bpm: marimba figures and tune over a warm walking bass and a faint shaker."""
    voicings = []
    tunes = []
    for phrase, (chord_text, tune) in enumerate(TRACK2_FORM):
        voicings.extend(chords(chord_text))
        if tune:
            tunes.extend(melody(tune, 4, first_bar=phrase * 4))
    song = Song(rate, bpm=96, beats_per_bar=4, bars=len(voicings), seed=303)
    shakes = [shaker(rate, song.rng) for _ in range(4)]
    for bar, voicing in enumerate(voicings):
        upper = voicing[1:]
        root = bass_note(voicing)
        for beat, offset, beats in TRACK2_BASS:
            song.place(bar * 4 + beat, warm_bass(root + offset, song.hold(beats), rate), 0.21, 0.0, 0.08)
        for hand, gain, pan in ((TRACK2_LOW_HAND, 0.2, -0.25), (TRACK2_HIGH_HAND, 0.13, 0.3)):
            for beat, index, octave in hand:
                velocity = 0.85 + 0.15 * song.rng.random()
                song.place(bar * 4 + beat, marimba(upper[index] + 12 * octave, rate), gain * velocity, pan, 0.25)
        if bar >= 4:
            for eighth in range(8):
                accent = 1.0 if eighth % 2 else 0.55
                song.place(bar * 4 + eighth * 0.5, shakes[(bar + eighth) % len(shakes)], 0.6 * accent, 0.45, 0.1)
    for beat, note, _ in tunes:
        song.place(beat, marimba(note, rate), 0.24, 0.05, 0.3)
    return song.mixdown(reverb_seconds=1.7, damping_hz=4000.0)


TRACK3_CHORDS = chords("""
    Ab2 Eb3 G3 C4 | F2 Ab3 C4 Eb4 G4 | Db3 F3 Ab3 C4 | Eb2 G3 Bb3 C4 |
    C3 G3 Bb3 Eb4 | F2 Ab3 C4 Eb4 | Db3 Ab3 C4 Eb4 F4 | Eb2 Ab3 Bb3 Eb4 |
    C3 G3 Ab3 Eb4 | Db3 F3 Ab3 C4 | Bb2 F3 Ab3 Db4 | Eb2 G3 Bb3 Eb4 |
    F2 Ab3 C4 Eb4 | Db3 F3 Ab3 C4 | Bb2 Ab3 C4 Db4 F4 | Eb2 Ab3 Bb3 Db4""")
TRACK3_BELLS = """
    C5:2 Eb5:1 G5:1 | Ab5:2 G5:2 | F5:3 C5:1 | Bb4:2 C5:1 Eb5:1 |
    G5:2 Eb5:2 | F5:1 Ab5:1 C6:2 | Ab5:2 F5:2 | Eb5:4 |
    C6:1 Bb5:1 G5:2 | F5:2 Ab5:2 | Db6:2 Bb5:1 F5:1 | G5:3 Eb5:1 |
    Ab5:2 C6:2 | C6:1 Ab5:1 F5:2 | C5:2 Db5:1 F5:1 | Eb5:2 Bb4:2"""
# Sparkles high above the tune in the second half: (bar, beat, chord tone).
TRACK3_SPARKLES = ((8, 2.5, 2), (9, 3.0, 1), (10, 2.5, 3), (11, 1.5, 2), (12, 2.5, 1), (13, 3.0, 2), (14, 2.5, 3))


def track3(rate):
    """A-flat major at 60 bpm: glassy FM bells with echoes over slow string chords and a low hum."""
    song = Song(rate, bpm=60, beats_per_bar=4, bars=len(TRACK3_CHORDS), seed=404)
    for bar, voicing in enumerate(TRACK3_CHORDS):
        upper = voicing[1:]
        place_pad(song, bar, upper, 4.0, STRINGS_TABLE, 0.045, 1.8, 2.2, 0.6, detunes=(-9.0, 0.0, 9.0))
        song.place(bar * 4, warm_bass(bass_note(voicing), song.hold(3.8), rate), 0.12, 0.0, 0.2)
    for beat, note, _ in melody(TRACK3_BELLS, 4):
        song.place(beat, glass_bell(note, rate), 0.2, -0.15, 0.5, echo=0.35)
    for bar, beat, index in TRACK3_SPARKLES:
        upper = TRACK3_CHORDS[bar][1:]
        song.place(bar * 4 + beat, glass_bell(upper[index % len(upper)] + 24, rate), 0.07, 0.4, 0.7, echo=0.5)
    return song.mixdown(reverb_seconds=4.0, damping_hz=3000.0, echo_beats=0.75, echo_feedback=0.38)


# ---------------------------------------------------------------------------------------------
# Effects, rendered straight at the output rate


def with_room(dry, rate, seconds, wet, damping_hz=4000.0):
    return added(dry, scaled(reverb(dry, rate, seconds, damping_hz), wet))


def crash(n, rate, rng, weight):
    """A cube's impact: a falling boom, a crunch that darkens as it fades, and chips that settle."""
    out = multiplied(list(map(sin, running_phase(glide(95.0, 38.0, samples(0.45, rate)) + [38.0] * n, rate)))[:n],
                     scaled(decay(n, 0.2 * weight, rate), 1.0))
    crunch_cutoff = glide(5500.0, 250.0, samples(0.35, rate)) + [250.0] * n
    crunch = state_variable(noise(n, rng), crunch_cutoff[:n], 0.9, rate)[0]
    out = added(out, multiplied(crunch, scaled(decay(n, 0.09 * weight, rate), 0.9)))
    chip_length = samples(0.08, rate)
    for chip in range(int(7 * weight)):
        start = samples(0.04 + 0.5 * rng.random() ** 1.5, rate)
        freq = 900.0 + 1800.0 * rng.random()
        sound = ringing(chip_length, rate, [(freq, 1.0, 0.012), (freq * 2.3, 0.4, 0.006)], rng)
        mix_into(out, start, sound, 0.25 * (1.0 - chip / (8.0 * weight)))
    return shape_edges(out, samples(0.001, rate), 0)


def olum_yukari(rate, rng):
    """A cube rises from below and crashes onto the character; the game starts this 1 s in."""
    n = samples(2.5, rate)
    impact = samples(1.75, rate)
    rumble = state_variable(noise(n, rng), 130.0, 0.8, rate)[0]
    rumble_level = envelope([(0.0, 0.0), (1.0, 0.45), (1.7, 0.8), (1.75, 0.3), (2.2, 0.0)], n, rate)
    out = multiplied(rumble, rumble_level)
    whoosh_cutoff = envelope([(0.0, 200.0), (0.9, 300.0), (1.72, 3200.0), (2.5, 3200.0)], n, rate)
    whoosh = state_variable(noise(n, rng), whoosh_cutoff, 0.5, rate)[1]
    whoosh_level = envelope([(0.0, 0.0), (0.7, 0.04), (1.0, 0.12), (1.72, 0.6), (1.76, 0.0)], n, rate)
    out = added(out, multiplied(whoosh, whoosh_level))
    rise = list(map(sin, running_phase(glide(80.0, 420.0, impact) + [420.0] * (n - impact), rate)))
    rise_level = envelope([(0.0, 0.0), (0.8, 0.03), (1.0, 0.06), (1.74, 0.22), (1.76, 0.0)], n, rate)
    out = added(out, multiplied(rise, rise_level))
    mix_into(out, impact, crash(n - impact, rate, rng, 1.3), 1.6)
    return with_room(out, rate, 1.3, 0.3)


def olum_asagi(rate, rng):
    """The character drops and lands hard: a short fall, then the crash."""
    n = samples(1.2, rate)
    impact = samples(0.16, rate)
    fall = list(map(sin, running_phase(glide(520.0, 160.0, impact) + [160.0] * (n - impact), rate)))
    fall_level = envelope([(0.0, 0.0), (0.03, 0.25), (0.15, 0.2), (0.165, 0.0)], n, rate)
    air = state_variable(noise(n, rng), envelope([(0.0, 2500.0), (0.16, 600.0)], n, rate), 0.6, rate)[1]
    out = added(multiplied(fall, fall_level), multiplied(air, scaled(fall_level, 0.8)))
    mix_into(out, impact, crash(n - impact, rate, rng, 1.0), 1.6)
    return with_room(out, rate, 1.0, 0.3)


def bolum_gecme(rate, rng):
    """Level passed: a rising C major chime that rings together, with a glint on top."""
    n = samples(1.6, rate)
    out = silence(n)
    for start, name, gain in ((0.0, "C6", 0.8), (0.09, "E6", 0.75), (0.18, "G6", 0.75), (0.3, "C7", 0.9)):
        tone = partial_tone(hz(midi(name)), rate, CHIME_PARTIALS, 0.002, 1.6 - start, bright_decay=0.2)
        mix_into(out, samples(start, rate), tone, gain)
    glint_start = samples(0.3, rate)
    glint_n = n - glint_start
    tremolo = list(map(add, scaled(sine(9.0, glint_n, rate), 0.5), repeat(0.5)))
    glint = multiplied(multiplied(sine(hz(midi("G7")), glint_n, rate), tremolo), decay(glint_n, 0.35, rate))
    mix_into(out, glint_start, shape_edges(glint, samples(0.03, rate), 0), 0.12)
    return with_room(out, rate, 1.8, 0.35, 6000.0)


def button_click(rate, rng):
    """A soft tap: a short falling blip over a small body, with a breath of noise on the edge."""
    n = samples(0.15, rate)
    blip = multiplied(list(map(sin, running_phase(glide(1700.0, 850.0, n), rate))), decay(n, 0.012, rate))
    body = multiplied(sine(430.0, n, rate), scaled(decay(n, 0.022, rate), 0.55))
    edge = multiplied(highpass(noise(n, rng), 3000.0, rate), scaled(decay(n, 0.002, rate), 0.3))
    return shape_edges(added(added(blip, body), edge), samples(0.0008, rate), samples(0.03, rate))


def footstep(rate, rng, pitch):
    n = samples(0.3, rate)
    thump = multiplied(list(map(sin, running_phase(glide(110.0 * pitch, 65.0 * pitch, n), rate))),
                       decay(n, 0.035, rate))
    pat = lowpass(lowpass(noise(n, rng), 1400.0 * pitch, rate), 1400.0 * pitch, rate)
    pat = multiplied(pat, scaled(decay(n, 0.02, rate), 2.2))
    knock = ringing(n, rate, [(620.0 * pitch, 0.18, 0.018), (1330.0 * pitch, 0.08, 0.01)], rng)
    return shape_edges(added(added(thump, pat), knock), samples(0.003, rate), samples(0.1, rate))


def walk(rate, rng):
    """Two soft steps half the clip apart, so it repeats as an even gait."""
    n = samples(0.7, rate)
    out = silence(n)
    mix_into(out, samples(0.01, rate), footstep(rate, rng, 1.0), 1.0)
    mix_into(out, samples(0.36, rate), footstep(rate, rng, 0.92), 0.85)
    return out


def breath(rate, rng):
    """A sleepy breath: a light inhale, a pause, and a longer, warmer exhale with a faint hum."""
    n = samples(1.0, rate)
    inhale_level = envelope([(0.0, 0.0), (0.05, 0.0), (0.3, 0.45), (0.42, 0.0)], n, rate)
    inhale = state_variable(noise(n, rng), 1300.0, 1.1, rate)[1]
    exhale_level = envelope([(0.0, 0.0), (0.48, 0.0), (0.58, 0.8), (0.75, 0.55), (0.97, 0.0)], n, rate)
    exhale_bands = state_variable(noise(n, rng), envelope([(0.48, 800.0), (0.97, 520.0)], n, rate), 1.2, rate)
    exhale = added(exhale_bands[1], scaled(exhale_bands[0], 0.25))
    hum = multiplied(list(map(sin, running_phase(glide(175.0, 150.0, n), rate))), scaled(exhale_level, 0.05))
    out = added(added(multiplied(inhale, smooth_curve(inhale_level)), multiplied(exhale, smooth_curve(exhale_level))), hum)
    return with_room(lowpass(out, 3500.0, rate), rate, 0.8, 0.25)


def smooth_curve(levels):
    """Rounds the corners of a linear envelope, for sounds as soft as breath."""
    return [v * v * (3.0 - 2.0 * v) if 0.0 <= v <= 1.0 else v for v in levels]


def death(rate, rng):
    """The character's gentle end: a soft poof and a sighing voice that sinks and wavers away."""
    n = samples(1.2, rate)
    vibrato = multiplied(envelope([(0.0, 0.0), (0.2, 0.0), (0.9, 1.0)], n, rate), sine(6.0, n, rate))
    pitch = list(map(add, glide(640.0, 210.0, n), scaled(vibrato, 18.0)))
    phase = running_phase(pitch, rate)
    voice = added(list(map(sin, phase)), scaled(list(map(sin, map(mul, phase, repeat(3.0)))), 0.12))
    voice = multiplied(voice, envelope([(0.0, 0.0), (0.04, 0.3), (0.3, 0.26), (1.1, 0.0)], n, rate))
    poof = state_variable(noise(n, rng), glide(3000.0, 400.0, n), 0.8, rate)[0]
    poof = multiplied(poof, scaled(decay(n, 0.06, rate), 1.0))
    return with_room(added(voice, poof), rate, 1.2, 0.35)


def transfer(rate, rng):
    """Teleport: air swept up and back down around a warbling tone, with a couple of echoes."""
    n = samples(0.8, rate)
    cutoff = envelope([(0.0, 400.0), (0.33, 4200.0), (0.72, 700.0)], n, rate)
    whoosh = state_variable(noise(n, rng), cutoff, 0.35, rate)[1]
    whoosh_level = envelope([(0.0, 0.0), (0.3, 0.7), (0.65, 0.0)], n, rate)
    warble = list(map(add, glide(320.0, 1250.0, n), scaled(sine(13.0, n, rate), 60.0)))
    tone = list(map(sin, running_phase(warble, rate)))
    tone_level = envelope([(0.0, 0.0), (0.12, 0.25), (0.4, 0.3), (0.6, 0.0)], n, rate)
    dry = added(multiplied(whoosh, smooth_curve(whoosh_level)), multiplied(tone, tone_level))
    wet = added(dry, scaled(echoes(dry, samples(0.09, rate), 0.35), 0.35))
    return with_room(wet, rate, 0.9, 0.25, 5000.0)


def bridge(rate, rng):
    """A wooden plank drops into place: a brush of air, a hollow knock, and two smaller settling taps."""
    n = samples(0.8, rate)
    air = state_variable(noise(n, rng), 1500.0, 1.0, rate)[1]
    out = multiplied(air, envelope([(0.0, 0.0), (0.11, 0.12), (0.125, 0.0)], n, rate))
    plank = ((190.0, 1.0, 0.09), (415.0, 0.6, 0.06), (760.0, 0.35, 0.04), (1360.0, 0.18, 0.022),
             (2110.0, 0.08, 0.012))
    for start, gain, pitch in ((0.12, 1.0, 1.0), (0.31, 0.45, 1.04), (0.43, 0.22, 0.97)):
        knock_n = samples(0.35, rate)
        modes = [(f * pitch, a, tau) for f, a, tau in plank]
        knock = ringing(knock_n, rate, modes, rng)
        hit = multiplied(lowpass(noise(knock_n, rng), 2500.0, rate), scaled(decay(knock_n, 0.004, rate), 1.5))
        mix_into(out, samples(start, rate), shape_edges(added(knock, hit), samples(0.001, rate), 0), gain)
    return with_room(out, rate, 0.7, 0.2)


def double(rate, rng):
    """A crack: a sharp split, a spray of splinters that thins out, and a dull thunk underneath."""
    n = samples(0.5, rate)
    onset = samples(0.015, rate)
    out = silence(n)
    split = multiplied(highpass(noise(n - onset, rng), 1800.0, rate), decay(n - onset, 0.012, rate))
    mix_into(out, onset, split, 1.0)
    thunk = ringing(n - onset, rate, [(150.0, 0.5, 0.06), (330.0, 0.3, 0.035)], rng)
    mix_into(out, onset, thunk, 1.0)
    for splinter in range(28):
        start = onset + samples(0.27 * (splinter / 28.0) ** 1.7 + 0.004 * rng.random(), rate)
        length = samples(0.004 + 0.004 * rng.random(), rate)
        freq = 2200.0 + 4000.0 * rng.random()
        grain = ringing(length, rate, [(freq, 1.0, 0.0015)], rng)
        mix_into(out, start, grain, 0.55 * (1.0 - splinter / 30.0) * (0.5 + 0.5 * rng.random()))
    return with_room(out, rate, 0.6, 0.15, 6000.0)


def remover(rate, rng):
    """A pop and a vanishing: a bubble bursts, then a sparkle and a breath of air fall away."""
    n = samples(0.8, rate)
    pop_n = samples(0.09, rate)
    pop = multiplied(list(map(sin, running_phase(glide(280.0, 1500.0, pop_n), rate))), decay(pop_n, 0.025, rate))
    out = silence(n)
    mix_into(out, 0, shape_edges(pop, samples(0.001, rate), samples(0.02, rate)), 1.0)
    grain_n = samples(0.12, rate)
    for grain in range(14):
        start = samples(0.07 + 0.045 * grain, rate)
        freq = 2400.0 * 0.89 ** grain * (0.95 + 0.1 * rng.random())
        sparkle = multiplied(sine(freq, grain_n, rate, rng.random() * TWO_PI), decay(grain_n, 0.03, rate))
        mix_into(out, start, shape_edges(sparkle, samples(0.003, rate), 0), 0.22 * (1.0 - grain / 15.0))
    air = state_variable(noise(n, rng), glide(3500.0, 500.0, n), 0.6, rate)[1]
    air_level = envelope([(0.0, 0.0), (0.06, 0.0), (0.15, 0.25), (0.7, 0.0)], n, rate)
    out = added(out, multiplied(air, air_level))
    return with_room(out, rate, 1.0, 0.3, 6000.0)


NEW_SECTION_RUN = ("D6", "E6", "F#6", "A6", "B6", "D7", "E7", "F#7")


def new_section(rate, rng):
    """A hidden part appears: a quick glassy run up the pentatonic over a shimmering swell."""
    n = samples(0.8, rate)
    out = silence(n)
    for step, name in enumerate(NEW_SECTION_RUN):
        start = samples(0.05 * step, rate)
        tone = partial_tone(hz(midi(name)), rate, CHIME_PARTIALS, 0.002, 0.8 - 0.05 * step, bright_decay=0.5)
        mix_into(out, start, tone, 0.35 + 0.05 * step)
    shimmer = silence(n)
    for name in ("D5", "A5", "F#6"):
        shimmer = added(shimmer, sine(hz(midi(name)), n, rate, rng.random() * TWO_PI))
    tremolo = list(map(add, scaled(sine(11.0, n, rate), 0.35), repeat(0.65)))
    shimmer_level = envelope([(0.0, 0.0), (0.35, 0.12), (0.78, 0.0)], n, rate)
    out = added(out, multiplied(multiplied(shimmer, tremolo), shimmer_level))
    return with_room(out, rate, 1.4, 0.4, 6500.0)


def lock(rate, rng):
    """A latch closing: a light metal click, then the firmer clack of the bolt with a thunk behind it."""
    n = samples(0.6, rate)
    out = silence(n)
    for start, gain, metal in ((0.03, 0.6, (2150.0, 3400.0, 5250.0, 7300.0)), (0.15, 1.0, (1650.0, 2900.0, 4700.0))):
        hit_n = samples(0.2, rate)
        modes = [(f, 1.0 / (k + 1), 0.02 / (k + 1)) for k, f in enumerate(metal)]
        ring = ringing(hit_n, rate, modes, rng)
        tick = multiplied(highpass(noise(hit_n, rng), 2500.0, rate), scaled(decay(hit_n, 0.0015, rate), 1.2))
        thunk = ringing(hit_n, rate, [(185.0, 0.7, 0.03), (430.0, 0.35, 0.018)], rng)
        hit = shape_edges(added(added(ring, tick), thunk), samples(0.0005, rate), samples(0.02, rate))
        mix_into(out, samples(start, rate), hit, gain)
    return with_room(out, rate, 0.5, 0.15, 6000.0)


# ---------------------------------------------------------------------------------------------
# The clip list, in the order clips.json keeps: name -> (kind, maker)

MUSIC = "music"
EFFECT = "effect"
CLIPS = {
    "olumYukari": (EFFECT, olum_yukari),
    "olumAsagi": (EFFECT, olum_asagi),
    "bolumGecme": (EFFECT, bolum_gecme),
    "buttonClick": (EFFECT, button_click),
    "giris": (MUSIC, giris),
    "track1": (MUSIC, track1),
    "track2": (MUSIC, track2),
    "track3": (MUSIC, track3),
    "death": (EFFECT, death),
    "walk": (EFFECT, walk),
    "breath": (EFFECT, breath),
    "transfer": (EFFECT, transfer),
    "bridge": (EFFECT, bridge),
    "double": (EFFECT, double),
    "remover": (EFFECT, remover),
    "newSection": (EFFECT, new_section),
    "lock": (EFFECT, lock),
}


def decibels(value):
    return 20.0 * math.log10(value) if value > 0.0 else -math.inf


def peak_of(channels):
    return max(max(map(abs, channel)) for channel in channels)


def rms_of(channels):
    total = sum(math.fsum(map(mul, channel, channel)) for channel in channels)
    return math.sqrt(total / sum(len(channel) for channel in channels))


def per_second_rms(channels):
    seconds = []
    for start in range(0, len(channels[0]), OUT_RATE):
        seconds.append(decibels(rms_of([channel[start:start + OUT_RATE] for channel in channels])))
    return seconds


def seam_ratio(channels):
    """How the step from the last sample back to the first compares with the clip's average step."""
    worst = 0.0
    for channel in channels:
        average = math.fsum(map(abs, map(sub, channel[1:], channel[:-1]))) / (len(channel) - 1)
        worst = max(worst, abs(channel[0] - channel[-1]) / average)
    return worst


def master_music(left, right):
    channels = [upsample_loop(left), upsample_loop(right)]
    gain = 10.0 ** (MUSIC_RMS_DBFS / 20.0) / rms_of(channels)
    ceiling = 10.0 ** (MUSIC_PEAK_CEILING_DBFS / 20.0)
    gain = min(gain, ceiling / peak_of(channels))
    return [scaled(channel, gain) for channel in channels]


def master_effect(mono):
    end = samples(EFFECT_END_FADE_SECONDS, OUT_RATE)
    shape_edges(mono, 0, end)
    return [scaled(mono, 10.0 ** (EFFECT_PEAK_DBFS / 20.0) / peak_of([mono]))]


def pcm16(channels):
    frames = len(channels[0])
    interleaved = [0] * (frames * len(channels))
    for index, channel in enumerate(channels):
        # Adding 32768.5 before truncating rounds to nearest without a call per sample.
        interleaved[index::len(channels)] = [int(v * 32767.0 + 32768.5) - 32768 for v in channel]
    pcm = array.array("h", interleaved)
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def serial_number(name):
    """A fixed Ogg stream serial per clip, so every run writes the same bytes."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def make_clip(name, wav_dir, out_dir):
    started = time.monotonic()
    kind, maker = CLIPS[name]
    if kind == MUSIC:
        channels = master_music(*maker(MUSIC_RATE))
    else:
        channels = master_effect(maker(OUT_RATE, random.Random(serial_number(name))))
    wav_path = Path(wav_dir) / f"{name}.wav"
    with wave.open(str(wav_path), "wb") as wav:
        wav.setnchannels(len(channels))
        wav.setsampwidth(2)
        wav.setframerate(OUT_RATE)
        wav.writeframes(pcm16(channels))
    subprocess.run(["oggenc", "--quiet", "--quality", OGG_QUALITY, "--serial", str(serial_number(name)),
                    "--output", str(Path(out_dir) / f"{name}.ogg"), str(wav_path)], check=True)
    subprocess.run(["lame", "--silent", "--nohist", "-V", MP3_VBR_QUALITY, str(wav_path),
                    str(Path(out_dir) / f"{name}.mp3")], check=True)
    stats = {
        "name": name,
        "kind": kind,
        "length": round(len(channels[0]) / OUT_RATE, 3),
        "channels": len(channels),
        "peak": decibels(peak_of(channels)),
        "rms": decibels(rms_of(channels)),
        "seconds": time.monotonic() - started,
    }
    if kind == MUSIC:
        stats["per_second"] = per_second_rms(channels)
        stats["seam"] = seam_ratio(channels)
    return stats


def report(results, show_per_second):
    print(f"{'clip':<12} {'kind':<6} {'length s':>8} {'ch':>2} {'peak dBFS':>9} {'RMS dBFS':>8}"
          f"  {'quietest/loudest second':>23} {'seam':>5} {'time s':>6}")
    for stats in results:
        line = (f"{stats['name']:<12} {stats['kind']:<6} {stats['length']:>8.3f} {stats['channels']:>2}"
                f" {stats['peak']:>9.1f} {stats['rms']:>8.1f}")
        if stats["kind"] == MUSIC:
            seconds = stats["per_second"]
            line += f"  {min(seconds):>11.1f} {max(seconds):>11.1f} {stats['seam']:>5.2f}"
        else:
            line += " " * 32
        print(line + f" {stats['seconds']:>6.1f}")
    if show_per_second:
        for stats in results:
            if stats["kind"] == MUSIC:
                print(f"{stats['name']} RMS dBFS per second: " + " ".join(f"{v:.0f}" for v in stats["per_second"]))


def problems_of(results):
    problems = []
    for stats in results:
        if stats["peak"] >= 0.0:
            problems.append(f"{stats['name']}: clips at {stats['peak']:.2f} dBFS")
        if stats["kind"] == MUSIC and min(stats["per_second"]) < MUSIC_GAP_DBFS:
            problems.append(f"{stats['name']}: a second falls to {min(stats['per_second']):.1f} dBFS, heard as a gap")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=AUDIO_DIR, help="folder for the .ogg and .mp3 files and clips.json")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="clips made at the same time")
    parser.add_argument("--per-second", action="store_true", help="also print every music second's RMS level")
    parser.add_argument("clips", nargs="*", help="only these clips (default: all)")
    args = parser.parse_args()
    unknown = [name for name in args.clips if name not in CLIPS]
    if unknown:
        parser.error(f"no clip named {', '.join(unknown)}; clips: {', '.join(CLIPS)}")
    for encoder, package in (("oggenc", "vorbis-tools"), ("lame", "lame")):
        if shutil.which(encoder) is None:
            sys.exit(f"make_audio: {encoder} not found; install the Debian package {package}")
    names = args.clips or list(CLIPS)
    args.out.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    # The long songs go first so the short effects fill the gaps beside them.
    order = sorted(names, key=lambda name: CLIPS[name][0] != MUSIC)
    with tempfile.TemporaryDirectory(prefix="stepfall-audio-") as wav_dir:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = {name: pool.submit(make_clip, name, wav_dir, args.out) for name in order}
            results = [futures[name].result() for name in names]
    list_path = args.out / CLIP_LIST_NAME
    lengths = {}
    if list_path.exists():
        lengths = json.loads(list_path.read_text(encoding="utf-8"))
    for stats in results:
        lengths[stats["name"]] = stats["length"]
    ordered = {name: lengths[name] for name in CLIPS if name in lengths}
    ordered.update({name: length for name, length in lengths.items() if name not in CLIPS})
    list_path.write_text(json.dumps(ordered, indent=2) + "\n", encoding="utf-8")
    report(results, args.per_second)
    print(f"made {len(results)} clips in {time.monotonic() - started:.1f} s")
    problems = problems_of(results)
    for problem in problems:
        print(f"make_audio: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
