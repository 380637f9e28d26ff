#!/usr/bin/env python3
"""Writes the eighteen levels of mode 3 as level templates under assets/levels/Mode3/.

Mode 3 is the campaign's last and longest part: terminals to hack while cameras sweep and officers
walk by, lasers that stay up until enough terminals are hacked, and a final vault that uses every
family of hazard. Each level is a short list of rooms, walls, pick-ups and hazards, built with the
small helpers of levelkit.py and a few more below. Run it again after changing a design:
tools/levels_mode3.py

Directions as the game has them, seen from above: x to the right, z up the screen. A camera looks
along its own +x, so its yaw 0 looks east, 90 south, 180 west and 270 north; a gun and an officer
face their own +z (yaw 0 north, 90 east); a moving or turning laser's beam leaves along its own -z.
"""
import importlib
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import (  # noqa: E402  (the path above is what makes the import work)
    ROOT,
    WALL_THICKNESS,
    computer,
    corner_laser,
    exit_door,
    key,
    money,
    noise_detector,
    room,
    rug,
    static_laser,
    thief,
    wall,
)

MODE = 3

# A laser that waits for hacks is lit for its second and dark only for this long, too short for
# the thief to slip through: until the terminals are hacked it is a wall of light.
LOCKED_OFF_TIME = 0.05


def r3(v):
    return round(v, 3)


# ---------------------------------------------------------------- structure


def block(name, x0, z0, x1, z1):
    """A solid block of wall filling the rectangle (x0, z0)-(x1, z1): a pillar, a counter, a core."""
    return {"template": "wall", "name": name, "position": [r3((x0 + x1) / 2), 0.5, r3((z0 + z1) / 2)],
            "scale": [r3(abs(x1 - x0)), 1.0, r3(abs(z1 - z0))]}


def furnish(kind, name, x0, z0, x1, z1):
    """A piece of furniture from assets/templates (counter, desk, display_case, shelf, server_rack)
    filling the rectangle (x0, z0)-(x1, z1) as a block would, turned to lie along its longer side;
    solid as a block, and views and beams stop at it as at one."""
    height = {"counter": 0.9, "desk": 0.8, "display_case": 0.9, "shelf": 1.0, "server_rack": 1.2}[kind]
    dx, dz = abs(x1 - x0), abs(z1 - z0)
    piece = {"template": kind, "name": name, "position": [r3((x0 + x1) / 2), height / 2, r3((z0 + z1) / 2)]}
    if dx >= dz:
        piece["scale"] = [r3(dx), height, r3(dz)]
    else:
        piece["rotation"] = [0, 90, 0]
        piece["scale"] = [r3(dz), height, r3(dx)]
    return piece


def wall_gaps(name, x0, z0, x1, z1, gaps):
    """A wall along x or z from (x0, z0) to (x1, z1) with doorways: `gaps` lists (centre, width)
    along the wall's own axis. Returns the pieces between the doorways."""
    along_x = z0 == z1
    lo, hi = (min(x0, x1), max(x0, x1)) if along_x else (min(z0, z1), max(z0, z1))
    pieces, start = [], lo
    for i, (centre, width) in enumerate(sorted(gaps)):
        end = centre - width / 2
        if end - start > 0.01:
            pieces.append((start, end))
        start = centre + width / 2
    if hi - start > 0.01:
        pieces.append((start, hi))
    out = []
    for i, (a, b) in enumerate(pieces):
        if along_x:
            out.append(wall(f"{name}_{i}", a, z0, b, z0))
        else:
            out.append(wall(f"{name}_{i}", x0, a, x0, b))
    return out


def level_view(follow):
    """The root component that tells the gameplay scene whether its camera follows the thief."""
    return {"type": "LevelView", "followCamera": bool(follow)}


# ---------------------------------------------------------------- terminals and lessons


def computer_lesson(x, z, width, depth):
    """The computer lesson's trigger: a volume the thief walks through on its way to the first
    terminal, which shows the hack card once. It is seen by nothing and stops nothing."""
    return {"name": "collider_tut_computer", "layer": "Ignore Raycast", "position": [x, 0.5, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 1, depth]}]}


def terminal(x, z, yaw=0):
    """A terminal; `yaw` 90 turns its desk to stand along z."""
    t = computer(x, z)
    if yaw:
        t["rotation"] = [0, yaw, 0]
    return t


# ---------------------------------------------------------------- hazards


def laser(name, x, z, length, along_z=True, off=(3, 5), delay=0.5):
    """A static laser across a gap, lit 1 s and dark for a time drawn from `off` each attempt."""
    s = static_laser(x, z, length, along_z)
    s["name"] = name
    s["components"] = [{"type": "StaticLaser", "laserOffTimeMin": off[0], "laserOffTimeMax": off[1],
                        "startDelay": delay}]
    return s


def locked_laser(name, x, z, length, along_z=True, keys=1):
    """A static laser that stays up until `keys` terminals are hacked, then shuts down for good."""
    s = static_laser(x, z, length, along_z)
    s["name"] = name
    s["components"] = [{"type": "StaticLaser", "requireKeyToShutdown": True, "howManyKeyRequired": keys,
                        "laserOffTimeMin": LOCKED_OFF_TIME, "laserOffTimeMax": LOCKED_OFF_TIME,
                        "startDelay": 0.0}]
    return s


def cam(x, z, start, sweep, speed=15, wait=1, reach=3.7):
    """A security camera sweeping `sweep` degrees from the yaw `start`; a leg takes 90 / `speed` s."""
    # Given by its yaw rather than levelkit's compass heading: these designs were drawn in yaws.
    return {"template": "ccCamMain", "position": [x, 0.5, z],
            "components": [{"type": "CcCam", "startingRotation": start, "rotationAngle": sweep,
                            "ccCamRotateSpeed": speed, "sideReachWait": wait, "rayLength": reach}]}


def officer(name, route, speed=1.0, delay=0.0, loop=True):
    """A police officer walking `route` (floor points, in order) from its first point, and the
    object holding its waypoints."""
    holder = {"name": f"{name}_route",
              "children": [{"name": f"wp_{i}", "position": [x, 0.5, z]} for i, (x, z) in enumerate(route)]}
    x, z = route[0]
    cop = {"template": "police", "name": name, "position": [x, 0.5, z],
           "components": [{"type": "PolicePathManager", "motherHolder": f"{name}_route", "speed": speed,
                           "startDelay": delay, "loop": loop}]}
    return [holder, cop]


def sliding_laser(name, a, b, yaw, speed=1.0, reach=20):
    """A moving laser sliding between floor points `a` and `b`, its beam leaving along the yaw's -z
    (yaw 0 shoots south, 90 west, 180 north, 270 east)."""
    marks = [{"name": f"{name}_a", "position": [a[0], 0.5, a[1]]}, {"name": f"{name}_b", "position": [b[0], 0.5, b[1]]}]
    ml = {"template": "moving_laser", "name": name, "position": [a[0], 0.5, a[1]], "rotation": [0, yaw, 0],
          "components": [{"type": "MovingLaser", "dummyStartPos": f"{name}_a", "dummyEndPos": f"{name}_b",
                          "speed": speed, "laserEffectiveDistance": reach}]}
    return marks + [ml]


def turning_laser(name, x, z, start=0, speed=15, direction=1, reach=15):
    """A rotary laser turning full circles from the yaw `start`, its beam `reach` long."""
    return {"template": "rotary_laser", "name": name, "position": [x, 0.5, z],
            "components": [{"type": "RotaryLaser", "startingRotationY": start, "rotationSpeed": speed,
                            "direction": direction, "laserReach": reach}]}


def swinging_laser(x, z, speed=15, reach=15):
    """A corner laser: it swings its beam between south and west, so it sits in a room's north-east
    corner and sweeps the room."""
    c = corner_laser(x, z)
    c["components"] = [{"type": "RotaryLaser", "rotationSpeed": speed, "laserReach": reach}]
    return c


def gun(name, x, z, yaw, reach=5, sight=0.8, ammo=3, turning=False):
    """A machine gun guarding the line from (x, z) along the yaw (0 north, 90 east)."""
    return {"template": "machine_gun", "name": name, "position": [x, 0.5, z], "rotation": [0, yaw, 0],
            "components": [{"type": "MachineGun", "detectionRange": reach, "canSeeTimeLimit": sight,
                            "ammoPerRound": ammo, "isRotate": turning}]}


def press(name, x, z, yaw=0, delay=0.0, gap=0.5):
    """A press across a passage that runs along x (yaw 0) or along z (yaw 90)."""
    return {"template": "press", "name": name, "position": [x, 0, z], "rotation": [0, yaw, 0],
            "components": [{"type": "PressMachine", "startDelay": delay, "wingWidth": gap}]}


def detector(x, z, radius=1.5):
    """A noise detector whose zone is `radius` at its forced scale 0.9, with its ring to match."""
    d = noise_detector(x, z)
    if radius != 1.5:
        d["components"] = [{"type": "CylinderCollider", "radius": radius}]
        d["children"] = [{"name": "ring", "scale": [2 * radius, 1, 2 * radius]}]
    return d


def locked_door(x, z, along_z=False):
    """A door that opens once the thief holds the key."""
    return {"template": "closed_door", "position": [x, 0.75, z], "rotation": [0, 90 if along_z else 0, 0]}


def gate(x, z):
    return {"template": "gate", "position": [x, 0.5, z]}


def arrow(x, z, heading):
    """An exit arrow pointing along `heading` (0 north, 90 east)."""
    return {"template": "exit_arrow", "position": [x, 0.6, z], "rotation": [0, heading, 0]}


# ---------------------------------------------------------------- props


def fan(x, z):
    return {"template": "spinning_fan", "position": [x, 2, z]}


def lamp(x, z, size=2.5, delay=0.08):
    return {"template": "flicker_light", "position": [x, 0.02, z], "scale": [size, 1, size],
            "components": [{"type": "MatAlphaRandomizer", "flickDelay": delay}]}


def roller(x, z):
    return {"template": "roller", "position": [x, 0.5, z]}


# ---------------------------------------------------------------- the levels


def level_1():
    """The bank's back office: the first terminal, and the laser it switches off."""
    return {
        "comment": "The back office: walk through the lesson to the terminal, hack it, and the laser "
                   "across the vault's door goes out; the vault holds most of the money, the key and the way out.",
        "children": room(22, 12)
        + [
            # The office in the north-west, the lobby below it, the vault to the east.
            *wall_gaps("office_south", -11, 0.5, -2, 0.5, [(-3.6, 2.2)]),
            wall("office_east", -2, 0.5, -2, 6),
            *wall_gaps("vault_west", 3, -6, 3, 6, [(-3.5, 2.4)]),
            *thief(-9.5, -4.5),
            money(200, -6, -3.5),
            money(300, -9.5, 4.5),
            computer_lesson(-3.6, -0.3, 2.2, 0.6),
            terminal(-3.6, 4.8),
            locked_laser("vault_laser", 3, -3.5, 2.4, keys=1),
            money(500, 6, -4),
            money(500, 9.5, 4.5),
            money(400, 6, 2.5),
            key(9.5, -4.5),
            exit_door(10.85, 0),
            lamp(-7, 3, 3),
            fan(7.5, 0),
            # The floors that make the rooms places (paint only, under everything): the office's carpet, the
            # vault's steel floor.
            rug(-10.5, 1, -2.5, 5.5, "#33283a"),
            rug(3.5, -5.5, 10.5, 5.5, "#2a3036"),
        ],
    }


def level_2():
    """The teller hall: lasers in the counter's gaps, a camera over the terminal."""
    return {
        "comment": "The teller hall: slip through a gap in the counter between the laser's flashes, hack "
                   "the terminal while the camera looks the other way, and the strongroom opens.",
        "children": room(22, 12)
        + [
            # The counter across the hall, with two gaps, each crossed by a laser.
            furnish("counter", "counter_west", -11, -0.4, -4.5, 0.4),
            furnish("counter", "counter_mid", -1.5, -0.4, 5, 0.4),
            furnish("counter", "counter_east", 8, -0.4, 11, 0.4),
            laser("gap_west", -3, 0, 3, along_z=False, off=(2.5, 3.5), delay=0.5),
            laser("gap_east", 6.5, 0, 3, along_z=False, off=(3, 4), delay=2.0),
            # The strongroom in the north-east corner, its door crossed by a laser the terminal shuts.
            wall("strong_south", 5, 2, 11, 2),
            *wall_gaps("strong_west", 5, 2, 5, 6, [(4.3, 2.0)]),
            locked_laser("strong_laser", 5, 4.3, 2.0, keys=1),
            *thief(-9.5, -4.5),
            money(300, -7, -3),
            money(200, 9, -4.5),
            # The terminal stands in an alcove, so the thief can only lean on its front, where a
            # camera on the counter looks in once each way of its sweep.
            terminal(-8.5, 5.45),
            wall("alcove_west", -9.6, 3.9, -9.6, 6),
            wall("alcove_east", -7.4, 3.9, -7.4, 6),
            cam(-6.5, 1.2, 240, 90, speed=18, wait=1.5, reach=4.5),
            money(300, -1, 4.5),
            money(500, 9.5, 4.8),
            money(400, 7.5, 3),
            money(300, 9.5, 3),
            key(7, 5),
            exit_door(10.85, 4),
            # The floors that make the rooms places (paint only, under everything): the public hall's
            # carpet, the strongroom.
            rug(-10.5, -5.5, 10.5, -1, "#3a2628"),
            rug(5.5, 2.5, 10.5, 5.5, "#2a3036"),
        ],
    }


def level_3():
    """The open-plan office: a laser sliding past the ends of the desk rows, one terminal, two locks."""
    return {
        "comment": "The open-plan office: a laser on the west wall slides up and down, shooting along "
                   "whichever aisle it faces; cross the aisles behind it, hack the terminal at the top of "
                   "the floor, and both the manager's office and the safe room open.",
        "children": room(22, 12)
        + [
            # The office floor between x = -6 and 4: three rows of desks with aisles between them.
            wall("lobby_east", -6, -6, -6, 2.5),
            furnish("desk", "desks_1", -3.5, -3.6, 2.5, -2.4),
            furnish("desk", "desks_2", -3.5, -0.6, 2.5, 0.6),
            furnish("desk", "desks_3", -3.5, 2.4, 2.5, 3.6),
            *sliding_laser("aisle_laser", (-5.4, -4.8), (-5.4, 4.8), 270, speed=1.6, reach=10),
            # The manager's office (north-east) and the safe room (south-east), both locked by lasers.
            *wall_gaps("east_block", 4.5, -6, 4.5, 6, [(-1, 2.0), (4.5, 2.0)]),
            wall("office_safe", 4.5, 1.5, 11, 1.5),
            locked_laser("office_laser", 4.5, 4.5, 2.0, keys=1),
            locked_laser("safe_laser", 4.5, -1, 2.0, keys=1),
            swinging_laser(10.6, 5.6, speed=20, reach=6.2),
            *thief(-9.5, -4.5),
            money(200, -8.5, 4.5),
            money(300, -1, -1.5),
            money(200, 1, 4.8),
            terminal(-1, 5.45),
            money(400, 8, 4),
            money(300, 10, 2.3),
            money(600, 9.5, -4.5),
            key(6.5, -4.5),
            exit_door(10.85, -1.5),
            # The floors that make the rooms places (paint only, under everything): the office floor, the
            # manager's office, the safe room.
            rug(-4, -4.5, 3, 4.5, "#2a3140"),
            rug(5, 2, 10.5, 5.5, "#33283a"),
            rug(5, -5.5, 10.5, 1, "#2a3036"),
        ],
    }


def level_4():
    """The server room: a laser turning among the racks, and two terminals for one lock."""
    return {
        "comment": "The server room: a turret in the middle turns its beam round the racks; keep in "
                   "their shadows, hack both terminals, and the cage door opens.",
        "children": room(22, 12)
        + [
            # Four racks either side of the turret, cut by a cross aisle along z = 0.
            furnish("server_rack", "rack_w1", -8.8, -4.6, -8.2, -1), furnish("server_rack", "rack_w2", -8.8, 1, -8.2, 4.6),
            furnish("server_rack", "rack_w3", -5.8, -4.6, -5.2, -1.2), furnish("server_rack", "rack_w4", -5.8, 1.2, -5.2, 4.6),
            furnish("server_rack", "rack_e1", 0.2, -4.6, 0.8, -1.2), furnish("server_rack", "rack_e2", 0.2, 1.2, 0.8, 4.6),
            furnish("server_rack", "rack_e3", 3.2, -4.6, 3.8, -1), furnish("server_rack", "rack_e4", 3.2, 1, 3.8, 4.6),
            turning_laser("turret", -2.5, 0, start=90, speed=35, reach=9),
            terminal(-10.45, 0, yaw=90),
            terminal(-2.5, 5.45),
            # The cage: its door opens once both terminals are hacked.
            *wall_gaps("cage_west", 6, -6, 6, 6, [(0, 2.0)]),
            locked_laser("cage_laser", 6, 0, 2.0, keys=2),
            *thief(-10, -5),
            money(300, -7, 5),
            money(300, -7, -5),
            money(200, 2, 5),
            money(500, 9.5, 4.5),
            money(400, 9.5, -4.5),
            money(300, 8, 0),
            key(7.5, 3),
            cam(8.6, 5.6, 60, 60, speed=15, wait=1, reach=4.5),
            exit_door(10.85, -2),
            # The floors that make the rooms places (paint only, under everything): the raised floor of the
            # racks, the cage.
            rug(-10, -5, 5.5, 5, "#3a4652"),
            rug(6.5, -5.5, 10.5, 5.5, "#2a3036"),
        ],
    }


def level_5():
    """The museum gallery: a guard walks round the display cases past the terminal."""
    return {
        "comment": "The museum gallery: a guard walks round the display cases and past the terminal on "
                   "the north wall; hack it while the guard is on the far side, and the treasure room opens.",
        "children": room(22, 12)
        + [
            # The entrance strip in the east, the gallery in the middle, the treasure room in the west.
            *wall_gaps("entrance", 8, -6, 8, 6, [(-3.8, 2.0), (3.2, 2.0)]),
            *wall_gaps("treasure", -8, -6, -8, 6, [(0, 2.0)]),
            locked_laser("treasure_laser", -8, 0, 2.0, keys=1),
            furnish("display_case", "case_nw", -4, 1.1, -2.6, 2.5), furnish("display_case", "case_ne", 2.6, 1.1, 4, 2.5),
            furnish("display_case", "case_sw", -4, -2.5, -2.6, -1.1), furnish("display_case", "case_se", 2.6, -2.5, 4, -1.1),
            *officer("guard", [(-5.6, -4.3), (5.6, -4.3), (5.6, 4.3), (-5.6, 4.3)], speed=1.6),
            terminal(0, 5.45),
            *thief(9.6, -1.0),
            money(200, 9.5, 4.8),
            money(300, 0, 0),
            money(200, -6.5, -5),
            money(200, 6.5, 0),
            money(600, -10, 3),
            money(600, -10, -3),
            key(-10.2, 0),
            exit_door(10.85, 0),
            # The floors that make the rooms places (paint only, under everything): the gallery's floor,
            # the treasure room.
            rug(-7.5, -5.5, 7.5, 5.5, "#2b3038"),
            rug(-10.5, -5.5, -8.5, 5.5, "#3a3424"),
        ],
    }


def level_6():
    """The mint: a corridor of coin presses, each a beat behind the last, and the terminal past them."""
    return {
        "comment": "The mint: four coin presses stamp across the corridor, each a beat behind the one "
                   "before; go through them one by one to the terminal, then take the printing room's "
                   "money and the vault's.",
        "children": room(22, 12)
        + [
            # The press corridor along z = 0, walled beside the wings.
            wall("corridor_north", -11, 1.9, 5, 1.9),
            wall("corridor_south", -11, -1.9, 5, -1.9),
            # (Start delays count from the moment the level is placed, and the opening cover holds
            # every press for its first 2.5 s: delays under that would all end together.)
            press("press_1", -7, 0, yaw=0, delay=0.0),
            press("press_2", -3.5, 0, yaw=0, delay=3.4),
            press("press_3", 0, 0, yaw=0, delay=4.3),
            press("press_4", 3.5, 0, yaw=0, delay=3.0),
            # The printing room in the north and the vault in the south, both off the east hall.
            *wall_gaps("printing_east", 5, 2.15, 5, 6, [(4.5, 2.0)]),
            *wall_gaps("vault_east", 5, -6, 5, -2.15, [(-4.5, 2.0)]),
            locked_laser("vault_laser", 5, -4.5, 2.0, keys=1),
            laser("printing_laser", -1.5, 4, 3.5, along_z=True, off=(2, 2.5), delay=1.0),
            terminal(10.45, 0, yaw=90),
            *thief(-10, 0),
            money(200, -5.25, 0),
            money(200, 1.75, 0),
            money(300, -4, 4.5),
            money(300, -9.5, 4.5),
            money(500, -9.5, -4.5),
            money(600, -3, -4.5),
            key(2, -4),
            exit_door(-10.85, -2.8),
            # The floors that make the rooms places (paint only, under everything): the printing room, the
            # vault.
            rug(-10.5, 2.4, 4.5, 5.5, "#2c3340"),
            rug(-10.5, -5.5, 4.5, -2.4, "#2a3036"),
        ],
    }


def level_7():
    """The archive, a breather: quiet floors with listening rings between the shelves."""
    return {
        "comment": "The archive, a quieter night: listening rings lie across the aisles between the "
                   "shelves, so glide into each one with the finger lifted; the reading room's terminal "
                   "opens the records vault.",
        "children": room(22, 12)
        + [
            # Shelves along z, with a through aisle at each end.
            furnish("shelf", "shelf_1", -7.3, -3.8, -6.7, 3.8), furnish("shelf", "shelf_2", -4.3, -3.8, -3.7, 3.8),
            furnish("shelf", "shelf_3", -1.3, -3.8, -0.7, 3.8), furnish("shelf", "shelf_4", 1.7, -3.8, 2.3, 3.8),
            detector(-5.5, 4.9, radius=1.3),
            detector(-2.5, -4.9, radius=1.3),
            detector(0.5, 4.9, radius=1.3),
            # The reading room in the east with its terminal, under a camera.
            *wall_gaps("reading_west", 4.5, -6, 4.5, 6, [(4.6, 2.0), (-4.6, 2.0)]),
            terminal(9.3, 5.45),
            cam(7.5, 5.6, 40, 100, speed=12, wait=1.5, reach=4.2),
            # The records vault behind the westernmost shelf.
            *wall_gaps("vault_east", -8.5, -6, -8.5, 6, [(0, 2.0)]),
            locked_laser("vault_laser", -8.5, 0, 2.0, keys=1),
            *thief(9.5, -4.8),
            money(200, -5.5, 0),
            money(200, 0.5, 0),
            money(300, 7, -1),
            money(400, -10, 4.5),
            money(400, -10, -4.5),
            money(400, -9.6, 2),
            key(-9.8, -1.5),
            exit_door(10.85, -2.5),
            # The floors that make the rooms places (paint only, under everything): the stacks, the reading
            # room, the records vault.
            rug(-8, -5.5, 4, 5.5, "#2b2a22"),
            rug(5, -5.5, 10.5, 5.5, "#33283a"),
            rug(-10.5, -5.5, -9, 5.5, "#2a3036"),
        ],
    }


def level_8():
    """The security office: a guard paces in front of the terminal, guns watch the vault's hall."""
    return {
        "comment": "The security office: the night guard paces in front of the terminal, so lean on it "
                   "while his back is turned and step into the nook beside it when he turns (the hack "
                   "goes on while you stay by the desk); guns watch the way to the vault.",
        "children": room(22, 12)
        + [
            # The office in the north, its door in the south-west. The terminal stands in a niche, so it
            # can only be leaned on from the front; beside the niche, still by the desk, the thief is
            # out of the guard's sight while the bar goes on filling.
            *wall_gaps("office_south", -5, 1.5, 6, 1.5, [(-3.5, 1.8)]),
            wall("office_west", -5, 1.5, -5, 6),
            wall("office_east", 6, 1.5, 6, 6),
            terminal(0, 5.2),
            wall("niche_west", -0.9, 4.5, -0.9, 6),
            wall("niche_east", 0.9, 4.5, 0.9, 6),
            *officer("night_guard", [(5.6, 3.7), (1.6, 3.7)], speed=1.5),
            # The vault in the east; two guns guard the hall in front of it.
            *wall_gaps("vault_west", 7.5, -6, 7.5, 6, [(-3.5, 2.0)]),
            locked_laser("vault_laser", 7.5, -3.5, 2.0, keys=1),
            gun("gun_south", 3, -5.5, 0, reach=4.5),
            gun("gun_east", 7.0, 0.5, 270, reach=5, turning=False),
            *thief(-9.5, -4.5),
            money(250, -9.5, 4.5),
            money(300, -4, 4.8),
            money(300, 4.5, -2.5),
            money(300, 0, -2.5),
            money(500, 9.5, 4.5),
            money(300, 9.5, -4.8),
            money(300, 9.5, 0),
            key(8.5, -1.8),
            exit_door(10.85, -3),
            # The floors that make the rooms places (paint only, under everything): the security office, the
            # vault.
            rug(-4.5, 2, 5.5, 5.5, "#2a3140"),
            rug(8, -5.5, 10.5, 5.5, "#2a3036"),
        ],
    }


def level_9():
    """The bank's east wing, the first floor too big for one view: two terminals, one vault."""
    return {
        "comment": "The bank's east wing, too big to see at once: the records room and the offices each "
                   "hold a terminal, and the vault opens only when both are hacked; a guard walks the hall "
                   "between them.",
        "follow": True,
        "children": room(34, 18)
        + [
            # Three columns of rooms: lobby and records (west), the hall, offices and vault (east).
            *wall_gaps("west_hall", -6, -9, -6, 9, [(-5, 2.0), (4, 2.0)]),
            *wall_gaps("west_rows", -17, -1, -6, -1, [(-11.5, 2.0)]),
            *wall_gaps("east_hall", 5, -9, 5, 9, [(-5, 2.0), (4, 2.0)]),
            wall("east_rows", 5, -1, 17, -1),
            # The lobby, under a camera, and the laser in the door to the records room.
            cam(-11.5, -8.6, 240, 60, speed=15, wait=1, reach=5),
            laser("records_door", -11.5, -1, 2.0, along_z=False, off=(2.5, 3.5)),
            # The records room: a terminal on the west wall, a laser swinging from the far corner.
            terminal(-16.45, 5, yaw=90),
            swinging_laser(-6.6, 8.6, speed=18, reach=8),
            # The hall: a counter in the middle and a guard walking round it.
            furnish("counter", "hall_counter", -1.5, -3, 0.5, 3),
            *officer("hall_guard", [(-3.5, -6.5), (2.8, -6.5), (2.8, 6.5), (-3.5, 6.5)], speed=1.5),
            # The offices: a terminal on the east wall under a camera.
            terminal(16.45, 5, yaw=90),
            cam(14, 8.6, 40, 90, speed=12, wait=1.5, reach=5),
            # The vault, shut by a laser until both terminals are hacked.
            locked_laser("vault_laser", 5, -5, 2.0, keys=2),
            *thief(-15.5, -7.5),
            money(200, -8, -7.5),
            money(300, -14, 7.5),
            money(250, -9, 2),
            money(300, -0.5, -7.5),
            money(300, 8, 7.5),
            money(500, 15, -3),
            money(400, 9, -7.5),
            key(15, -7.2),
            exit_door(16.85, -5),
            # The floors that make the rooms places (paint only, under everything): the lobby, the records
            # room, the hall, the offices, the vault.
            rug(-16.5, -8.5, -6.5, -1.5, "#3a2628"),
            rug(-16.5, -0.5, -6.5, 8.5, "#2b2a22"),
            rug(-5.5, -8.5, 4.5, 8.5, "#33283a"),
            rug(5.5, -0.5, 16.5, 8.5, "#2a3140"),
            rug(5.5, -8.5, 16.5, -1.5, "#2a3036"),
        ],
    }


def level_10():
    """The office tower's top floor: three terminals, each opening the way to the next."""
    return {
        "comment": "The office tower's top floor, a chain of locks: the north offices' terminal opens the "
                   "east wing; its terminal and the first together open the manager's office and the key; "
                   "the key opens the records room, whose terminal opens the vault.",
        "follow": True,
        "children": room(36, 20)
        + [
            # The reception (south-west) opens on the west wing and on the south corridor.
            *wall_gaps("reception_north", -18, -2, -8, -2, [(-13, 2.0)]),
            *wall_gaps("reception_east", -8, -10, -8, -2, [(-6, 2.0)]),
            wall("west_wing_east", -8, -2, -8, 10),
            # The manager's office in the middle, its door kept shut by a laser that waits for two hacks.
            wall("core_north", -6, 4, 6, 4),
            *wall_gaps("core_south", -6, -4, 6, -4, [(0, 2.0)]),
            wall("core_west", -6, -4, -6, 4),
            wall("core_east", 6, -4, 6, 4),
            locked_laser("core_laser", 0, -4, 2.0, along_z=False, keys=2),
            cam(5.6, 3.6, 160, 70, speed=15, wait=1, reach=5),
            # The east wing, and below it the records room behind a locked door, the vault inside that.
            *wall_gaps("east_wing_west", 8, -10, 8, 4, [(2, 2.0)]),
            wall("east_wing_north", 8, 4, 18, 4),
            locked_laser("east_laser", 8, 2, 2.0, keys=1),
            *wall_gaps("records_north", 8, -3.5, 18, -3.5, [(9.1, 1.4)]),
            locked_door(9.1, -3.5),
            *wall_gaps("vault_west", 12.5, -10, 12.5, -3.5, [(-7, 2.0)]),
            locked_laser("vault_laser", 12.5, -7, 2.0, keys=3),
            # The south corridor: two lasers across it.
            laser("corridor_laser_1", -3, -7, 6, along_z=True, off=(2, 3)),
            laser("corridor_laser_2", 3.5, -7, 6, along_z=True, off=(3, 4), delay=3.0),
            # The north offices: rows of desks and a guard walking round them.
            furnish("desk", "desks_a", -4, 6.2, 0, 7.2), furnish("desk", "desks_b", 3, 6.2, 7, 7.2), furnish("desk", "desks_c", 10, 6.2, 14, 7.2),
            *officer("floor_guard", [(-6.5, 5.2), (15.5, 5.2), (15.5, 8.4), (-6.5, 8.4)], speed=1.8),
            terminal(1.5, 9.45),
            # The east wing: a laser sliding across its middle shoots south over the floor between
            # the terminal and the records room; its west end leaves a path down the wall.
            *sliding_laser("east_slider", (9.8, 0.6), (16.4, 0.6), 0, speed=1.5, reach=11),
            terminal(17.45, 2.2, yaw=90),
            # The west wing: a guard and a listening ring.
            *officer("wing_guard", [(-15.5, 0), (-15.5, 8.5), (-10, 8.5), (-10, 0)], speed=1.4, delay=3.0),
            detector(-12.8, 4.5, radius=1.2),
            # The records room's terminal, and the vault's corner laser.
            terminal(9.0, -9.45),
            swinging_laser(17.5, -4.0, speed=20, reach=5.5),
            *thief(-16, -8.5),
            money(150, -10, -8.5),
            money(300, 0.5, -8.8),
            money(300, 8.5, 9),
            money(200, -7, 9),
            money(300, 13, -1.5),
            money(200, -3, 0),
            money(300, -16.5, 8.8),
            money(500, 16.5, -9),
            key(3, 1.5),
            exit_door(17.85, -6),
            # The floors that make the rooms places (paint only, under everything): the reception, the
            # manager's office, the north offices, the east wing, the records room, the vault.
            rug(-17.5, -9.5, -8.5, -2.5, "#3a2628"),
            rug(-5.5, -3.5, 5.5, 3.5, "#33283a"),
            rug(-7.5, 4.5, 17.5, 9.5, "#2c3340"),
            rug(8.5, -3, 17.5, 3.5, "#2a3140"),
            rug(8.5, -9.5, 12, -4, "#2b2a22"),
            rug(13, -9.5, 17.5, -4, "#2a3036"),
        ],
    }


def level_11():
    """The museum by night: galleries round an atrium, a guard in each, a turret among the cases."""
    return {
        "comment": "The museum by night: the galleries ring an atrium where a turret turns among the "
                   "display cases; a guard walks each gallery, rings listen among the sculptures, and "
                   "the two galleries' terminals open the treasury.",
        "follow": True,
        "children": room(40, 22)
        + [
            # The ring of rooms: the entrance hall south of the atrium, galleries west, east and north.
            *wall_gaps("west_line", -6, -11, -6, 5, [(-7.5, 2.0), (0.5, 2.0)]),
            *wall_gaps("east_line", 6, -11, 6, 5, [(-7.5, 2.0), (0.5, 2.0)]),
            *wall_gaps("atrium_south", -6, -4, 6, -4, [(0, 2.0)]),
            *wall_gaps("north_line", -6, 5, 20, 5, [(0, 2.0), (9, 2.0)]),
            *wall_gaps("treasury_west", 12, 5, 12, 11, [(8, 2.0)]),
            laser("west_door_laser", -6, -7.5, 2.0, along_z=True, off=(2.5, 3.5)),
            laser("east_door_laser", 6, -7.5, 2.0, along_z=True, off=(3, 4), delay=3.5),
            locked_laser("treasury_laser", 12, 8, 2.0, keys=2),
            # The atrium: a turret among four display cases.
            turning_laser("atrium_turret", 0, 0.5, start=0, speed=30, reach=7),
            furnish("display_case", "case_1", -3.6, -2.1, -2.4, -0.9), furnish("display_case", "case_2", 2.4, -2.1, 3.6, -0.9),
            furnish("display_case", "case_3", -3.6, 1.9, -2.4, 3.1), furnish("display_case", "case_4", 2.4, 1.9, 3.6, 3.1),
            # The west gallery: paintings on the walls, a guard, a camera, the first terminal.
            *officer("west_guard", [(-17, -8.5), (-17, 8.5), (-9, 8.5), (-9, -8.5)], speed=1.6),
            cam(-19.6, -1.5, 330, 60, speed=12, wait=1.5, reach=5),
            terminal(-19.45, 6.5, yaw=90),
            # The east gallery: sculptures on plinths, listening rings between them, a guard.
            furnish("display_case", "plinth_1", 10, -6.6, 11, -5.6), furnish("display_case", "plinth_2", 14.5, -2.5, 15.5, -1.5),
            detector(12.8, -3.8, radius=1.2), detector(16.5, -7, radius=1.2),
            *officer("east_guard", [(8, -9.5), (18.5, -9.5), (18.5, 3.5), (8, 3.5)], speed=1.4, delay=4.0),
            terminal(19.45, -1, yaw=90),
            # The north gallery: a camera over its west end and a corner laser over its middle.
            cam(-3, 10.6, 60, 60, speed=15, wait=1, reach=4.4),
            swinging_laser(11.5, 10.5, speed=18, reach=7),
            # The treasury.
            cam(19.6, 10.6, 120, 60, speed=10, wait=2, reach=5),
            *thief(0, -9.5),
            money(150, 4.5, -9.5),
            money(300, -18.5, -9.5),
            money(250, -13, 10),
            money(300, 0, -3.0),
            money(300, 18.5, -10),
            money(200, 9, 0),
            money(250, 3, 9.8),
            money(500, 18.5, 6.0),
            key(15, 9.5),
            exit_door(19.85, 7.5),
            # The floors that make the rooms places (paint only, under everything): the entrance hall, the
            # atrium's marble, the west gallery, the east gallery, the north gallery, the treasury.
            rug(-5.5, -10.5, 5.5, -4.5, "#3a2628"),
            rug(-5.5, -3.5, 5.5, 4.5, "#34302c"),
            rug(-19.5, -10.5, -6.5, 4.5, "#2b3038"),
            rug(6.5, -10.5, 19.5, 4.5, "#2b3038"),
            rug(-19.5, 5.5, 11.5, 10.5, "#33283a"),
            rug(12.5, 5.5, 19.5, 10.5, "#3a3424"),
        ],
    }


def level_12():
    """The server farm: three halls in a row, each its own laser and terminal, each opening the next."""
    return {
        "comment": "The server farm: three halls in a row. In the first a laser slides along the top "
                   "and shoots down the aisles; in the second a turret turns among the racks; in the third "
                   "two turrets turn against each other. Each hall's terminal opens the next door, the "
                   "third the vault.",
        "follow": True,
        "children": room(36, 18)
        + [
            *wall_gaps("hall_ab", -6, -9, -6, 9, [(0, 2.0)]),
            *wall_gaps("hall_bc", 6, -9, 6, 9, [(0, 2.0)]),
            locked_laser("door_ab", -6, 0, 2.0, keys=1),
            locked_laser("door_bc", 6, 0, 2.0, keys=2),
            # Hall A: racks standing in rows along z, a laser sliding along the top shooting south.
            # (Below each rack its shadow is a place to wait while the beam goes by.)
            furnish("server_rack", "rack_a1", -15.7, -6.5, -14.3, 6.5), furnish("server_rack", "rack_a2", -12.7, -6.5, -11.3, 6.5),
            furnish("server_rack", "rack_a3", -9.7, -6.5, -8.3, 6.5),
            *sliding_laser("aisle_slider", (-16.3, 8.3), (-7, 8.3), 0, speed=2.0, reach=17),
            terminal(-7, -8.45),
            # Hall B: a turret among four rack islands.
            furnish("server_rack", "island_1", -3.5, -5, -1.5, -3), furnish("server_rack", "island_2", 1.5, -5, 3.5, -3),
            furnish("server_rack", "island_3", -3.5, 3, -1.5, 5), furnish("server_rack", "island_4", 1.5, 3, 3.5, 5),
            turning_laser("hall_turret", 0, 0, start=180, speed=40, reach=9),
            terminal(0, 8.45),
            # Hall C: two turrets turning against each other, and the vault in its south-east.
            furnish("server_rack", "rack_c1", 9.5, -1.5, 11.5, 1.5),
            turning_laser("turret_north", 10.5, 5.5, start=0, speed=30, reach=5.5),
            turning_laser("turret_south", 10.5, -5.5, start=90, speed=30, direction=-1, reach=5.5),
            terminal(17.45, 6, yaw=90),
            *wall_gaps("vault_west", 14, -9, 14, -1, [(-5, 2.0)]),
            wall("vault_north", 14, -1, 18, -1),
            locked_laser("vault_laser", 14, -5, 2.0, keys=3),
            *thief(-17.2, -8),
            money(300, -17.1, 7.8),
            money(250, -10.75, -7.5),
            money(300, -4.5, 7.5),
            money(250, 4.5, -7.5),
            money(300, 7.2, 8.0),
            money(250, 7.2, -8.0),
            money(400, 17, -8),
            money(350, 17, -2),
            key(16, -5),
            exit_door(17.85, -5),
            # The floors that make the rooms places (paint only, under everything): the first hall's raised
            # floor, the second hall, the third hall, the vault.
            rug(-17.5, -8.5, -6.5, 8.5, "#3a4652"),
            rug(-5.5, -8.5, 5.5, 8.5, "#343e4a"),
            rug(6.5, -8.5, 17.5, 8.5, "#3a4652"),
            rug(14.5, -8.5, 17.5, -1.5, "#3a3424"),
        ],
    }


LEVELS = {1: level_1, 2: level_2, 3: level_3, 4: level_4, 5: level_5, 6: level_6, 7: level_7, 8: level_8,
          9: level_9, 10: level_10, 11: level_11, 12: level_12}


def all_levels():
    """These levels and those of the later floors, each a module tools/levels_mode3_<first>_<last>.py
    that builds on the helpers here and has its own LEVELS."""
    levels = dict(LEVELS)
    for module in sorted(pathlib.Path(__file__).parent.glob("levels_mode3_*.py")):
        levels.update(importlib.import_module(module.stem).LEVELS)
    return dict(sorted(levels.items()))


def main():
    only = {int(a) for a in sys.argv[1:]}
    for number, build in all_levels().items():
        if only and number not in only:
            continue
        body = build()
        follow = body.pop("follow", False)
        data = {"name": f"mode{MODE}_lvl{number}"}
        if follow:
            data["components"] = [level_view(True)]
        data.update(body)
        path = ROOT / f"Mode{MODE}" / f"mode{MODE}_lvl{number}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(data, indent=2) + "\n")
        print(path.relative_to(ROOT.parent.parent))


if __name__ == "__main__":
    main()
