#!/usr/bin/env python3
"""Writes the eighteen levels of mode 2 as level templates under assets/levels/Mode2/.

Mode 2 pays far more (1,000 to 1,900) in 70 to 120 seconds, so its levels are dense rather than
long: several hazard families guard the same money and the order of the heist matters. Each level
is a short design below: rooms, furniture, hazards and pick-ups, on the helpers of make_levels.py.
The JSON files are the game's data and are committed; run this again after changing a design:
tools/levels_mode2.py (or tools/levels_mode2.py 4 7 for some levels only).

Axes as the game has them, seen from above: x to the right, z up the screen. Headings are compass
bearings: 0 up the screen (north), 90 right (east), 180 down (south), 270 left (west); an object
turned to the yaw h faces that heading.
"""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import (ROOT, WALL_HEIGHT, computer, exit_door, key, money, noise_detector, room,  # noqa: E402
                      static_laser, thief, wall)

MODE = 2


def r2(v):
    return round(v, 3)


def flatten(items):
    out = []
    for item in items:
        out.extend(flatten(item) if isinstance(item, list) else [item])
    return out


# ---------------------------------------------------------------- structure and furniture


def block(name, x0, z0, x1, z1, colour=None, height=WALL_HEIGHT, tag=None):
    """A solid box over the rectangle (x0, z0)-(x1, z1): a pillar, a counter, a rack, a safe."""
    b = {"template": "wall", "name": name, "position": [r2((x0 + x1) / 2), height / 2, r2((z0 + z1) / 2)],
         "scale": [r2(abs(x1 - x0)), height, r2(abs(z1 - z0))]}
    if colour:
        b["components"] = [{"type": "MeshRenderer", "color": colour}]
    if tag:
        b["tag"] = tag
    return b


def flat(name, x, z, sx, sz, colour, y=0.01, mesh="quad", order=0):
    """Something drawn flat over the floor and touching nothing: a rug, a painted line, a screen."""
    return {"name": name, "layer": "Ignore Raycast", "position": [r2(x), y, r2(z)], "scale": [r2(sx), 1, r2(sz)],
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour, "sortingOrder": order}]}


def rug(name, x0, z0, x1, z1, colour):
    return flat(name, (x0 + x1) / 2, (z0 + z1) / 2, abs(x1 - x0), abs(z1 - z0), colour)


def furniture(name, x0, z0, x1, z1, colour, top=None, height=0.8):
    """A piece of furniture that stops the thief and the views: a box with, optionally, a lighter top
    drawn on it (papers, a cash drawer, a screen)."""
    piece = block(name, x0, z0, x1, z1, colour, height, tag="prop")
    if top:
        piece["children"] = [{"name": "top", "layer": "Ignore Raycast", "position": [0, 0.51, 0],
                              "scale": [0.7, 1, 0.6],
                              "components": [{"type": "MeshRenderer", "mesh": "quad", "color": top}]}]
    return piece


def lamp(x, z, size=2.5, delay=0.08):
    """A pool of flickering lamp light."""
    light = {"template": "flicker_light", "position": [x, 0.02, z], "scale": [size, 1, size]}
    if delay != 0.08:
        light["components"] = [{"type": "MatAlphaRandomizer", "flickDelay": delay}]
    return light


def fan(x, z, size=1.6):
    return {"template": "spinning_fan", "position": [x, 2, z], "scale": [size, 1, size]}


def roller(x, z):
    return {"template": "roller", "position": [x, 0.5, z]}


def closed_door(x, z, along_z=True):
    """A locked door, 1.2 wide, in a gap of a wall that runs along z (or x): solid until the thief
    bumps it holding the key."""
    return {"template": "closed_door", "position": [x, 0.75, z], "rotation": [0, 90 if along_z else 0, 0]}


def gate(x, z, size=2.4):
    """A revolving gate whose wings span `size`; the first push sets it turning for good."""
    g = {"template": "gate", "position": [x, 0.5, z]}
    if size != 2.4:
        g["scale"] = [r2(size / 2.4), 1, r2(size / 2.4)]
    return g


# ---------------------------------------------------------------- hazards

# The intro holds every hazard for the first 2.5 s of a level, while start delays already run: a
# delay shorter than that is lost, so phases are counted from the end of the intro.
INTRO = 2.5




def camera(x, z, heading, sweep=60, reach=3.7, speed=15, wait=1, name="ccCamMain"):
    """A security camera at (x, z) sweeping `sweep` degrees centred on the compass `heading`.
    A leg of the sweep takes 90 / `speed` seconds and it rests `wait` seconds at each end."""
    centre = (heading - 90) % 360  # the camera looks along its own +x
    start, angle = (centre - sweep / 2) % 360, sweep
    if start + angle >= 360:
        start, angle = (centre + sweep / 2) % 360, -sweep
    cam = {"template": "ccCamMain", "position": [x, 0.5, z],
           "components": [{"type": "CcCam", "startingRotation": r2(start), "rotationAngle": angle}]}
    if name != "ccCamMain":
        cam["name"] = name
    cam["rotation"] = [0, r2(start), 0]
    cam["components"][0].update({"rayLength": reach, "ccCamRotateSpeed": speed, "sideReachWait": wait})
    return cam


def laser(name, x, z, length, along_z=True, dark=(3, 5), delay=0.5, hacks=0):
    """A static laser across a gap of `length` running along z (or x): lit 1 s, then dark for a time
    drawn once per attempt from `dark` (a number or a (min, max) pair), first lit after `delay`.
    `hacks` > 0 shuts it down for good once that many terminals are hacked."""
    lo, hi = dark if isinstance(dark, (tuple, list)) else (dark, dark)
    beam = static_laser(x, z, length, along_z)
    settings = {"type": "StaticLaser", "laserOffTimeMin": lo, "laserOffTimeMax": hi, "startDelay": delay}
    if hacks:
        settings.update({"requireKeyToShutdown": True, "howManyKeyRequired": hacks})
    beam["components"] = [settings]
    beam["name"] = name
    return beam


def police(name, route, speed=1.0, phase=0.0, loop=True):
    """An officer walking `route`, a list of (x, z) waypoints, from the first one towards the second,
    `phase` seconds after the intro. The beat is painted on the floor in faint dots so that it reads
    from above."""
    delay = INTRO + phase if phase else 0.0
    (x0, z0), (x1, z1) = route[0], route[1 % len(route)]
    holder = {"name": f"{name}_route",
              "children": [{"name": f"{name}_wp{i}", "position": [x, 0.5, z]} for i, (x, z) in enumerate(route)]}
    legs = list(zip(route, route[1:] + (route[:1] if loop else [])))
    dots = []
    for (ax, az), (bx, bz) in legs:
        steps = max(1, int(math.hypot(bx - ax, bz - az) / 0.7))
        for k in range(steps):
            t = k / steps
            dots.append(flat("dot", ax + (bx - ax) * t, az + (bz - az) * t, 0.1, 0.1, [0.45, 0.6, 1.0, 0.35], 0.02))
    officer = {"template": "police", "name": name, "position": [x0, 0.5, z0],
               "rotation": [0, r2(math.degrees(math.atan2(x1 - x0, z1 - z0))), 0],
               "components": [{"type": "PolicePathManager", "motherHolder": f"{name}_route", "speed": speed,
                               "startDelay": delay, "loop": loop}]}
    return [holder, {"name": f"{name}_beat", "layer": "Ignore Raycast", "children": dots}, officer]


def machine_gun(name, x, z, heading, reach=5, turning=False, aim=0.8, ammo=3):
    """A machine gun at (x, z) facing the compass `heading`: its line of fire (or, turning, the
    circle within which it swings after the thief) is painted on the floor."""
    if turning:
        mark = {"name": "reach", "layer": "Ignore Raycast", "position": [0, -0.48, 0], "scale": [2 * reach, 1, 2 * reach],
                "components": [{"type": "SpriteRenderer", "texture": "noise_ring", "color": [1, 0.55, 0.2, 0.35],
                                "sortingOrder": 0}]}
    else:
        mark = {"name": "line_of_fire", "layer": "Ignore Raycast", "position": [0, -0.48, r2(0.8 + reach / 2)],
                "scale": [0.14, 1, reach],
                "components": [{"type": "SpriteRenderer", "color": [1, 0.35, 0.2, 0.35], "sortingOrder": 0}]}
    return {"template": "machine_gun", "name": name, "position": [x, 0.5, z], "rotation": [0, heading, 0],
            "components": [{"type": "MachineGun", "detectionRange": reach, "isRotate": turning,
                            "canSeeTimeLimit": aim, "ammoPerRound": ammo}],
            "children": [mark]}


def press(name, x, z, along_x=True, phase=0.0):
    """A press across a passage that runs along x (or z) through (x, z): its wings stand 1.5 either
    side of the middle. The passage is walled 1.9 either side so the only way on is between them.
    `phase` (seconds) delays its first stroke after the intro, to set presses out of step."""
    p = {"template": "press", "name": name, "position": [x, 0, z], "rotation": [0, 0 if along_x else 90, 0]}
    if phase:
        p["components"] = [{"type": "PressMachine", "startDelay": r2(INTRO + phase)}]
    return p


def moving_laser(name, x, z, beam, span=4, speed=1.0, reach=20):
    """A laser sliding to and fro across its beam over `span` units centred on (x, z), its always-lit
    beam pointing along the compass heading `beam` up to `reach`. It starts at the end on the right
    of the beam (seen along it) and slides left first."""
    # The template slides between its two markers 2 units either side along its own x and shoots
    # along its own -z; its x scale stretches the slide.
    m = {"template": "moving_laser", "name": name, "position": [x, 0.5, z], "rotation": [0, r2((beam + 180) % 360), 0],
         "components": [{"type": "MovingLaser", "speed": speed, "laserEffectiveDistance": reach}]}
    if span != 4:
        m["scale"] = [r2(span / 4), 1, 1]
    return m


def rotary_laser(name, x, z, heading=180, speed=15, clockwise=True, reach=15):
    """A laser turning full circles about (x, z) at `speed` degrees a second, its beam first pointing
    along the compass `heading`."""
    return {"template": "rotary_laser", "name": name, "position": [x, 0.5, z],
            "components": [{"type": "RotaryLaser", "startingRotationY": (heading + 180) % 360, "rotationSpeed": speed,
                            "direction": 1 if clockwise else -1, "laserReach": reach}]}


def corner_laser(x, z, speed=15, reach=15):
    """A laser swinging between pointing south and pointing west of (x, z): for a north-east corner."""
    return {"template": "rotary_laser_corner", "position": [x, 0.5, z],
            "components": [{"type": "RotaryLaser", "rotationSpeed": speed, "laserReach": reach}]}


# ---------------------------------------------------------------- the levels

LEVELS = {}


def level(number, note, children, follow=False):
    LEVELS[number] = {"comment": note, "follow": follow, "children": children}


# ---------------------------------------------------------------- 2-1: the teller hall

level(1, "The teller hall. A bank after closing: the tills lie behind a long counter with one gap, and "
      "an officer walks his beat round the public hall in front of it. Time the crossings to his "
      "back: the bundle in the middle of his beat, the key in the manager's office, then through "
      "the gap to the tills under the camera's sweep, and out by the staff door.",
      [
          room(22, 12),
          rug("hall_rug", -7, -4, 5, -2, "#2a3142"),
          # The counter, its one gap at x = -1 .. 1, and the tills behind it.
          furniture("counter_west", -10.75, 0.6, -1, 1.4, "#6d5238", top="#8c7356"),
          furniture("counter_east", 1, 0.6, 7.5, 1.4, "#6d5238", top="#8c7356"),
          # The manager's office in the south-east corner, its door on the hall.
          wall("office_top", 7.5, 1.25, 11, 1.25),
          wall("office_west_a", 7.75, 1, 7.75, -1.5),
          wall("office_west_b", 7.75, -3.2, 7.75, -6),
          furniture("manager_desk", 9, -5.2, 10.6, -4.4, "#4e3b2a", top="#c9c2ae"),
          police("guard", [(-7.5, -1.5), (5.5, -1.5), (5.5, -4.6), (-7.5, -4.6)], speed=1.3),
          camera(0, 5.0, 180, sweep=110, reach=5.5, speed=12),
          *thief(-10, -5),
          money(150, -1, -3),
          money(150, 9.6, -1),
          key(9.8, -3.5),
          money(250, -8, 3.5),
          money(250, -4.5, 4.3),
          money(200, 4, 4.3),
          exit_door(-10.85, 3.2),
          lamp(-8, 3.5), lamp(4, 3.5, delay=0.11), lamp(9.5, -2.5, size=2),
          fan(-5, -6.5 + 0.9),
      ])


# ---------------------------------------------------------------- 2-2: the laser corridor

def corridor_wall(name, z, doors, x0=-11, x1=11, width=1.4):
    """A wall along x at `z` from x0 to x1, broken by doors `width` wide centred on `doors`."""
    edges = [x0] + [e for d in sorted(doors) for e in (d - width / 2, d + width / 2)] + [x1]
    return [wall(f"{name}_{i}", a, z, b, z) for i, (a, b) in enumerate(zip(edges[::2], edges[1::2])) if b > a]


level(2, "The laser corridor. An insurance office: every room opens on one corridor, cut by two pairs "
      "of lasers that blink out of step, and a camera at its east end sweeps to and fro across it, "
      "seeing down its whole length each time it passes. Room by room: wait in a doorway for both "
      "beams of a pair to go dark, cross while the camera looks at the walls.",
      [
          room(22, 12),
          rug("corridor_runner", -11, -0.6, 11, 0.6, "#3a2e2e"),
          corridor_wall("corridor_north", 1.25, [-7.5, -1.5, 6.5]),
          corridor_wall("corridor_south", -1.25, [-8.5, -2.5, 5]),
          wall("office_n1", -4, 1.5, -4, 6), wall("office_n2", 3, 1.5, 3, 6),
          wall("office_s1", -5, -1.5, -5, -6), wall("office_s2", 1, -1.5, 1, -6),
          # Desks, filing cabinets and the plants of the offices.
          furniture("desk_nw", -9.5, 3.5, -7.5, 4.3, "#5b4632", top="#d8d2c0"),
          furniture("desk_n", -2.5, 4, -0.5, 4.8, "#5b4632", top="#d8d2c0"),
          furniture("desk_n2", 0, 2.4, 2, 3.2, "#5b4632", top="#d8d2c0"),
          furniture("cabinets_ne", 7.5, 5.2, 10.8, 5.8, "#59606b"),
          furniture("desk_s", -3.5, -4.6, -1.5, -3.8, "#5b4632", top="#d8d2c0"),
          furniture("cabinets_se", 2, -5.8, 6, -5.2, "#59606b"),
          furniture("desk_sw", -10.8, -4.2, -10, -2.4, "#5b4632", top="#d8d2c0"),
          # The two pairs of beams, each pair out of step with itself.
          laser("laser_w1", -5.2, 0, 2, dark=2.2, delay=0.5),
          laser("laser_w2", -4.0, 0, 2, dark=3.1, delay=1.4),
          laser("laser_e1", 2.2, 0, 2, dark=(2.5, 3.5), delay=0.9),
          laser("laser_e2", 3.4, 0, 2, dark=2.0, delay=0.2),
          camera(10.6, 0, 270, sweep=120, reach=11.5, speed=12, wait=1),
          *thief(-9, -5),
          money(200, -9.8, 2.4),
          money(150, -3.8, -2.6),
          money(250, -2.8, 2.6),
          money(200, 9.6, -2.6),
          key(8, -4.5),
          money(200, 5, 4.4),
          exit_door(10.85, 3.2),
          lamp(-2.5, 4.4, 2.2), lamp(8.5, -3.5, 2.2, delay=0.12),
          fan(-8, 4.4, 1.2), fan(-2.5, -3, 1.2),
      ])


# ---------------------------------------------------------------- 2-3: the press hall

level(3, "The press hall. A mint's stamping floor: three long lanes joined end to end, each shut by "
      "presses that slam out of step, so that a lane's presses open one after another like a wave. "
      "Ride the wave: stand clear of the wings, go as a press opens, take the bundles between them, "
      "and mind the laser at the turn and the camera watching the last lane.",
      [
          room(22, 12.4),
          # The lanes: the upper turns into the middle one at the east end, the middle into the lower
          # one at the west end.
          wall("lane_wall_north", -11, 2.15, 8.5, 2.15),
          wall("lane_wall_south", -8.5, -2.15, 11, -2.15),
          # Walls close each lane round its presses, so the wings are the only way on.
          rug("belt_north", -11, 3.9, 8.5, 4.7, "#2b2f38"),
          rug("belt_middle", -8.5, -0.4, 8.5, 0.4, "#2b2f38"),
          rug("belt_south", -8.5, -4.7, 11, -3.9, "#2b2f38"),
          press("press_1", -5, 4.3),
          press("press_2", 1, 4.3, phase=1.0),
          press("press_3", 6.5, 0, phase=0.4),
          press("press_4", 2.5, 0, phase=1.3),
          press("press_5", -5, 0, phase=2.1),
          press("press_6", -2.5, -4.3, phase=0.7),
          laser("laser_turn", -9.75, -2.15, 2.5, along_z=False, dark=(2.5, 3), delay=1),
          camera(10.6, -4.3, 270, sweep=100, reach=9, speed=12, wait=2),
          *thief(-9.5, 3.4),
          money(150, -2.5, 4.3),
          money(200, 5, 4.3),
          money(100, 4.5, 0),
          money(200, -1.5, 0),
          money(150, -8, -4.3),
          key(-6, -4.3),
          money(200, 7.8, -5.2),
          exit_door(3.5, -6.05, along_z=False),
          roller(-10.5, 2.9), roller(-10.5, -1.4), roller(-10.4, -5.7),
          lamp(-2.5, 4.3, 2), lamp(4.5, 0, 2, delay=0.1), lamp(2, -4.3, 2, delay=0.13),
          fan(9.7, 0, 1.4),
      ])


# ---------------------------------------------------------------- 2-4: crossfire in the server room

def rack_row(name, z, x0, x1, gaps, depth=0.8):
    """A row of server racks along x at `z`, broken by `gaps` ((x0, x1) pairs); each rack shows its
    blinking front as a strip of lights."""
    edges = [x0] + [e for g in sorted(gaps) for e in g] + [x1]
    racks = []
    for i, (a, b) in enumerate(zip(edges[::2], edges[1::2])):
        rack = furniture(f"{name}_{i}", a, z - depth / 2, b, z + depth / 2, "#23272f", height=1.2)
        rack["children"] = [flat("lights", 0, 0, 0.9, 0.15, [0.3, 0.9, 0.5, 0.8], y=0.51)]
        racks.append(rack)
    return racks


level(4, "Crossfire. A server room: four aisles between the racks, each watched by a machine gun at "
      "one end, two from the west and two from the east, and a turning gun over the cross aisle. "
      "A gun fires once it has seen you for 0.8 s in all: cross its line cleanly, never walk down "
      "it, and keep moving past the turning gun.",
      [
          room(22, 12),
          rack_row("racks_north", 3.2, -7, 7, [(-1, 1)]),
          rack_row("racks_middle", 0, -7, 7, [(-1, 1)]),
          rack_row("racks_south", -3.2, -7, 7, [(-1, 1)]),
          rug("cold_aisle", -1, -6, 1, 6, "#1f2a33"),
          machine_gun("gun_aisle_1", -10.3, 1.6, 90, reach=7),
          machine_gun("gun_aisle_2", 10.3, -1.6, 270, reach=7),
          machine_gun("gun_north", 10.3, 4.8, 270, reach=8),
          machine_gun("gun_south", -10.3, -4.8, 90, reach=8),
          machine_gun("gun_turning", 0, 5.3, 180, reach=4.5, turning=True),
          *thief(-9.5, -1.8),
          money(250, -5, 1.6),
          money(250, 5, -1.6),
          money(150, 4, 4.8),
          money(150, -4, -4.8),
          money(200, 0, -1.6),
          key(-4, 4.8),
          exit_door(10.85, 1.6),
          fan(-9, 3.6, 1.3), fan(9, -4.5, 1.3),
          lamp(0, -1.6, 2), lamp(5, -1.6, 2, delay=0.1), lamp(-5, 1.6, 2, delay=0.12),
      ])


# ---------------------------------------------------------------- 2-5: doors and a gate

def plinth(name, x, z, size=0.9, colour="#8e8778", piece="#c9b27c"):
    """A display plinth with its exhibit on top: it stops the thief and the views."""
    p = furniture(name, x - size / 2, z - size / 2, x + size / 2, z + size / 2, colour, height=0.9)
    p["children"] = [flat("exhibit", 0, 0, 0.55, 0.55, piece, y=0.51, mesh="cylinder")]
    return p


level(5, "Doors and a gate. A sculpture gallery after hours: a revolving gate lets you in from the "
      "cloakroom, the key lies in the main gallery among plinths ringed by noise detectors, and it "
      "opens the three locked doors: the two side galleries, then the way through to the exit hall. "
      "Walk round the rings, never into them, and let the gate carry you through.",
      [
          room(22, 12),
          # The cloakroom (west), the main gallery, the side galleries and the exit hall (east).
          wall("gallery_west_a", -5, -6, -5, -1.2), wall("gallery_west_b", -5, 1.2, -5, 6),
          gate(-5, 0),
          wall("north_gallery_a", -5, 2.5, -0.6, 2.5), wall("north_gallery_b", 0.6, 2.5, 5, 2.5),
          closed_door(0, 2.5, along_z=False),
          wall("south_gallery_a", -5, -2.5, 1.4, -2.5), wall("south_gallery_b", 2.6, -2.5, 5, -2.5),
          closed_door(2, -2.5, along_z=False),
          wall("gallery_east_a", 5, -6, 5, -0.6), wall("gallery_east_b", 5, 0.6, 5, 6),
          closed_door(5, 0),
          rug("gallery_carpet", -4.7, -2.2, 4.7, 2.2, "#3b2730"),
          plinth("plinth_w", -2.5, 0.8), plinth("plinth_e", 2.5, -0.8),
          plinth("plinth_n1", -3, 4.8, piece="#b8c4cc"), plinth("plinth_n2", 3, 4.8, piece="#b8c4cc"),
          plinth("plinth_s", -2, -4.5, piece="#d09a6a"),
          noise_detector(-2.5, -1.0),
          noise_detector(1.3, 0.9),
          noise_detector(2.9, 1.1),
          camera(-4.6, -5.5, 45, sweep=90, reach=6, speed=15),
          *thief(-9.5, -4.5),
          money(150, -9, 4),
          key(0, -1.5),
          money(100, -3.5, 1.5),
          money(250, -3.5, 3.5),
          money(100, 3.5, 3.5),
          money(250, 0, -4.5),
          money(150, 8.5, 4.2),
          exit_door(10.85, -3),
          lamp(-3, 4.8, 2), lamp(3, 4.8, 2, delay=0.1), lamp(-2, -4.5, 2, delay=0.12),
          fan(8, -1, 1.4),
      ])


# ---------------------------------------------------------------- 2-6: the terminals

level(6, "The security wing. The vault is shut behind a grid of lasers that are dark for a blink only, "
      "and one hacked terminal shuts the whole grid down: one terminal sits in the north office under a "
      "turning laser, the other in the south office under a camera. Pick your terminal, lean on it "
      "until the bar fills, and time the lobby officer on the way in and out.",
      [
          room(22, 12),
          rug("lobby_rug", -9, -2.5, -6, 2.5, "#30283a"),
          wall("lobby_east_a", -3, -6, -3, -1.5), wall("lobby_east_b", -3, 1.5, -3, 6),
          corridor_wall("office_north", 1.5, [0.2], x0=-3, x1=4),
          corridor_wall("office_south", -1.5, [0.2], x0=-3, x1=4),
          wall("office_north_east", 4, 1.5, 4, 6), wall("office_south_east", 4, -1.5, 4, -6),
          # The vault's entrance, and the grid across it.
          wall("vault_entry_north", 4, 1.5, 6.5, 1.5), wall("vault_entry_south", 4, -1.5, 6.5, -1.5),
          wall("vault_west_a", 6.5, 1.5, 6.5, 6), wall("vault_west_b", 6.5, -1.5, 6.5, -6),
          laser("grid_1", 4.7, 0, 2.6, dark=(0.2, 0.3), delay=0.3, hacks=1),
          laser("grid_2", 5.35, 0, 2.6, dark=(0.2, 0.3), delay=0.9, hacks=1),
          laser("grid_3", 6.0, 0, 2.6, dark=(0.2, 0.3), delay=0.6, hacks=1),
          furniture("vault_shelves_n", 8, 5.3, 10.8, 5.8, "#6f6a5a"),
          furniture("vault_shelves_s", 8, -5.8, 10.8, -5.3, "#6f6a5a"),
          furniture("office_cabinet_n", -2.75, 2.6, -2.3, 3.6, "#59606b"),
          furniture("office_desk_s", 1.8, -2.8, 3.4, -2.0, "#5b4632", top="#d8d2c0"),
          computer(2.4, 4.6),
          rotary_laser("turret_north", -0.4, 3.9, heading=90, speed=40, reach=6),
          computer(-1.6, -4.8),
          camera(3.5, -5.6, 300, sweep=80, reach=6, speed=13),
          police("guard", [(-8, 3.8), (-5, 3.8), (-5, -3.8), (-8, -3.8)], speed=1.1),
          *thief(-10, 0),
          money(150, -9.4, -4.4),
          money(150, -2.3, 5.3),
          money(150, 1.6, -2.5),
          money(250, 9, 3.4),
          money(300, 9, -3.4),
          key(10, 0),
          exit_door(-10.85, 3),
          lamp(9, 0, 2.5), lamp(-7.5, 0, 2, delay=0.12),
          fan(1, -4, 1.2),
      ])


# ---------------------------------------------------------------- 2-7: two patrols

level(7, "Two patrols. The long gallery of a museum: one officer circles the cases in the middle, "
      "another walks the north wall to and fro, slower. Five bundles lie in the alcoves and the key "
      "at the end of the cases. A breather after the terminals: no machine, only two beats to read; "
      "move in the shadow of one while the other walks away.",
      [
          room(22, 12),
          rug("gallery_runner", -10, -0.4, 10, 0.4, "#33262e"),
          # The display cases down the middle, and the alcoves between the pillars of the walls.
          plinth("case_1", -3, 0, size=1.6, piece="#b8c4cc"), plinth("case_2", 0, 0, size=1.6, piece="#c9b27c"),
          plinth("case_3", 3, 0, size=1.6, piece="#d09a6a"),
          furniture("case_rail", -3.8, -0.15, 3.8, 0.15, "#5c5448", height=0.4),
          *[block(f"pillar_s{i}", x - 0.35, -6, x + 0.35, -5.1, "#4a5470") for i, x in enumerate((-6, -2, 2, 6))],
          *[block(f"pillar_n{i}", x - 0.35, 5.1, x + 0.35, 6, "#4a5470") for i, x in enumerate((-6, -2, 2, 6))],
          police("guard_cases", [(-6, 2.6), (6, 2.6), (6, -2.6), (-6, -2.6)], speed=1.4),
          police("guard_wall", [(-8.5, 4.1), (8.5, 4.1)], speed=0.9, phase=0),
          *thief(-9.8, -5.2),
          money(200, -4, -5.4),
          money(200, 0, -5.4),
          money(200, 4, -5.4),
          money(200, -4, 5.4),
          money(200, 4, 5.4),
          key(5.2, 0),
          exit_door(-10.85, 0),
          lamp(-4, -5.3, 1.6), lamp(0, -5.3, 1.6, delay=0.1), lamp(4, -5.3, 1.6, delay=0.09),
          lamp(-4, 5.3, 1.6, delay=0.11), lamp(4, 5.3, 1.6, delay=0.13),
      ])


# ---------------------------------------------------------------- 2-8: the branch bank

level(8, "The branch bank. A whole branch, larger than the view: the lobby and its officer, a corridor of "
      "lasers with four offices off it (a camera in one, a swinging corner laser over the key in another, "
      "a noise ring, a sliding laser), a press at the vault's door and a turning gun inside. Plenty of "
      "time, a long way: there and back through the press.",
      [
          room(34, 18),
          rug("lobby_floor", -16.5, -8.5, -6.5, 8.5, "#2b2f3d"),
          furniture("teller_counter", -12.5, 6.8, -8, 7.6, "#6d5238", top="#8c7356"),
          furniture("lobby_bench_a", -15.5, -1, -14.8, 1, "#4b3a2a"),
          # The corridor and its four offices, and the vault beyond the press.
          wall("lobby_wall_a", -6, -9, -6, -1.9), wall("lobby_wall_b", -6, 1.9, -6, 9),
          corridor_wall("corridor_north", 2.15, [-2, 5], x0=-6, x1=10),
          corridor_wall("corridor_south", -2.15, [-1, 4], x0=-6, x1=10),
          wall("offices_north", 2, 2.4, 2, 9), wall("offices_south", 2, -2.4, 2, -9),
          wall("vault_west_a", 10, -9, 10, -1.9), wall("vault_west_b", 10, 1.9, 10, 9),
          laser("corridor_laser_1", -3.5, 0, 3.8, dark=3, delay=0.5),
          laser("corridor_laser_2", 1, 0, 3.8, dark=(2, 4), delay=1.5),
          press("vault_press", 7.8, 0),
          police("guard", [(-14, 5), (-9, 5), (-9, -5), (-14, -5)], speed=1.2),
          camera(-5.6, 8.5, 135, sweep=80, reach=6.5, speed=14),
          corner_laser(9.5, 8.5, speed=25, reach=4.2),
          noise_detector(-2.5, -5.5),
          moving_laser("office_slider", 6, -5.5, 270, span=6, speed=1.2, reach=8),
          machine_gun("vault_gun", 13.5, 0, 270, reach=4, turning=True, aim=0.7),
          furniture("desk_nw", -4.5, 5.5, -2.5, 6.3, "#5b4632", top="#d8d2c0"),
          furniture("desk_ne", 3, 4, 5, 4.8, "#5b4632", top="#d8d2c0"),
          furniture("desk_sw", -5.5, -8.5, -4.5, -6.5, "#5b4632", top="#d8d2c0"),
          furniture("safe_boxes_n", 11, 7.8, 16.5, 8.6, "#6f6a5a"),
          furniture("safe_boxes_s", 11, -8.6, 16.5, -7.8, "#6f6a5a"),
          *thief(-15, -7),
          money(150, -10.5, 6.0),
          money(100, -15.5, 7.5),
          money(200, -1, 7.5),
          key(8.5, 6.5),
          money(100, 4, 7.6),
          money(100, 0.5, -7.5),
          money(150, 8.5, -7.5),
          money(150, 15.5, 4.5),
          money(150, 15.5, -4.5),
          exit_door(-16.85, 1.5),
          lamp(-10, 0, 3), lamp(14, 0, 3, delay=0.1), lamp(-1, 7, 2, delay=0.12), lamp(4, -6, 2, delay=0.09),
          fan(-12, -3, 1.6), fan(6, 6.5, 1.3),
      ], follow=True)


# ---------------------------------------------------------------- 2-9: the turning beams

def rack_ring(name, cx, cz, radius=2.5, length=1.8):
    """Four server racks round a point, one each side: the shadows a turning beam casts behind them."""
    t = 0.3
    return [furniture(f"{name}_n", cx - length / 2, cz + radius - t, cx + length / 2, cz + radius + t, "#23272f", height=1.2),
            furniture(f"{name}_s", cx - length / 2, cz - radius - t, cx + length / 2, cz - radius + t, "#23272f", height=1.2),
            furniture(f"{name}_w", cx - radius - t, cz - length / 2, cx - radius + t, cz + length / 2, "#23272f", height=1.2),
            furniture(f"{name}_e", cx + radius - t, cz - length / 2, cx + radius + t, cz + length / 2, "#23272f", height=1.2)]


level(9, "The turning beams. A data hall where two lasers turn full circles, one clockwise and one "
      "the other way at another pace, each ringed by four racks that throw shadows. The bundles wait "
      "in the shadows; noise rings sit where the beams cross. Move from shadow to shadow right behind "
      "a beam, never towards it.",
      [
          room(22, 12),
          rug("hall_floor_w", -8.5, -3.2, -0.5, 3.2, "#1f2a33"),
          rug("hall_floor_e", 0.5, -3.2, 8.5, 3.2, "#1f2a33"),
          rack_ring("racks_west", -4.5, 0),
          rack_ring("racks_east", 4.5, 0),
          rotary_laser("beam_west", -4.5, 0, heading=0, speed=30, clockwise=True, reach=6.5),
          rotary_laser("beam_east", 4.5, 0, heading=180, speed=24, clockwise=False, reach=6.5),
          noise_detector(0, 2.4),
          noise_detector(0, -2.4),
          noise_detector(-9, 2.5),
          *thief(-10.5, -5.0),
          money(200, -4.5, 3.6),
          money(200, -4.5, -3.6),
          money(200, 4.5, 3.6),
          money(200, 4.5, -3.6),
          money(200, 0, 5.2),
          money(200, 0, -5.2),
          key(9.6, 0),
          exit_door(-10.85, 4.5),
          fan(-9.5, -1, 1.3), fan(9.5, -4.5, 1.3),
          lamp(-4.5, 0, 2), lamp(4.5, 0, 2, delay=0.1),
      ])


# ---------------------------------------------------------------- 2-10: the mint

level(10, "The mint. Two stamping lanes, three presses each, set out of step; a machine gun looks "
      "down each lane from its far end, so the spot before a press is in its line of fire: wait "
      "beside the line, not on it. Between the lanes the counting room, watched down its length by "
      "a camera; the key in the east hall.",
      [
          room(22, 12),
          # The counting room between the lanes: its walls are the lanes' inner walls.
          wall("counting_north", -8, 1.95, 8, 1.95),
          wall("counting_south", -8, -1.95, 8, -1.95),
          wall("counting_west_a", -8, -1.7, -8, -0.7), wall("counting_west_b", -8, 0.7, -8, 1.7),
          wall("counting_east", 8, -1.7, 8, 1.7),
          rug("counting_table", -6, -0.35, 6, 0.35, "#3d3326"),
          rug("belt_upper", -8, 3.7, 8, 4.5, "#2b2f38"),
          rug("belt_lower", -8, -4.5, 8, -3.7, "#2b2f38"),
          press("press_u1", -4, 4.1),
          press("press_u2", 0, 4.1, phase=0.9),
          press("press_u3", 4, 4.1, phase=1.8),
          press("press_l1", 3, -4.1, phase=0.5),
          press("press_l2", -1, -4.1, phase=1.4),
          press("press_l3", -5, -4.1, phase=2.3),
          machine_gun("gun_upper", -10.3, 4.1, 90, reach=6.5),
          machine_gun("gun_lower", 10.3, -4.1, 270, reach=8),
          camera(7.4, 0, 270, sweep=120, reach=7, speed=14, wait=0.8),
          *thief(-10, 0),
          money(200, -9.6, -5.2),
          money(150, -2, 4.1),
          money(150, 2, 4.1),
          money(150, 9.6, 4.5),
          key(9.6, -1.0),
          money(200, 1, -4.1),
          money(150, -3, -4.1),
          money(200, -4.5, 0),
          money(250, 4.5, 0),
          exit_door(-10.85, 2.6),
          roller(-9.8, -2.6), roller(9.8, -5.5), fan(9.5, 1.8, 1.2),
          lamp(-4.5, 0, 1.8), lamp(4.5, 0, 1.8, delay=0.12),
      ])


# ---------------------------------------------------------------- 2-11: the museum at night

def side_wall(name, x, doors, z0, z1, width=1.6):
    """A wall along z at `x` from z0 to z1, broken by doors `width` wide centred on `doors`."""
    edges = [z0] + [e for d in sorted(doors) for e in (d - width / 2, d + width / 2)] + [z1]
    return [wall(f"{name}_{i}", x, a, x, b) for i, (a, b) in enumerate(zip(edges[::2], edges[1::2])) if b > a]


level(11, "The museum at night, larger than the view. Two officers keep the central hall, one "
      "circling the sculptures and one pacing across; four galleries open off it, two behind "
      "lasers in their doorways, one behind a revolving gate, each with its own guard: a camera, "
      "a noise ring. The key is in the east gallery; the way out is north of the hall.",
      [
          room(30, 16),
          rug("hall_carpet", -4.6, -7.6, 4.6, 7.6, "#3b2730"),
          side_wall("hall_west", -5, [-4, 4], -8, 8),
          side_wall("hall_east", 5, [-4, 4], -8, 8),
          wall("west_galleries", -15, 0, -5, 0), wall("east_galleries", 5, 0, 15, 0),
          plinth("sculpture_n", 0, 2.5, size=1.4, piece="#b8c4cc"),
          plinth("sculpture_s", 0, -2.5, size=1.4, piece="#d09a6a"),
          plinth("vase_wn1", -12, 3, piece="#c9b27c"), plinth("vase_wn2", -8, 6.5, piece="#c9b27c"),
          plinth("vase_ws", -9, -3, piece="#b8c4cc"),
          plinth("vase_en", 11, 3, piece="#d09a6a"), plinth("vase_es", 9, -4.5, piece="#c9b27c"),
          laser("door_laser_wn", -5, 4, 1.8, dark=(2, 3), delay=0.5),
          laser("door_laser_ws", -5, -4, 1.8, dark=(3, 4), delay=1.2),
          laser("door_laser_es", 5, -4, 1.8, dark=2.5, delay=0.8),
          gate(5, 4, size=1.6),
          police("guard_round", [(3.5, 5.5), (-3.5, 5.5), (-3.5, -5.5), (3.5, -5.5)], speed=1.3),
          police("guard_across", [(-3.8, 0), (3.8, 0)], speed=1.0, phase=1.5),
          noise_detector(-10.5, 5.2),
          camera(-14.6, -0.6, 135, sweep=80, reach=7, speed=13),
          camera(14.6, 7.6, 225, sweep=70, reach=7, speed=16),
          *thief(0, -7.3),
          money(200, -12, 6.5),
          money(250, -8.5, 2),
          money(200, -12, -6),
          key(8.5, 6.3),
          money(200, 12.5, 6),
          money(250, 12, -2.5),
          money(200, 8.5, -6.5),
          money(200, 0, 7),
          exit_door(-2.5, 7.85, along_z=False),
          lamp(0, 2.5, 2), lamp(0, -2.5, 2, delay=0.1), lamp(-10, -5, 2.2, delay=0.12), lamp(10, 5, 2.2, delay=0.09),
          fan(-10, 1.5, 1.3), fan(10, -1.5, 1.3),
      ], follow=True)


# ---------------------------------------------------------------- 2-12: the sliding lasers

level(12, "The sliding lasers. A columned banking hall: two lasers slide up and down the side walls, "
      "out of step, and their beams cross the whole hall. Between two columns of a row you are "
      "shielded from both; between the rows you are not, and an officer paces the south wall. "
      "Wait behind the columns, cross an aisle as both beams pass.",
      [
          room(22, 12),
          *[block(f"column_{r}{c}", x - 0.6, z - 0.6, x + 0.6, z + 0.6, "#5a6378")
            for r, z in enumerate((-3.6, 0, 3.6)) for c, x in enumerate((-6.5, -2.2, 2.2, 6.5))],
          rug("aisle_n", -9.5, 1.3, 9.5, 2.3, "#2c2838"), rug("aisle_s", -9.5, -2.3, 9.5, -1.3, "#2c2838"),
          moving_laser("slider_west", -10.4, 0, 90, span=10.8, speed=1.5, reach=22),
          moving_laser("slider_east", 10.4, 0, 270, span=10.8, speed=1.1, reach=22),
          police("guard", [(8.5, -5.3), (-8.5, -5.3)], speed=0.9, phase=1),
          *thief(0, 0),
          money(200, -4.35, 1.8),
          money(250, 0, -1.8),
          money(200, 4.35, 1.8),
          money(250, -8.5, -5.2),
          money(200, 8.5, 5.2),
          money(250, 0, 5.2),
          money(200, -4.35, -5.2),
          key(8.5, -1.8),
          exit_door(-3, 5.85, along_z=False),
          lamp(0, 0, 2.2), lamp(-4.35, 3.6, 2, delay=0.1), lamp(4.35, -3.6, 2, delay=0.12),
          fan(0, 1.8, 1.2),
      ])


# ---------------------------------------------------------------- 2-13: the control room

level(13, "The control room. The vault in the north-east corner is shut by a grid of lasers dark for "
      "a blink only, and the one terminal that shuts it stands against the console in the middle, "
      "watched by a camera on the north wall; another camera sweeps the south. Lean on the terminal "
      "while the north camera looks aside, then mind the corner laser inside the vault.",
      [
          room(22, 12),
          furniture("console", -2.2, -1, 2.2, 0.9, "#2f3a48", top="#56d1ff"),
          computer(0, 1.5),
          rug("console_floor", -3.5, -2, 3.5, 2.6, "#1f2a33"),
          # The vault and its short entrance, shut by the grid.
          wall("vault_west_a", 7, 4.4, 7, 6), wall("vault_west_b", 7, -0.6, 7, 1.6),
          wall("vault_south", 7, -0.35, 11, -0.35),
          wall("vault_entry_n", 5.4, 4.4, 7, 4.4), wall("vault_entry_s", 5.4, 1.6, 7, 1.6),
          laser("grid_1", 5.8, 3, 2.6, dark=(0.2, 0.3), delay=0.2, hacks=1),
          laser("grid_2", 6.3, 3, 2.6, dark=(0.2, 0.3), delay=0.7, hacks=1),
          laser("grid_3", 6.8, 3, 2.6, dark=(0.2, 0.3), delay=0.5, hacks=1),
          corner_laser(10.6, 5.6, speed=30, reach=3),
          furniture("vault_boxes", 8, 0, 9.5, 0.6, "#6f6a5a"),
          camera(0, 5.6, 180, sweep=140, reach=6, speed=12),
          camera(0, -5.6, 0, sweep=140, reach=4, speed=15),
          noise_detector(-4, 2.8), noise_detector(4, -2.8),
          furniture("desk_w", -9.5, 1.5, -8, 2.3, "#5b4632", top="#d8d2c0"),
          furniture("server_w", -10.8, -5.8, -9.2, -5.2, "#23272f", height=1.2),
          furniture("server_e", 9.2, -5.8, 10.8, -5.2, "#23272f", height=1.2),
          *thief(-10, -1),
          money(250, -9, -4.2),
          money(200, -6, 4.5),
          money(250, 5, -4.5),
          money(200, 0, -3),
          money(200, -4.5, 0),
          money(200, 9, -2),
          money(300, 9.5, 1.4),
          key(8.6, 4.2),
          exit_door(-10.85, 3.8),
          lamp(0, 1.5, 2.5), lamp(9, 2.5, 2, delay=0.1),
          fan(-6, -2, 1.2), fan(6, 0, 1.2),
      ])


# ---------------------------------------------------------------- 2-14: the press and the patrol

def press_alcove(name, px, north, phase, back=6):
    """A press in a dead-end alcove off a walkway, the alcove 3.8 deep from the wall at z = +-`back`,
    its jaws across the alcove's mouth: the bundle lies between the wings."""
    sign = 1 if north else -1
    mouth, pz = sign * (back - 3.8), sign * (back - 2.3)
    z0, z1 = sorted((mouth, sign * back))
    return [wall(f"{name}_wall_w", px - 2.15, z0, px - 2.15, z1), wall(f"{name}_wall_e", px + 2.15, z0, px + 2.15, z1),
            press(name, px, pz, along_x=False, phase=phase)]


level(14, "The press and the patrol. A stamping shop: eight presses stand in alcoves either side of "
      "one walkway, each with a bundle between its jaws, and an officer paces the walkway to and "
      "fro, a laser across its middle. Step into the jaws as they open, out before they shut, and "
      "only when the officer has his back to you.",
      [
          room(22, 12),
          rug("walkway", -11, -1.4, 11, 1.4, "#2b2f38"),
          *press_alcove("press_n1", -7.6, True, 0.0), *press_alcove("press_n2", -2.5, True, 1.1),
          *press_alcove("press_n3", 2.5, True, 0.4), *press_alcove("press_n4", 7.6, True, 1.7),
          *press_alcove("press_s1", -7.6, False, 0.8), *press_alcove("press_s2", -2.5, False, 2.0),
          *press_alcove("press_s3", 2.5, False, 1.4), *press_alcove("press_s4", 7.6, False, 0.2),
          laser("walkway_laser", 0, 0, 4.4, dark=(2.5, 3.5), delay=0.5),
          police("foreman", [(8.5, 0), (-8.5, 0)], speed=0.8, phase=0.5),
          *thief(-10.2, -1.4),
          money(200, -7.6, 3.7), money(200, -2.5, 3.7), money(250, 2.5, 3.7), money(200, 7.6, 3.7),
          money(250, -7.6, -3.7), money(200, -2.5, -3.7), money(250, 2.5, -3.7), money(200, 7.6, -3.7),
          key(-10.2, 1.5),
          exit_door(10.85, 0),
          lamp(-7.6, 3.7, 2), lamp(2.5, -3.7, 2, delay=0.1), lamp(7.6, 3.7, 2, delay=0.12),
      ])


# ---------------------------------------------------------------- 2-15: the quick vault

level(15, "The quick vault. Little time, a small floor, much money: a press is the vault's only door, "
      "and inside it a laser turns round the middle among safe-deposit blocks whose shadows hold "
      "four heavy bundles and the key. Outside, the ring round the vault has a machine gun, two "
      "lasers and a camera on the way out. No waiting anywhere for long.",
      [
          room(22, 12),
          # The vault in the middle, its one door the press in the west wall.
          wall("vault_north", -4.75, 3.25, 4.75, 3.25), wall("vault_south", -4.75, -3.25, 4.75, -3.25),
          wall("vault_east", 4.5, -3, 4.5, 3),
          wall("vault_west_a", -4.5, 1.9, -4.5, 3), wall("vault_west_b", -4.5, -3, -4.5, -1.9),
          press("vault_door", -4.5, 0),
          rug("vault_floor", -4.25, -3, 4.25, 3, "#2e2a22"),
          *[furniture(f"deposit_{i}", x - 0.6, z - 0.4, x + 0.6, z + 0.4, "#6f6a5a", height=1.0)
            for i, (x, z) in enumerate(((-1.85, 1.5), (1.85, 1.5), (-1.85, -1.5), (1.85, -1.5), (2.4, 0)))],
          rotary_laser("vault_beam", 0, 0, heading=0, speed=55, clockwise=True, reach=6),
          # The ring round the vault.
          laser("ring_laser_n", 0, 4.6, 2.7, dark=(2, 3), delay=0.4),
          laser("ring_laser_s", 0, -4.6, 2.7, dark=(1.5, 2.5), delay=1.1),
          machine_gun("ring_gun", -10.3, -5.0, 90, reach=6.5, aim=0.6),
          camera(10.6, 5.6, 225, sweep=90, reach=5, speed=18),
          *thief(-9.5, 3),
          money(250, -7, -4.0),
          money(300, -3.6, 2.25),
          money(300, 3.6, 2.3),
          money(300, -3.6, -2.25),
          money(300, 3.6, -2.3),
          key(3.7, 0),
          money(300, 7.5, 4.5),
          exit_door(10.85, -3.5),
          lamp(0, 0, 2.2), lamp(-8, 0, 2, delay=0.12), fan(8, -1, 1.3),
      ])


# ---------------------------------------------------------------- 2-16: doors, a gate and guns

level(16, "The armoury. Four storerooms behind locked doors open on one hall crossed by four machine "
      "guns: two face each other down the middle, two fire across it in front of the doors. The "
      "key is in the guard room you start in, the way out beyond a revolving gate. Every gun fires "
      "once it has seen you for a moment in all: cross each line as few times as you can, and "
      "never stand in one.",
      [
          room(22, 12),
          # The guard room (west), the hall, the storerooms and the gate to the loading bay (east).
          wall("guardroom_a", -6, -6, -6, -1), wall("guardroom_b", -6, 1, -6, 6),
          wall("bay_a", 6, -6, 6, -1.2), wall("bay_b", 6, 1.2, 6, 6),
          gate(6, 0),
          corridor_wall("store_n", 3, [-4, 4], x0=-6, x1=6, width=1.2),
          corridor_wall("store_s", -3, [-4, 4], x0=-6, x1=6, width=1.2),
          wall("store_n_mid", -1.8, 3.25, -1.8, 6), wall("store_n_mid2", 1.8, 3.25, 1.8, 6),
          wall("store_s_mid", -1.8, -6, -1.8, -3.25), wall("store_s_mid2", 1.8, -6, 1.8, -3.25),
          closed_door(-4, 3, along_z=False), closed_door(4, 3, along_z=False),
          closed_door(-4, -3, along_z=False), closed_door(4, -3, along_z=False),
          machine_gun("gun_north", 0, 5.5, 180, reach=8),
          machine_gun("gun_south", 0, -5.5, 0, reach=8),
          machine_gun("gun_west", -5.5, -2.3, 90, reach=11),
          machine_gun("gun_east", 5.5, 2.3, 270, reach=11),
          furniture("crates_nw", -3.2, 4.8, -2.2, 5.8, "#7a5a36"), furniture("crates_se", 4.6, -5.6, 5.6, -4.6, "#7a5a36"),
          furniture("rack_guard", -10.8, 3.5, -10, 5.8, "#59606b"),
          *thief(-9.5, -4),
          key(-9.5, 2.5),
          money(200, -8, -1),
          money(300, -4.6, 4.8),
          money(250, 4.5, 5),
          money(300, -4.5, -5),
          money(250, 3.5, -5.2),
          money(150, 0, 0),
          money(300, 9, 3.5),
          exit_door(10.85, -3),
          lamp(0, 0, 2.5), lamp(-8.5, 0, 2, delay=0.1), lamp(8.5, 0, 2, delay=0.12),
      ])


# ---------------------------------------------------------------- 2-17: headquarters

level(17, "Headquarters, larger than the view, three wings that each ask their own thing. The west "
      "archive is swept by a laser sliding along its wall, columns giving cover; the central court "
      "has an officer circling the fountain and two presses with bundles in their jaws; the east data room has a laser turning among racks, the key in a shadow. All "
      "the families of the mode in one building, in 120 seconds.",
      [
          room(34, 18),
          # The west archive: a sliding beam along the west wall, columns for cover.
          *[block(f"archive_column_{r}{c}", x - 0.6, z - 0.6, x + 0.6, z + 0.6, "#5a6378")
            for r, z in enumerate((-5, 0, 5)) for c, x in enumerate((-13, -10))],
          moving_laser("archive_slider", -16.4, 0, 90, span=16, speed=1.6, reach=9.8),
          side_wall("archive_east", -7, [-5, 5], -9, 9),
          # The central court: the fountain, its officer, the presses on the south wall.
          furniture("fountain", -2.5, -1.5, 2.5, 1.5, "#4a6f8a", top="#8fc7e8"),
          police("court_guard", [(-4.6, 3.6), (4.6, 3.6), (4.6, -3.6), (-4.6, -3.6)], speed=1.2),
          *press_alcove("court_press_w", -3.5, False, 0.6, back=9), *press_alcove("court_press_e", 3.5, False, 1.7, back=9),
          side_wall("dataroom_west", 7, [0], -9, 9),
          laser("dataroom_door", 7, 0, 1.8, dark=(2, 3), delay=0.6),
          camera(6.5, 8.5, 225, sweep=80, reach=4.5, speed=16),
          # The east data room: a beam turning among racks.
          rack_ring("data_racks", 12, 0),
          rotary_laser("data_beam", 12, 0, heading=90, speed=30, clockwise=True, reach=6.5),
          furniture("servers_ne", 14.5, 7.8, 16.8, 8.6, "#23272f", height=1.2),
          furniture("archive_shelves", -16.7, 7.5, -14.5, 8.6, "#6f6a5a"),
          *thief(-11.5, -5),
          money(200, -11.5, 2.5),
          money(200, -11.5, -2.5),
          money(250, -5.5, 7.6),
          money(250, 0, 7.6),
          money(250, -3.5, -6.7),
          money(250, 3.5, -6.7),
          money(200, 12, 3.6),
          money(200, 12, -3.6),
          key(15.3, 0),
          exit_door(16.85, -6.5),
          lamp(0, 0, 3), lamp(12, 0, 2.2, delay=0.1), lamp(-11.5, 0, 2.2, delay=0.12),
          fan(-3.5, 5.5, 1.4), fan(3.5, 5.5, 1.4),
      ], follow=True)


# ---------------------------------------------------------------- 2-18: the reserve vault

level(18, "The reserve vault, the last of the mode and larger than the view. The vault is shut by a "
      "laser grid that only the terminal of the server room shuts down, and that terminal has a "
      "beam turning round it; the lobby has its officer and camera, the gun gallery its crossfire "
      "and a press in its way out. Hack, cross, empty the vault under its corner laser and leave "
      "by the loading door.",
      [
          room(34, 18),
          # The lobby (west).
          side_wall("lobby_east", -7, [-5, 5], -9, 9),
          police("lobby_guard", [(-15, 4), (-9.5, 4), (-9.5, -4), (-15, -4)], speed=1.2),
          camera(-16.6, 8.6, 135, sweep=70, reach=4, speed=14),
          furniture("lobby_counter", -13.5, -0.5, -11, 0.5, "#6d5238", top="#8c7356"),
          # The server room (north) and the gun gallery (south), one wall between them.
          corridor_wall("server_south", 1.25, [4], x0=-7, x1=7),
          rotary_laser("server_beam", -1, 5, heading=90, speed=36, clockwise=True, reach=6.5),
          computer(-1, 7.5),
          furniture("server_rack_w", -4.2, 7.4, -2.6, 8.0, "#23272f", height=1.2),
          furniture("server_rack_s", -1.8, 2.6, -0.2, 3.2, "#23272f", height=1.2),
          machine_gun("gallery_gun_w", -6.5, -7.2, 90, reach=12),
          machine_gun("gallery_gun_e", 6.5, -2.2, 270, reach=12),
          machine_gun("gallery_gun_turning", -1, -4.6, 0, reach=3.8, turning=True, aim=0.7),
          side_wall("gallery_east", 7, [-4.7], -9, 1.25),
          wall("server_east", 7, 1.25, 7, 9),
          press("gallery_press", 8.5, -4.7),
          wall("press_n", 7.25, -2.55, 9.75, -2.55), wall("press_s", 7.25, -6.85, 9.75, -6.85),
          # The east hall and the vault.
          wall("vault_west_a", 11, 3.8, 11, 9), wall("vault_west_b", 11, -4, 11, 1.2),
          wall("vault_south", 11, -4.25, 17, -4.25),
          laser("vault_grid_1", 11, 2.5, 2.6, dark=(0.2, 0.3), delay=0.2, hacks=1),
          laser("vault_grid_2", 11.6, 2.5, 2.6, dark=(0.2, 0.3), delay=0.8, hacks=1),
          wall("grid_n", 11, 3.8, 12.2, 3.8), wall("grid_s", 11, 1.2, 12.2, 1.2),
          corner_laser(16.6, 8.6, speed=30, reach=3.5),
          furniture("vault_boxes", 13, -3.9, 16.8, -3.3, "#6f6a5a"),
          *thief(-16, -7.5),
          money(200, -12, -2.2),
          money(200, -16, 7.2),
          money(300, -4.0, 8.3),
          money(200, 3, -5.5),
          money(200, -3.5, -2.8),
          money(200, 9, 5),
          money(300, 15, 0),
          money(300, 14, 7),
          key(15.2, 7.6),
          exit_door(16.85, -7),
          lamp(-12, 0, 2.5), lamp(-1, 5, 2.2, delay=0.1), lamp(14, 2, 2.5, delay=0.12), lamp(-1, -4.6, 2, delay=0.09),
          fan(2, -8, 1.3), fan(-4, 3.5, 1.2),
      ], follow=True)


# ---------------------------------------------------------------- writing


def write(numbers):
    for number in numbers:
        design = LEVELS[number]
        data = {"name": f"mode{MODE}_lvl{number}", "comment": design["comment"]}
        if design["follow"]:
            data["components"] = [{"type": "LevelView", "followCamera": True}]
        data["children"] = flatten(design["children"])
        path = ROOT / f"Mode{MODE}" / f"mode{MODE}_lvl{number}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(data, indent=1) + "\n")
        print(path.relative_to(ROOT.parent.parent))


if __name__ == "__main__":
    write([int(a) for a in sys.argv[1:]] or sorted(LEVELS))
