#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses (fuzz/corpus/<harness>/) from the shipped
content and the test fixtures, plus a few small files made here for the shapes of a format
that neither has (other PNG colour types, other WAV encodings).

Usage: fuzz/make-seeds.py   (from anywhere; rewrites every corpus folder but saved_data's)

The saved_data corpus is kept as it is: its files are saves written by the game itself
(a headless play-through's ptddata.txt and slushydata.txt) and small variants of them.
"""

import hashlib
import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
FIXTURES = ROOT / "tests" / "fixtures"
CONTENT = ROOT / "content"
# A corpus file stays small so that the fuzzer's inputs do; a few of the real scenes are larger.
MAX_BYTES = 8 * 1024
MAX_SCENE_BYTES = 16 * 1024
MAX_FILES = 40
TEMPLATE_SLOTS = 4
TEMPLATE_REF = re.compile(rb'"(templates/[A-Za-z0-9_./-]+\.json)"')


def fixtures(pattern):
    """The fixture files matching the pattern, anywhere but the fuzzer's own found inputs."""
    own = FIXTURES / "fuzz"
    return sorted(p for p in FIXTURES.rglob(pattern) if own not in p.parents)


def name_of(path):
    return str(path.relative_to(ROOT)).replace("/", "_")


def spread(items, limit):
    """At most limit items, taken evenly from the sorted list."""
    if len(items) <= limit:
        return items
    step = len(items) / limit
    return [items[int(i * step)] for i in range(limit)]


def scene_seed(scene, content_root):
    """The scene and the templates it reaches (breadth first, at most four), each renamed to
    the harness's templates/t1.json .. t4.json, NUL-separated."""
    order = []
    queue = [scene.read_bytes()]
    texts = {}
    while queue:
        text = queue.pop(0)
        for ref in TEMPLATE_REF.findall(text):
            path = ref.decode()
            if path in order or len(order) == TEMPLATE_SLOTS:
                continue
            file = content_root / path
            if file.is_file():
                order.append(path)
                texts[path] = file.read_bytes()
                queue.append(texts[path])
    slots = {path: f"templates/t{i + 1}.json" for i, path in enumerate(order)}

    def rename(text):
        return TEMPLATE_REF.sub(lambda m: b'"' + slots.get(m.group(1).decode(), m.group(1).decode()).encode() + b'"',
                                text)

    parts = [rename(scene.read_bytes())] + [rename(texts[p]) for p in order]
    return b"\0".join(parts)


def scene_seeds():
    # Round the fixture folders, the largest scene of each first: every folder's kind of
    # scene before a second of any.
    folders = {}
    for scene in sorted(FIXTURES.glob("*/scenes/*.json")):
        data = scene_seed(scene, scene.parent.parent)
        if len(data) <= MAX_BYTES:
            folders.setdefault(scene.parent.parent.name, []).append((name_of(scene), data))
    for found in folders.values():
        found.sort(key=lambda seed: -len(seed[1]))
    seeds = []
    while len(seeds) < MAX_FILES - 4 and any(folders.values()):
        for name in sorted(folders):
            if folders[name] and len(seeds) < MAX_FILES - 4:
                seeds.append(folders[name].pop(0))
    for scene in (CONTENT / "scenes" / "menu.json", CONTENT / "scenes" / "demo.json"):
        data = scene_seed(scene, CONTENT)
        if len(data) <= MAX_SCENE_BYTES:
            seeds.append((name_of(scene), data))
    # Templates are scene files too: the game's own engine and system templates.
    for tmpl in (CONTENT / "templates" / "engine.json", CONTENT / "templates" / "game_system.json"):
        seeds.append((name_of(tmpl), scene_seed(tmpl, CONTENT)))
    return seeds


def files_seeds(paths):
    return [(name_of(p), p.read_bytes()) for p in paths if p.stat().st_size <= MAX_BYTES]


def input_script_seeds():
    paths = sorted(CONTENT.glob("scripts/*.json"))
    paths += [p for p in fixtures("*.json") if b'"events"' in p.read_bytes()]
    return spread(files_seeds(paths), MAX_FILES)


def sfx_seeds():
    return files_seeds(sorted(CONTENT.glob("audio/*.sfx")) + fixtures("*.sfx"))


def wav(fmt_tag, channels, rate, bits, frames, extra_chunks=b""):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits)
    data = bytes((i * 37) & 0xFF for i in range(frames * block))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra_chunks
    body += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav_extensible(channels, rate, bits, frames):
    block = channels * bits // 8
    guid_pcm = bytes.fromhex("0100000000001000800000aa00389b71")
    fmt = struct.pack("<HHIIHHHHI", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, 3) + guid_pcm
    data = bytes(frames * block)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav_seeds():
    made = [
        ("made_pcm8_mono.wav", wav(1, 1, 8000, 8, 21)),
        ("made_pcm16_stereo.wav", wav(1, 2, 44100, 16, 16)),
        ("made_pcm24_mono.wav", wav(1, 1, 22050, 24, 11)),
        ("made_pcm32_stereo.wav", wav(1, 2, 48000, 32, 8)),
        ("made_float32_mono.wav", wav(3, 1, 44100, 32, 8)),
        ("made_float64_stereo.wav", wav(3, 2, 44100, 64, 4)),
        ("made_list_chunk_before_data.wav",
         wav(1, 1, 44100, 16, 8, b"LIST" + struct.pack("<I", 5) + b"INFOx\0")),
        ("made_extensible_6ch.wav", wav_extensible(6, 44100, 16, 4)),
    ]
    return files_seeds(fixtures("*.wav")) + made


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, bit_depth, colour, row_bytes, extra=b"", interlaced=False):
    """A PNG whose rows (each filter byte 0 then row_bytes(w) bytes of a pattern) cover every
    pass of the interlace when asked."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = bytearray()
    if interlaced:
        for x0, y0, dx, dy in passes:
            w = (width - x0 + dx - 1) // dx if width > x0 else 0
            h = (height - y0 + dy - 1) // dy if height > y0 else 0
            if w and h:
                for y in range(h):
                    raw += bytes([y % 5]) + bytes((y * 7 + i * 13) & 0xFF for i in range(row_bytes(w)))
    else:
        for y in range(height):
            raw += bytes([y % 5]) + bytes((y * 7 + i * 13) & 0xFF for i in range(row_bytes(width)))
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + extra + png_chunk(b"IDAT", zlib.compress(bytes(raw)))
            + png_chunk(b"IEND", b""))


def png_seeds():
    palette = png_chunk(b"PLTE", bytes(range(48))) + png_chunk(b"tRNS", bytes([0, 128, 255]))
    made = [
        ("made_grey1.png", png(9, 3, 1, 0, lambda w: (w + 7) // 8)),
        ("made_grey8.png", png(4, 4, 8, 0, lambda w: w)),
        ("made_grey16.png", png(3, 2, 16, 0, lambda w: w * 2)),
        ("made_grey_alpha8.png", png(3, 3, 8, 4, lambda w: w * 2)),
        ("made_rgb8.png", png(3, 2, 8, 2, lambda w: w * 3)),
        ("made_rgb16.png", png(2, 2, 16, 2, lambda w: w * 6)),
        ("made_rgba16.png", png(2, 2, 16, 6, lambda w: w * 8)),
        ("made_palette4_trns.png", png(5, 3, 4, 3, lambda w: (w + 1) // 2, palette)),
        ("made_palette8.png", png(4, 2, 8, 3, lambda w: w, png_chunk(b"PLTE", bytes(range(48))))),
        ("made_rgba8_interlaced.png", png(9, 9, 8, 6, lambda w: w * 4, interlaced=True)),
        ("made_grey_trns_gamma.png",
         png(4, 2, 8, 0, lambda w: w, png_chunk(b"gAMA", struct.pack(">I", 45455)) + png_chunk(b"tRNS", b"\0\x07"))),
    ]
    return files_seeds(fixtures("*.png")) + made


def write(harness, seeds):
    folder = CORPUS / harness
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    seen = set()
    for name, data in seeds:
        digest = hashlib.sha1(data).hexdigest()
        if digest in seen:
            continue
        seen.add(digest)
        (folder / name).write_bytes(data)
    print(f"{harness}: {len(seen)} files")


def main():
    write("scene_file", scene_seeds())
    write("input_script", input_script_seeds())
    write("sfx_recipe", sfx_seeds())
    write("wav", wav_seeds())
    write("png", png_seeds())
    saved = CORPUS / "saved_data"
    print(f"saved_data: {len(list(saved.iterdir())) if saved.is_dir() else 0} files, kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
