#!/usr/bin/env python3
"""Writes the game's sound effects and music loops as WAV files from the recipe table beside this
script (recipes.json). Only the standard library is used, and the output depends on nothing but the
recipes: every run writes the same bytes (noise comes from a generator seeded by the clip's name).

Usage: make_sounds.py [--recipes FILE] [--out DIR] [--check]
  --out DIR   where the clips go: DIR/Fx/<name>.wav and DIR/Music/<name>.wav (default: the
              repository's data/Audio/Generated, which is not committed)
  --check     only read and check the recipes
A recipe with an unknown field or a value out of range is refused with a message naming the clip
and the field; nothing is written then (exit status 2).

Effects are mono 16-bit at 22,050 Hz and shorter than a second. A music recipe describes a loop of
whole bars (20 to 40 seconds): a chord progression, a seeded melody and the voices that play it;
notes that ring past the end wrap round to the start, so the loop has no seam.

An effect's "gain" drives its shaping (how hard its peaks are rounded off); its "level" (0.05 to 1,
default 1) only scales the finished clip, so a clip that plays over others can be made quieter
without changing its sound. Every clip's peak lies near full scale at level 1."""
import argparse
import array
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "Audio", "Generated"))
WAVES = ("sine", "square", "triangle", "saw")
CURVES = ("exp", "lin")
SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11),
    "minor": (0, 2, 3, 5, 7, 8, 10),
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "mixolydian": (0, 2, 4, 5, 7, 9, 10),
    "pentatonic": (0, 2, 4, 7, 9, 12, 14),
}
VOICES = ("bass", "chords", "arp", "lead", "drums", "bells")


class RecipeError(Exception):
    pass


# ---- checking -------------------------------------------------------------------------------

def _number(clip, where, value, lo, hi, integer=False):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or (integer and not isinstance(value, int)):
        raise RecipeError('clip "%s": %s must be %s' % (clip, where, "a whole number" if integer else "a number"))
    if not (lo <= value <= hi):
        raise RecipeError('clip "%s": %s %s is out of range (%s to %s)' % (clip, where, value, lo, hi))
    return value


def _choice(clip, where, value, options):
    if value not in options:
        raise RecipeError('clip "%s": %s "%s" is not one of %s' % (clip, where, value, ", ".join(options)))
    return value


def _fields(clip, where, obj, required, optional):
    if not isinstance(obj, dict):
        raise RecipeError('clip "%s": %s must be an object' % (clip, where))
    for key in obj:
        if key not in required and key not in optional:
            raise RecipeError('clip "%s": unknown field "%s"%s' % (clip, key, "" if where == "recipe" else " in " + where))
    for key in required:
        if key not in obj:
            raise RecipeError('clip "%s": %s has no "%s"' % (clip, where, key))


LAYER_FIELDS = {"type", "start", "length", "wave", "freq", "to", "sweep", "vibrato", "vibrato_depth", "cutoff",
                "cutoff_to", "highpass", "gain", "attack", "hold", "curve", "arp", "step", "repeat", "every",
                "repeat_gain"}


def check_layer(clip, i, layer, duration):
    where = "layers[%d]" % i
    _fields(clip, where, layer, {"type", "length"}, LAYER_FIELDS)
    kind = _choice(clip, where + ".type", layer["type"], ("tone", "noise"))
    start = _number(clip, where + ".start", layer.get("start", 0.0), 0.0, duration)
    length = _number(clip, where + ".length", layer["length"], 0.005, duration)
    if start + length > duration + 1e-9:
        raise RecipeError('clip "%s": %s ends at %.3f s, after the clip\'s %.3f s' % (clip, where, start + length, duration))
    if kind == "tone":
        _choice(clip, where + ".wave", layer.get("wave", "sine"), WAVES)
        _number(clip, where + ".freq", layer.get("freq", 440), 20, 12000)
        _number(clip, where + ".to", layer.get("to", layer.get("freq", 440)), 20, 12000)
        for f in ("cutoff", "cutoff_to", "highpass"):
            if f in layer:
                raise RecipeError('clip "%s": field "%s" in %s belongs to noise layers' % (clip, f, where))
    else:
        for f in ("wave", "freq", "to", "vibrato", "vibrato_depth", "arp", "step"):
            if f in layer:
                raise RecipeError('clip "%s": field "%s" in %s belongs to tone layers' % (clip, f, where))
        _number(clip, where + ".cutoff", layer.get("cutoff", 8000), 50, 11000)
        _number(clip, where + ".cutoff_to", layer.get("cutoff_to", layer.get("cutoff", 8000)), 50, 11000)
        _number(clip, where + ".highpass", layer.get("highpass", 0), 0, 10000)
    _choice(clip, where + ".sweep", layer.get("sweep", "exp"), ("exp", "lin"))
    _number(clip, where + ".vibrato", layer.get("vibrato", 0), 0, 40)
    _number(clip, where + ".vibrato_depth", layer.get("vibrato_depth", 0), 0, 12)
    _number(clip, where + ".gain", layer.get("gain", 1.0), 0.0, 1.0)
    attack = _number(clip, where + ".attack", layer.get("attack", 0.002), 0.0, length)
    _number(clip, where + ".hold", layer.get("hold", 0.0), 0.0, length - attack)
    _choice(clip, where + ".curve", layer.get("curve", "exp"), CURVES)
    if "arp" in layer:
        arp = layer["arp"]
        if not isinstance(arp, list) or not arp or len(arp) > 16:
            raise RecipeError('clip "%s": %s.arp must be a list of 1 to 16 semitone steps' % (clip, where))
        for j, s in enumerate(arp):
            _number(clip, "%s.arp[%d]" % (where, j), s, -36, 36, integer=True)
        step = _number(clip, where + ".step", layer.get("step", 0.05), 0.01, 0.5)
        if step * (len(arp) - 1) >= length:
            raise RecipeError('clip "%s": %s.arp needs more than its length of %.3f s' % (clip, where, length))
    elif "step" in layer:
        raise RecipeError('clip "%s": %s.step needs an arp' % (clip, where))
    repeat = _number(clip, where + ".repeat", layer.get("repeat", 1), 1, 16, integer=True)
    every = _number(clip, where + ".every", layer.get("every", length), 0.005, duration)
    _number(clip, where + ".repeat_gain", layer.get("repeat_gain", 1.0), 0.0, 1.0)
    if start + every * (repeat - 1) + length > duration + 1e-9:
        raise RecipeError('clip "%s": %s repeats past the clip\'s end' % (clip, where))


def check_effect(e):
    clip = e.get("name", "?") if isinstance(e, dict) else "?"
    _fields(clip, "recipe", e, {"name", "id", "duration", "layers"}, {"gain", "level"})
    if not isinstance(clip, str) or not clip.isidentifier():
        raise RecipeError('clip "%s": the name must be a plain identifier' % clip)
    _number(clip, "id", e["id"], 1, 97, integer=True)
    duration = _number(clip, "duration", e["duration"], 0.02, 0.99)
    _number(clip, "gain", e.get("gain", 0.8), 0.05, 1.0)
    _number(clip, "level", e.get("level", 1.0), 0.05, 1.0)
    layers = e["layers"]
    if not isinstance(layers, list) or not (1 <= len(layers) <= 8):
        raise RecipeError('clip "%s": layers must be a list of 1 to 8 layers' % clip)
    for i, layer in enumerate(layers):
        check_layer(clip, i, layer, duration)


def check_music(m):
    clip = m.get("name", "?") if isinstance(m, dict) else "?"
    _fields(clip, "recipe", m, {"name", "id", "bpm", "bars", "key", "scale", "progression", "seed", "voices"},
            {"gain", "lead_octave"})
    if not isinstance(clip, str) or not clip.isidentifier():
        raise RecipeError('clip "%s": the name must be a plain identifier' % clip)
    _number(clip, "id", m["id"], 1, 5, integer=True)
    bpm = _number(clip, "bpm", m["bpm"], 60, 180)
    bars = _number(clip, "bars", m["bars"], 2, 64, integer=True)
    _number(clip, "key", m["key"], 36, 72, integer=True)
    _choice(clip, "scale", m["scale"], tuple(SCALES))
    _number(clip, "seed", m["seed"], 0, 2 ** 31 - 1, integer=True)
    _number(clip, "gain", m.get("gain", 0.8), 0.05, 1.0)
    _number(clip, "lead_octave", m.get("lead_octave", 1), 0, 2, integer=True)
    prog = m["progression"]
    if not isinstance(prog, list) or not (1 <= len(prog) <= 16):
        raise RecipeError('clip "%s": progression must be a list of 1 to 16 scale degrees' % clip)
    for j, d in enumerate(prog):
        _number(clip, "progression[%d]" % j, d, 1, 7, integer=True)
    voices = m["voices"]
    if not isinstance(voices, list) or not voices:
        raise RecipeError('clip "%s": voices must be a non-empty list' % clip)
    for j, v in enumerate(voices):
        _choice(clip, "voices[%d]" % j, v, VOICES)
    seconds = bars * 4 * 60.0 / bpm
    if not (20.0 <= seconds <= 40.0):
        raise RecipeError('clip "%s": %d bars at %s beats a minute last %.2f s, not 20 to 40 s' % (clip, bars, bpm, seconds))


def check_table(table):
    if not isinstance(table, dict):
        raise RecipeError("the recipe table must be an object")
    for key in table:
        if key not in ("effects", "music", "_notes"):
            raise RecipeError('unknown section "%s"' % key)
    seen_names, seen_fx, seen_music = set(), set(), set()
    for section, checker, seen in (("effects", check_effect, seen_fx), ("music", check_music, seen_music)):
        entries = table.get(section, [])
        if not isinstance(entries, list):
            raise RecipeError('section "%s" must be a list' % section)
        for e in entries:
            checker(e)
            if e["name"] in seen_names:
                raise RecipeError('clip "%s": a second recipe has this name' % e["name"])
            if e["id"] in seen:
                raise RecipeError('clip "%s": id %d already has a recipe' % (e["name"], e["id"]))
            seen_names.add(e["name"])
            seen.add(e["id"])


# ---- synthesis ------------------------------------------------------------------------------

def _osc(wave_name, phase):
    p = phase - math.floor(phase)
    if wave_name == "sine":
        return math.sin(2.0 * math.pi * p)
    if wave_name == "square":
        return 1.0 if p < 0.5 else -1.0
    if wave_name == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    return 2.0 * p - 1.0


def _envelope(n, attack, hold, curve):
    a = int(attack * RATE)
    h = int(hold * RATE)
    rest = max(1, n - a - h)
    env = [0.0] * n
    for i in range(n):
        if i < a:
            env[i] = i / a
        elif i < a + h:
            env[i] = 1.0
        else:
            x = (i - a - h) / rest
            env[i] = math.exp(-6.9 * x) * (1.0 - x) if curve == "exp" else 1.0 - x
    return env


def _tone(n, wave_name, f0, f1, sweep, vib, vib_depth):
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** x if sweep == "exp" else f0 + (f1 - f0) * x
        if vib:
            f *= 2.0 ** (vib_depth / 12.0 * math.sin(2.0 * math.pi * vib * i / RATE))
        phase += f / RATE
        out[i] = _osc(wave_name, phase)
    return out


def _noise(n, rng, c0, c1, sweep, highpass):
    out = [0.0] * n
    low = 0.0
    hp_low = 0.0
    hp_k = 1.0 - math.exp(-2.0 * math.pi * highpass / RATE) if highpass else 0.0
    for i in range(n):
        x = i / n
        c = c0 * (c1 / c0) ** x if sweep == "exp" else c0 + (c1 - c0) * x
        k = 1.0 - math.exp(-2.0 * math.pi * c / RATE)
        low += k * (rng.uniform(-1.0, 1.0) - low)
        v = low
        if hp_k:
            hp_low += hp_k * (v - hp_low)
            v -= hp_low
        out[i] = v
    peak = max(1e-9, max(abs(v) for v in out))
    return [v / peak for v in out]


def render_layer(layer, rng):
    length = layer["length"]
    attack = layer.get("attack", 0.002)
    hold = layer.get("hold", 0.0)
    curve = layer.get("curve", "exp")
    sweep = layer.get("sweep", "exp")
    if layer["type"] == "noise":
        n = int(length * RATE)
        c0 = layer.get("cutoff", 8000)
        sig = _noise(n, rng, c0, layer.get("cutoff_to", c0), sweep, layer.get("highpass", 0))
        env = _envelope(n, attack, hold, curve)
        return [s * e for s, e in zip(sig, env)]
    f0 = layer.get("freq", 440)
    f1 = layer.get("to", f0)
    notes = layer.get("arp", [0])
    step = layer.get("step", length)
    out = [0.0] * int(length * RATE)
    for j, semis in enumerate(notes):
        begin = int(j * step * RATE)
        dur = step if j < len(notes) - 1 else length - j * step
        n = min(int(dur * RATE), len(out) - begin)
        ratio = 2.0 ** (semis / 12.0)
        sig = _tone(n, layer.get("wave", "sine"), f0 * ratio, f1 * ratio, sweep,
                    layer.get("vibrato", 0), layer.get("vibrato_depth", 0))
        env = _envelope(n, min(attack, dur), min(hold, max(0.0, dur - attack)), curve)
        for i in range(n):
            out[begin + i] += sig[i] * env[i]
    return out


def _finish(mix, gain, fade):
    peak = max(1e-9, max(abs(v) for v in mix))
    scale = gain / peak
    n = len(mix)
    f = min(n, int(fade * RATE))
    out = []
    for i, v in enumerate(mix):
        v = math.tanh(1.2 * v * scale) / math.tanh(1.2)
        if f and i >= n - f:
            v *= (n - i) / f
        out.append(v)
    return out


def render_effect(e):
    n = int(e["duration"] * RATE)
    mix = [0.0] * n
    for i, layer in enumerate(e["layers"]):
        rng = random.Random(zlib.crc32(("%s/%d" % (e["name"], i)).encode()))
        sig = render_layer(layer, rng)
        g = layer.get("gain", 1.0)
        for r in range(layer.get("repeat", 1)):
            begin = int((layer.get("start", 0.0) + r * layer.get("every", layer["length"])) * RATE)
            rg = g * layer.get("repeat_gain", 1.0) ** r
            for k, v in enumerate(sig):
                if begin + k < n:
                    mix[begin + k] += v * rg
    level = e.get("level", 1.0)
    return [v * level for v in _finish(mix, e.get("gain", 0.8), 0.004)]


def _midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class _Mixer:
    def __init__(self, n):
        self.n = n
        self.buf = [0.0] * n
        self.cache = {}

    def note(self, key, render):
        if key not in self.cache:
            self.cache[key] = render()
        return self.cache[key]

    def add(self, start, sig, gain):
        # Wraps round the end so the loop joins without a seam.
        n = self.n
        s = start % n
        first = min(len(sig), n - s)
        b = self.buf
        b[s:s + first] = [x + y * gain for x, y in zip(b[s:s + first], sig[:first])]
        done = first
        while done < len(sig):
            part = min(len(sig) - done, n)
            b[0:part] = [x + y * gain for x, y in zip(b[0:part], sig[done:done + part])]
            done += part


def _voice_note(wave_name, freq, dur, attack, curve, bright=0.0):
    n = int(dur * RATE)
    sig = _tone(n, wave_name, freq, freq, "exp", 0, 0)
    if bright:
        over = _tone(n, "sine", freq * 2, freq * 2, "exp", 0, 0)
        sig = [a + bright * b for a, b in zip(sig, over)]
    env = _envelope(n, attack, 0.0, curve)
    return [s * e for s, e in zip(sig, env)]


def render_music(m):
    beat = 60.0 / m["bpm"]
    bar = 4 * beat
    n = int(round(m["bars"] * bar * RATE))
    mix = _Mixer(n)
    rng = random.Random(m["seed"])
    scale = SCALES[m["scale"]]
    root = m["key"]
    voices = set(m["voices"])
    prog = m["progression"]

    def degree_note(deg, octave=0):
        d = deg - 1
        return root + 12 * (octave + d // 7) + scale[d % 7]

    def at(t):
        return int(round(t * RATE))

    # The melody: a two-bar phrase drawn once and repeated with small changes, so it sounds composed.
    rhythms = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2], [2, 1, 1], [1, 1, 2]]
    phrase = []
    pos = rng.randrange(0, 5)
    for _ in range(2):
        for d in rng.choice(rhythms):
            pos = max(0, min(9, pos + rng.choice((-2, -1, -1, 1, 1, 2, 0))))
            phrase.append((pos, d))
    for b in range(m["bars"]):
        t0 = b * bar
        deg = prog[b % len(prog)]
        chord = [degree_note(deg), degree_note(deg + 2), degree_note(deg + 4)]
        if "bass" in voices:
            pattern = (0, 2, 2.5, 3) if b % 2 else (0, 1.5, 2, 3.5)
            for k, p in enumerate(pattern):
                note = chord[0] - 24 + (7 if k == 2 else 0)
                sig = mix.note(("bass", note), lambda note=note: _voice_note("triangle", _midi(note), beat * 0.9, 0.005, "exp", 0.3))
                mix.add(at(t0 + p * beat), sig, 0.30)
        if "chords" in voices:
            for note in chord:
                sig = mix.note(("pad", note), lambda note=note: _voice_note("triangle", _midi(note - 12), bar * 1.05, 0.08, "lin"))
                mix.add(at(t0), sig, 0.07)
        if "arp" in voices:
            for k in range(8):
                note = chord[(0, 1, 2, 1)[k % 4]] + (12 if k >= 4 else 0)
                sig = mix.note(("arp", note), lambda note=note: _voice_note("square", _midi(note), beat * 0.45, 0.003, "exp"))
                mix.add(at(t0 + k * beat / 2), sig, 0.045)
        if "bells" in voices and b % 2 == 0:
            note = chord[2] + 12
            sig = mix.note(("bell", note), lambda note=note: _voice_note("sine", _midi(note), beat * 2, 0.002, "exp", 0.5))
            mix.add(at(t0), sig, 0.10)
        if "drums" in voices:
            kick = mix.note(("kick",), lambda: [s * e for s, e in zip(_tone(at(0.18), "sine", 130, 45, "exp", 0, 0),
                                                                   _envelope(at(0.18), 0.001, 0.02, "exp"))])
            snare_rng = random.Random(m["seed"] + 1)
            snare = mix.note(("snare",), lambda: [0.7 * a + 0.3 * b for a, b in zip(
                _noise(at(0.16), snare_rng, 6000, 3000, "exp", 900), _tone(at(0.16), "sine", 190, 160, "exp", 0, 0))])
            snare = mix.note(("snare_env",), lambda: [s * e for s, e in zip(snare, _envelope(len(snare), 0.001, 0.0, "exp"))])
            hat_rng = random.Random(m["seed"] + 2)
            hat = mix.note(("hat",), lambda: [s * e for s, e in zip(_noise(at(0.05), hat_rng, 10000, 10000, "exp", 6000),
                                                                  _envelope(at(0.05), 0.001, 0.0, "exp"))])
            for k in (0, 2):
                mix.add(at(t0 + k * beat), kick, 0.38)
            for k in (1, 3):
                mix.add(at(t0 + k * beat), snare, 0.16)
            for k in range(8):
                mix.add(at(t0 + k * beat / 2), hat, 0.05 if k % 2 else 0.08)
        if "lead" in voices and (b // 2) % 4 != 3:
            t = t0 if b % 2 == 0 else None
            if t is not None:
                vary = (b // 2) % 2
                octave = m.get("lead_octave", 1)
                for idx, (p, d) in enumerate(phrase):
                    if vary and idx == len(phrase) - 1:
                        p = 0
                    note = degree_note(p + 1, octave)
                    sig = mix.note(("lead", note, d), lambda note=note, d=d: _voice_note(
                        "square" if m["scale"] != "pentatonic" else "triangle", _midi(note), d * beat * 0.95, 0.01, "exp", 0.2))
                    mix.add(at(t), sig, 0.085)
                    t += d * beat
    peak = max(1e-9, max(abs(v) for v in mix.buf))
    g = m.get("gain", 0.8) / peak
    return [math.tanh(1.1 * v * g) / math.tanh(1.1) for v in mix.buf]


def wav_bytes(samples):
    pcm = array.array("h", [max(-32767, min(32767, int(round(v * 32767)))) for v in samples])
    if sys.byteorder != "little":
        pcm.byteswap()
    frames = pcm.tobytes()
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, RATE, RATE * 2, 2, 16,
                         b"data", len(frames))
    return header + frames


def _write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = os.path.join(os.path.dirname(path), ".%s.%d.tmp" % (os.path.basename(path), os.getpid()))
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)  # whole files only: other builds may read the folder meanwhile


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--recipes", default=os.path.join(HERE, "recipes.json"))
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args(argv)
    try:
        with open(args.recipes, encoding="utf-8") as f:
            table = json.load(f)
        check_table(table)
    except (OSError, ValueError, RecipeError) as e:
        print("make_sounds: %s: %s" % (args.recipes, e), file=sys.stderr)
        return 2
    if args.check:
        return 0
    wanted = set()
    for e in table.get("effects", []):
        path = os.path.join(args.out, "Fx", e["name"] + ".wav")
        _write(path, wav_bytes(render_effect(e)))
        wanted.add(os.path.abspath(path))
    for m in table.get("music", []):
        path = os.path.join(args.out, "Music", m["name"] + ".wav")
        _write(path, wav_bytes(render_music(m)))
        wanted.add(os.path.abspath(path))
    for sub in ("Fx", "Music"):
        folder = os.path.join(args.out, sub)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            p = os.path.abspath(os.path.join(folder, name))
            if name.endswith(".wav") and p not in wanted:
                os.remove(p)  # a clip whose recipe was removed
    _write(os.path.join(args.out, ".stamp"), b"%d clips\n" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
