#!/usr/bin/env python3
"""Turns a list of floor points into a candidate route script, timing each walk from its length at
the thief's pace, so that a designer writes where to go and when to wait instead of clock times.

    tools/route_draft.py draft.txt > try.txt

A draft has one step a line (# starts a comment):

    -5.5 -11.5             walk there
    -10.6 11.2 until 24.8  walk there, then wait there until 24.8 s
    -19 11.6 lean 2.2      walk there and keep pushing 2.2 s more (a terminal's hack, a gate)
    -4 3 wait 1.5          walk there, then wait 1.5 s
    from -19 -11           where the thief starts (the level's _Player position)
    start 2.6              the first step's time (default 2.6: the intro cover lifts at 2.5 s)
    end 8                  end the script 8 s after the last step (default 8)

Then play it with tools/route-trace, adjust the waits, and record the winner with --record.
"""
import math
import sys

PACE = 3.0  # units a second at full speed
SLACK = 0.45  # seconds a walk takes beyond its length at full pace: speeding up, turning, arriving


def draft(lines):
    t, here, steps, tail = 2.6, None, [], 8.0
    for raw in lines:
        words = raw.split("#")[0].split()
        if not words:
            continue
        if words[0] == "start":
            t = float(words[1])
            continue
        if words[0] == "from":
            here = (float(words[1]), float(words[2]))
            continue
        if words[0] == "end":
            tail = float(words[1])
            continue
        x, z = float(words[0]), float(words[1])
        walk = SLACK + (math.hypot(x - here[0], z - here[1]) / PACE if here else 3.0)
        stay = 0.0
        if len(words) >= 4 and words[2] == "until":
            stay = max(0.0, float(words[3]) - (t + walk))
        elif len(words) >= 4 and words[2] in ("wait", "lean"):
            stay = float(words[3])
        steps.append((t, x, z, walk + stay))
        t += walk + stay
        here = (x, z)
    # Each hold lasts until the next begins, so the finger never lifts between two steps.
    out = []
    for i, (s, x, z, d) in enumerate(steps):
        until = steps[i + 1][0] if i + 1 < len(steps) else s + d
        out.append(f"{round(s, 2):g} hold world {x:g} {z:g} for {round(round(until, 2) - round(s, 2), 2):g}")
    out.append(f"{round(t + tail, 2):g} end")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    with open(sys.argv[1]) as f:
        sys.stdout.write(draft(f.readlines()))
