#!/usr/bin/env python3
"""The monkey: a long run of random gestures through every scene of the game, headless.

  monkey.py run --game BIN --content DIR --out DIR [--gestures N] [--seed S] [--size WxH]
      Splits the gestures evenly over the scenes of DIR/build.json and plays each scene's share
      from that scene (several runs where one input script could not hold it), the first scene's
      runs touring its buttons now and then. Prints the live objects and the process's memory as
      the runs go, then whether they stayed flat. Exits 1 when a run failed, logged an error of
      its own, or grew.
  monkey.py generate [--gestures N] [--seed S] [--size WxH] [--tour]
      Writes one input script of random gestures to standard output (as many of the N gestures
      as one script may hold; how many on standard error).

Gestures, each by one of three fingers, one after another with short pauses: taps, holds,
drags and swipes (quick long drags) at random places on the screen.
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import time

# What one input script may hold (platform/InputScript.h), with room to spare for the tours
# and the quit at the end.
MAX_EVENTS = 100000 - 2000
MAX_FRAME = 1000000 - 2000
MAX_STEPS = 10000000 - 100000

FINGERS = 3
TOUR_POINTER = FINGERS
TOUR_EVERY = 500  # gestures between two tours of the menu's buttons
# The menu's buttons, each with the frames to wait after its tap: back from a maker to the treat
# picker and from the picker to the menu first (skipped where the monkey stands already), the
# sound and music switches twice so that they end as they were, the catalogue link, then play.
MENU_TOUR = [
    ("Canvas/Main/BackButton", 90),
    ("Canvas/Main/BackButton", 90),
    ("Canvas/SoundButton", 15),
    ("Canvas/SoundButton", 15),
    ("Canvas/MusicButton", 15),
    ("Canvas/MusicButton", 15),
    ("Canvas/MoreGamesButton", 15),
    ("Canvas/PlayButton", 90),
]

MEMORY_LINE = re.compile(
    r"\[info\] memory: frame (\d+), scene (.*), live objects (\d+), resident (-?\d+) kB, peak (-?\d+) kB$"
)
SKIPPED_LINE = re.compile(r': no object ".*" at frame \d+; event skipped$')


def parse_size(text):
    match = re.fullmatch(r"([1-9]\d*)x([1-9]\d*)", text)
    if not match:
        raise argparse.ArgumentTypeError("expected WIDTHxHEIGHT, e.g. 270x480")
    return int(match.group(1)), int(match.group(2))


def generate(rng, gestures, width, height, tour):
    """Events of up to `gestures` random gestures from frame 1, within one script's limits.

    Returns (events, gestures placed, last frame); the last event quits."""
    events = []
    free = [1 + f for f in range(FINGERS)]  # the frame each finger is next free
    steps = 0
    placed = 0

    def pos():
        return [rng.randrange(width), rng.randrange(height)]

    while placed < gestures:
        if tour and placed % TOUR_EVERY == TOUR_EVERY - 1:
            frame = max(free) + 10
            if frame + sum(gap for _, gap in MENU_TOUR) > MAX_FRAME or len(events) + len(MENU_TOUR) > MAX_EVENTS:
                break
            for target, gap in MENU_TOUR:
                events.append({"frame": frame, "type": "tap", "target": target, "pointer": TOUR_POINTER})
                frame += gap
            steps += 2 * len(MENU_TOUR)
            free = [frame + f for f in range(FINGERS)]
        finger = min(range(FINGERS), key=lambda f: free[f])
        frame = free[finger]
        kind = rng.random()
        if kind < 0.40:
            event = {"type": "tap", "pos": pos()}
            end, made = frame + 1, 2
        elif kind < 0.55:
            n = rng.randint(5, 90)  # up to a second and a half: long enough to pour and to drink
            event = {"type": "hold", "pos": pos(), "frames": n}
            end, made = frame + n, 2
        elif kind < 0.80:
            n = rng.randint(8, 40)
            event = {"type": "drag", "from": pos(), "to": pos(), "frames": n}
            end, made = frame + n + 1, n + 2
        else:
            # A swipe: a few frames, a long way in one direction, ending on the screen.
            n = rng.randint(2, 6)
            start = pos()
            dx, dy = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)])
            length = rng.randint(min(width, height) // 4, min(width, height) * 3 // 4)
            to = [min(max(start[0] + dx * length, 0), width - 1), min(max(start[1] + dy * length, 0), height - 1)]
            event = {"type": "drag", "from": start, "to": to, "frames": n}
            end, made = frame + n + 1, n + 2
        if end + 10 > MAX_FRAME or len(events) + 1 > MAX_EVENTS or steps + made > MAX_STEPS:
            break
        events.append({"frame": frame, **event, "pointer": finger})
        steps += made
        placed += 1
        free[finger] = end + 1 + rng.randint(0, 3)
    last = max(free) + 2
    events.append({"frame": last, "type": "quit"})
    return events, placed, last


def script_text(events):
    # One event a line: compact enough for the file limit, still readable.
    return '{"events": [\n' + ",\n".join(json.dumps(e, separators=(", ", ": ")) for e in events) + "\n]}\n"


def grows(values, slack):
    """True when the second half of the samples (after a warm-up fifth) goes past the first half's
    peak by more than slack(peak)."""
    values = values[len(values) // 5 :]
    if len(values) < 4:
        return False
    half = len(values) // 2
    first, second = max(values[:half]), max(values[half:])
    return second > first + slack(first)


def megabytes(kb):
    return "?" if kb < 0 else f"{kb / 1024:.1f}"


class Run:
    def __init__(self, name, scene, gestures, frames):
        self.name, self.scene, self.gestures, self.frames = name, scene, gestures, frames
        self.samples = []  # (frame, scene, live objects, resident kB, peak kB)
        self.errors = []
        self.skipped = 0
        self.exit_code = None
        self.seconds = 0.0

    def live_flat(self):
        by_scene = {}
        for _, scene, live, _, _ in self.samples:
            by_scene.setdefault(scene, []).append(live)
        return not any(grows(lives, lambda peak: 8) for lives in by_scene.values())

    def memory_flat(self):
        resident = [s[3] for s in self.samples if s[3] >= 0]
        return not grows(resident, lambda peak: max(4096, peak // 20))

    def ok(self):
        return self.exit_code == 0 and not self.errors and self.live_flat() and self.memory_flat()


def play(args, run, script_file, every, seed, data_dir, log_file):
    command = [args.game, "--headless", "--content", args.content, "--scene", run.scene,
               "--size", f"{args.size[0]}x{args.size[1]}", "--seed", str(seed), "--data-dir", data_dir,
               "--input", script_file, "--memory-every", str(every), "--log-level", "info"]
    started = time.monotonic()
    with open(log_file, "w", encoding="utf-8") as log:
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                   errors="replace")
        for line in process.stdout:
            log.write(line)
            line = line.rstrip("\n")
            match = MEMORY_LINE.match(line)
            if match:
                frame, scene, live, resident, peak = match.groups()
                sample = (int(frame), scene, int(live), int(resident), int(peak))
                run.samples.append(sample)
                print(f"{run.name:<12} {sample[0]:>8} {scene:<10} {sample[2]:>12} {megabytes(sample[3]):>12} "
                      f"{megabytes(sample[4]):>9}", flush=True)
            elif line.startswith("[error]"):
                if SKIPPED_LINE.search(line):
                    run.skipped += 1  # a tour's tap while the monkey was in another scene
                else:
                    run.errors.append(line)
            elif "Sanitizer" in line or "runtime error:" in line:
                run.errors.append(line)
        run.exit_code = process.wait()
    run.seconds = time.monotonic() - started


def run_all(args):
    with open(os.path.join(args.content, "build.json"), encoding="utf-8") as f:
        scenes = json.load(f)["scenes"]
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 32)
    print(f"monkey: {args.gestures} gestures over the scenes {', '.join(scenes)} at {args.size[0]}x{args.size[1]}, "
          f"seed {seed} (the same run again: SEED={seed} scripts/monkey {args.gestures})", flush=True)
    os.makedirs(args.out, exist_ok=True)
    data_dir = os.path.join(args.out, "data")
    rng = random.Random(seed)
    share = [args.gestures // len(scenes) + (1 if i < args.gestures % len(scenes) else 0) for i in range(len(scenes))]

    runs = []
    print(f"{'run':<12} {'frame':>8} {'scene':<10} {'live objects':>12} {'resident MB':>12} {'peak MB':>9}", flush=True)
    for index, scene in enumerate(scenes):
        left, part = share[index], 1
        while left > 0:
            events, placed, last = generate(rng, left, args.size[0], args.size[1], tour=index == 0)
            if placed == 0:
                break
            run = Run(f"{scene}-{part}", scene, placed, last)
            script_file = os.path.join(args.out, f"{run.name}.json")
            with open(script_file, "w", encoding="utf-8") as f:
                f.write(script_text(events))
            play(args, run, script_file, max(100, last // 10), seed + len(runs),
                 data_dir, os.path.join(args.out, f"{run.name}.log"))
            runs.append(run)
            left -= placed
            part += 1

    print()
    print(f"{'run':<12} {'gestures':>9} {'frames':>8} {'seconds':>8} {'exit':>5} {'errors':>7} {'skipped':>8} "
          f"{'resident MB':>12} {'peak MB':>8}  {'flat':<5} live objects by scene (least-most)")
    for run in runs:
        resident = [s[3] for s in run.samples]
        peak = max((s[4] for s in run.samples), default=-1)
        resident_text = f"{megabytes(min(resident))}-{megabytes(max(resident))}" if resident else "?"
        by_scene = {}
        for _, scene, live, _, _ in run.samples:
            by_scene.setdefault(scene, []).append(live)
        live_text = ", ".join(f"{scene} {min(lives)}-{max(lives)}" for scene, lives in by_scene.items()) or "?"
        flat = ("yes" if run.live_flat() and run.memory_flat() else
                "no (" + ", ".join(w for w, f in (("live objects", run.live_flat()), ("memory", run.memory_flat()))
                                    if not f) + ")")
        print(f"{run.name:<12} {run.gestures:>9} {run.frames:>8} {run.seconds:>8.0f} {run.exit_code:>5} "
              f"{len(run.errors):>7} {run.skipped:>8} {resident_text:>12} {megabytes(peak):>8}  {flat:<5} {live_text}")
    for run in runs:
        for line in run.errors[:5]:
            print(f"{run.name}: {line}")
        if run.exit_code != 0:
            print(f"{run.name}: the game exited with {run.exit_code}; its log is {args.out}/{run.name}.log")
    print()
    every_ok = bool(runs) and all(run.ok() for run in runs)
    flat = all(run.live_flat() and run.memory_flat() for run in runs)
    print(f"monkey: {sum(r.gestures for r in runs)} gestures in {len(runs)} runs, seed {seed}; "
          f"{'no run failed or logged an error' if all(r.exit_code == 0 and not r.errors for r in runs) else 'FAILURES above'}; "
          f"live objects and memory {'stay flat' if flat else 'GROW'}. "
          f"Skipped: taps of the menu tour while the monkey was elsewhere. Scripts and logs in {args.out}/.")
    return 0 if every_ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("run", "generate"):
        p = sub.add_parser(name)
        p.add_argument("--gestures", type=int, default=200000)
        p.add_argument("--seed", type=int)
        p.add_argument("--size", type=parse_size, default=(270, 480))
        if name == "run":
            p.add_argument("--game", required=True)
            p.add_argument("--content", required=True)
            p.add_argument("--out", required=True)
        else:
            p.add_argument("--tour", action="store_true", help="tour the menu's buttons now and then")
    args = parser.parse_args()
    if args.gestures < 1:
        parser.error("--gestures takes a whole number above 0")
    if args.command == "run":
        return run_all(args)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 32)
    events, placed, last = generate(random.Random(seed), args.gestures, args.size[0], args.size[1], args.tour)
    sys.stdout.write(script_text(events))
    print(f"seed {seed}: {placed} of {args.gestures} gestures, {len(events)} events, last frame {last}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
