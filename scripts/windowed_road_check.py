#!/usr/bin/env python3
"""Checks what a windowed run of the game left behind (scripts/windowed-road.sh runs it).

  windowed_road_check.py sound REPORT_DIR CAPTURE
      The sound the device received (SDL's disk driver writes it to CAPTURE, raw, in the format
      run.txt names) against the clips the game started (plays.tsv): whether it is silent at all,
      how loud, how much is clipped, and for each clip whether it can be found in the capture near
      the second it was started (normalised cross-correlation of the clip's own samples with the
      capture). Exit status 1 when the capture is silent, no music is found, or fewer than
      three different effects are.
  windowed_road_check.py xwd FILE.xwd OUT.png
      Converts a screen dump of the X server (xwd -root) to PNG and prints how many different
      colours it holds (a window that never drew leaves one).

Needs numpy (Debian's python3-numpy) for the sound check; the dump conversion needs only the
standard library.
"""
import os
import struct
import sys
import wave
import zlib


def read_run(report_dir):
    values = {}
    with open(os.path.join(report_dir, "run.txt"), encoding="utf-8") as f:
        for line in f:
            if "=" in line:
                key, value = line.rstrip("\n").split("=", 1)
                values[key] = value
    return values


def read_plays(report_dir):
    plays = []
    with open(os.path.join(report_dir, "plays.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            row = dict(zip(header, line.rstrip("\n").split("\t")))
            plays.append({
                "at": float(row["at"]),
                "clip": row["clip"],
                "file": row["file"],
                "volume": float(row["volume"]),
                "loop": row["loop"] == "1",
                "mute": row["mute"] == "1",
            })
    return plays


def load_capture(np, path, fmt, channels):
    kinds = {"f32le": "<f4", "f32be": ">f4", "s16le": "<i2", "s16be": ">i2", "s32le": "<i4"}
    if fmt not in kinds:
        raise SystemExit("windowed_road_check: cannot read the capture's format %s" % fmt)
    data = np.fromfile(path, dtype=kinds[fmt]).astype(np.float64)
    if fmt.startswith("s16"):
        data /= 32768.0
    elif fmt.startswith("s32"):
        data /= 2147483648.0
    frames = len(data) // channels
    return data[: frames * channels].reshape(frames, channels)


def load_clip(np, path, rate):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise SystemExit("windowed_road_check: %s is not 16-bit" % path)
        raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
        raw = raw.reshape(-1, w.getnchannels()).mean(axis=1)
        source_rate = w.getframerate()
    if source_rate != rate:
        n = int(round(len(raw) * rate / source_rate))
        raw = np.interp(np.arange(n) * (source_rate / rate), np.arange(len(raw)), raw)
    return raw


def best_match(np, signal, template):
    """Largest normalised cross-correlation of `template` inside `signal` and where it is."""
    n, m = len(signal), len(template)
    if n < m or m == 0:
        return 0.0, 0
    size = 1
    while size < n + m:
        size *= 2
    corr = np.fft.irfft(np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size)), size)[: n - m + 1]
    energy = np.concatenate(([0.0], np.cumsum(signal * signal)))
    # Near-silent stretches (below about -60 dB) match nothing: their tiny energy would blow up
    # the ratio.
    window = np.sqrt(np.maximum(energy[m:] - energy[:-m], 1e-6 * m))
    score = corr / (window * np.linalg.norm(template))
    at = int(np.argmax(score))
    return float(score[at]), at


def check_sound(report_dir, capture):
    import numpy as np

    run = read_run(report_dir)
    rate = int(run.get("audio_frequency", "0"))
    channels = int(run.get("audio_channels", "0"))
    fmt = run.get("audio_format", "")
    if rate <= 0 or channels <= 0:
        print("sound: the run opened no sound device (run.txt has no audio format)")
        return 1
    samples = load_capture(np, capture, fmt, channels)
    mono = samples.mean(axis=1)
    seconds = len(mono) / rate
    print("sound: %s, %d Hz, %d channels, %s; %.1f s captured" % (run.get("audio_driver", "?"), rate, channels, fmt,
                                                                 seconds))
    if len(mono) == 0:
        print("sound: FAIL: nothing was captured")
        return 1
    peak = float(np.max(np.abs(samples)))
    rms = float(np.sqrt(np.mean(samples * samples)))
    block = rate // 10
    blocks = len(mono) // block
    block_rms = np.sqrt(np.mean(mono[: blocks * block].reshape(blocks, block) ** 2, axis=1)) if blocks else np.zeros(0)
    audible = float(np.mean(block_rms > 1e-3)) if blocks else 0.0
    clipped = int(np.sum(np.abs(samples) >= 0.999))
    print("sound: peak %.3f, rms %.4f, %.0f%% of 0.1 s blocks audible, %d samples at full scale" %
          (peak, rms, audible * 100, clipped))
    if peak > 1.0:
        print("sound: note: the mix goes past full scale (a device clips it there)")
    if peak < 1e-3:
        print("sound: FAIL: the capture is silent")
        return 1

    plays = read_plays(report_dir)
    clips = {}
    for p in plays:
        if p["mute"] or p["volume"] <= 0.0 or not p["file"]:
            continue
        clips.setdefault(p["clip"], {"file": p["file"], "times": [], "music": "/Music/" in p["file"]})
        clips[p["clip"]]["times"].append(p["at"])

    # The device's clock runs a little apart from the game's (SDL's disk writer sleeps whole
    # milliseconds per buffer): the search around each start widens with the time into the run.
    found = {}
    events = sorted((t, name) for name, c in clips.items() for t in c["times"])
    templates = {}
    for t, name in events:
        c = clips[name]
        if name not in templates:
            clip = load_clip(np, c["file"], rate)
            c["length"] = len(clip) / rate
            # Music is long: its opening seconds identify it.
            templates[name] = clip[: rate * 4] if c["music"] else clip
        template = templates[name]
        if np.max(np.abs(template)) < 1e-4:
            continue
        search = 0.5 + 0.02 * t
        lo = max(0, int((t - search) * rate))
        hi = min(len(mono), int((t + search) * rate) + len(template))
        score, at = best_match(np, mono[lo:hi], template)
        # The same search where this clip was not playing: what chance gives.
        chance = 0.0
        for away in (-6.1, 7.3, -13.7, 17.9, -23.3, 29.1, -37.9, 41.3):
            clo = lo + int(away * rate)
            chi = clo + (hi - lo)
            if clo < 0 or chi > len(mono):
                continue
            if any(clo / rate - c["length"] - search <= u <= chi / rate + search for u in c["times"]):
                continue
            chance, _ = best_match(np, mono[clo:chi], template)
            break
        heard = score >= 0.35 and score >= 2.0 * chance
        entry = found.setdefault(name, {"music": c["music"], "heard": 0, "tried": 0, "best": 0.0, "chance": 0.0,
                                        "lags": []})
        entry["tried"] += 1
        entry["heard"] += 1 if heard else 0
        entry["best"] = max(entry["best"], score)
        entry["chance"] = max(entry["chance"], chance)
        if heard:
            entry["lags"].append((lo + at) / rate - t)

    print("sound: %d clips started (%d plays); each play looked for near its second:" % (len(clips), len(plays)))
    for name in sorted(found, key=lambda n: (not found[n]["music"], n)):
        e = found[name]
        print("  %-6s %-28s heard %d/%d  best %.2f  chance %.2f  %s" %
              ("music" if e["music"] else "effect", name, e["heard"], e["tried"], e["best"], e["chance"],
               "lag %+.2f s" % float(np.median(e["lags"])) if e["lags"] else ""))
    music = [n for n, e in found.items() if e["music"] and e["heard"]]
    effects = [n for n, e in found.items() if not e["music"] and e["heard"]]
    print("sound: music heard: %s" % (", ".join(sorted(music)) or "none"))
    print("sound: effects heard: %d of %d (%s)" % (len(effects), sum(1 for e in found.values() if not e["music"]),
                                                  ", ".join(sorted(effects))))
    if not music:
        print("sound: FAIL: no music found in the capture")
        return 1
    if len(effects) < 3:
        print("sound: FAIL: fewer than three different effects found in the capture")
        return 1
    return 0


def png_bytes(width, height, rgb_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def convert_xwd(path, out):
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order, _unit, _bit_order, _pad,
     bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb, _cmap_entries, ncolors,
     *_rest) = header
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("windowed_road_check: %s is not a 24- or 32-bit ZPixmap dump (version %d, format %d, %d bits)" %
                         (path, version, pixmap_format, bits_per_pixel))
    offset = header_size + ncolors * 12
    order = "little" if byte_order == 0 else "big"
    step = bits_per_pixel // 8

    def shift(mask):
        s = 0
        while mask and not (mask >> s) & 1:
            s += 1
        return s

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows, colours = [], set()
    for y in range(height):
        start = offset + y * bytes_per_line
        line = data[start: start + width * step]
        row = bytearray()
        for x in range(0, len(line), step):
            p = int.from_bytes(line[x: x + step], order)
            rgb = ((p & red_mask) >> rs, (p & green_mask) >> gs, (p & blue_mask) >> bs)
            row += bytes(rgb)
            if len(colours) < 4096:
                colours.add(rgb)
        rows.append(bytes(row))
    with open(out, "wb") as f:
        f.write(png_bytes(width, height, rows))
    print("xwd: %s -> %s (%dx%d, depth %d, %s%d colours)" % (os.path.basename(path), out, width, height, depth,
                                                             "at least " if len(colours) >= 4096 else "",
                                                             len(colours)))
    return len(colours)


def main(argv):
    if len(argv) == 4 and argv[1] == "sound":
        return check_sound(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "xwd":
        return 0 if convert_xwd(argv[2], argv[3]) > 1 else 1
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
