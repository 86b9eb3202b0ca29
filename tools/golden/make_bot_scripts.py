#!/usr/bin/env python3
"""Writes the random-hand fight scripts of the golden set (bot-*.script).

Each is a fixed list of stick moves and key presses drawn from a seeded generator, with the
scene's objects dumped now and then, so a change that moves anything in a fight shows up as a
different dump. Run it again only to change the set; the scripts are committed."""
import random
from pathlib import Path

KEYS = ["J", "J", "J", "K", "U", "I", "O", "L", "Space", "T", "C"]
HOLD = {"L", "Space"}


def script(seed: int, frames: int) -> str:
    rnd = random.Random(seed)
    out, t, last_dump = [], 0, 0
    while t < frames:
        roll = rnd.random()
        if roll < 0.3:
            h, v = rnd.choice([-1, 0, 1]), rnd.choice([-1, 0, 0, 1])
            out.append(f"axis {h} {v}")
        else:
            k = rnd.choice(KEYS)
            held = rnd.randint(20, 90) if k in HOLD else rnd.randint(1, 4)
            out += [f"key {k} down", f"wait {held}", f"key {k} up"]
            t += held
        gap = rnd.randint(2, 12)
        out.append(f"wait {gap}")
        t += gap
        if t - last_dump >= 600:
            out.append("dump-objects")
            last_dump = t
    out += ["axis 0 0", "wait 600", "dump-objects", "dump-store"]
    return "\n".join(out) + "\n"


here = Path(__file__).parent
for seed, frames in [(1, 5400), (2, 5400), (3, 3600)]:
    (here / f"bot-{seed}.script").write_text(script(seed, frames))
