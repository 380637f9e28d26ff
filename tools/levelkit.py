"""The level designer's kit: short functions that place the templates of assets/templates the way a
level needs them, so that a level reads as a list of rooms, walls, pick-ups and hazards.

World axes as the game has them: x to the right, z up the screen, seen from above. Yaws are the
engine's: a positive yaw turns clockwise seen from above, and a yaw of `a` turns an object's own
forward (+z, up the screen) to point at (sin a, cos a). Compass helpers below take a heading in the
same sense: 0 up the screen (north), 90 right (east), 180 down (south), 270 left (west).

Every function returns one placed object (a dict) or a list of them; a level is a dict
{"comment": design note, "follow": whether the camera follows the thief, "children": [...]}.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "levels"
WALL_HEIGHT = 1.0
WALL_THICKNESS = 0.5


def flatten(items):
    """A list of objects from objects and nested lists of them."""
    out = []
    for item in items:
        out.extend(flatten(item) if isinstance(item, list) else [item])
    return out


def r2(v):
    return round(v, 3)


# ---------------------------------------------------------------- structure


def wall(name, x0, z0, x1, z1):
    """A wall from (x0, z0) to (x1, z1) along x or z, WALL_THICKNESS thick."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) or WALL_THICKNESS
    sz = abs(z1 - z0) or WALL_THICKNESS
    return {"template": "wall", "name": name, "position": [r2(cx), WALL_HEIGHT / 2, r2(cz)],
            "scale": [r2(sx), WALL_HEIGHT, r2(sz)]}


def block(name, x0, z0, x1, z1):
    """A solid block of wall filling the rectangle (x0, z0)-(x1, z1)."""
    return {"template": "wall", "name": name, "position": [r2((x0 + x1) / 2), WALL_HEIGHT / 2, r2((z0 + z1) / 2)],
            "scale": [r2(abs(x1 - x0)), WALL_HEIGHT, r2(abs(z1 - z0))]}


def floor(x0, z0, x1, z1, name="floor"):
    """A floor slab under the rectangle (x0, z0)-(x1, z1)."""
    return {"template": "floor", "name": name, "position": [r2((x0 + x1) / 2), -0.05, r2((z0 + z1) / 2)],
            "scale": [r2(abs(x1 - x0)), 0.1, r2(abs(z1 - z0))]}


def room(width, depth, cx=0, cz=0):
    """The floor and the four outer walls of a width x depth room centred on (cx, cz)."""
    hx, hz, t = width / 2, depth / 2, WALL_THICKNESS / 2
    return [
        floor(cx - hx, cz - hz, cx + hx, cz + hz),
        wall("wall_north", cx - hx - 2 * t, cz + hz + t, cx + hx + 2 * t, cz + hz + t),
        wall("wall_south", cx - hx - 2 * t, cz - hz - t, cx + hx + 2 * t, cz - hz - t),
        wall("wall_west", cx - hx - t, cz - hz, cx - hx - t, cz + hz),
        wall("wall_east", cx + hx + t, cz - hz, cx + hx + t, cz + hz),
    ]


def level_view(follow):
    """The component that tells the gameplay scene whether its camera follows the thief."""
    return {"type": "LevelView", "followCamera": bool(follow)}


# ---------------------------------------------------------------- the thief and what it takes


def thief(x, z):
    """The thief at its start, and the on-screen joystick that comes with every level."""
    return [{"template": "_Player", "position": [x, 0.5, z]}, {"template": "joystick"}]


def money(value, x, z):
    return {"template": "money", "name": f"money_{value}", "position": [x, 0.3, z]}


def key(x, z):
    return {"template": "key", "position": [x, 0.5, z]}


def exit_door(x, z, along_z=True):
    """The exit set into a wall; `along_z` when that wall runs along z (east or west)."""
    return {"template": "exit_door", "position": [x, 0.75, z], "rotation": [0, 90 if along_z else 0, 0]}


def computer(x, z, name=None):
    """A terminal to hack: the thief leans on its desk until the bar fills."""
    c = {"template": "computer", "position": [x, 0.5, z]}
    if name:
        c["name"] = name
    return c


def closed_door(x, z, along_z=True, name=None):
    """A locked door, 1.2 wide, in a gap of a wall (`along_z` when the wall runs along z): solid until
    the thief bumps it holding the key."""
    d = {"template": "closed_door", "position": [x, 0.75, z], "rotation": [0, 90 if along_z else 0, 0]}
    if name:
        d["name"] = name
    return d


def gate(x, z, name=None):
    """A revolving gate, wings 2.4 across, in a gap of that width."""
    g = {"template": "gate", "position": [x, 0.5, z]}
    if name:
        g["name"] = name
    return g


def exit_arrow(x, z, heading):
    """An arrow on the floor pointing along the compass `heading` (0 north, 90 east) to the way out."""
    return {"template": "exit_arrow", "position": [x, 0.6, z], "rotation": [0, heading, 0]}


def lesson_trigger(name, x, z, width, depth):
    """A trigger volume a lesson waits for the thief to walk through; it hides once touched, and
    rays pass through it."""
    return {"name": name, "layer": "Ignore Raycast", "position": [x, 0.5, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 1, depth]}]}


# ---------------------------------------------------------------- hazards


def _view_sweep(centre, sweep):
    """CcCam's startingRotation and rotationAngle for a sweep of `sweep` degrees centred on the view
    yaw `centre`, kept to the ranges the camera accepts (start in [0, 360), far end in [-360, 360))."""
    start = (centre - sweep / 2) % 360
    if start + sweep < 360:
        return r2(start), sweep
    return r2((centre + sweep / 2) % 360), -sweep


def view_yaw(heading):
    """The yaw at which a camera (which looks along its own +x) looks along the compass `heading`."""
    return (heading - 90) % 360


def camera(x, z, heading, sweep=60, reach=None, speed=None, name=None):
    """A security camera at (x, z) sweeping `sweep` degrees around the compass `heading` it looks
    along (0 north, 90 east, 180 south, 270 west). `reach` (3.7) is how far its rays see; `speed`
    (15) makes a leg of the sweep take 90 / speed seconds."""
    start, angle = _view_sweep(view_yaw(heading), sweep)
    settings = {"type": "CcCam", "startingRotation": start, "rotationAngle": angle}
    if reach is not None:
        settings["rayLength"] = reach
    if speed is not None:
        settings["ccCamRotateSpeed"] = speed
    cam = {"template": "ccCamMain", "position": [x, 0.5, z], "rotation": [0, r2(start), 0], "components": [settings]}
    if name:
        cam["name"] = name
    return cam


def lesson_camera(name, x, z, heading, sweep=60, reach=None):
    """A security camera that a lesson points at: an object named `name` (what the lesson looks for,
    with the animation it switches on) holding a real camera, which keeps the name ccCamMain and so
    catches like any other."""
    cam = camera(0, 0, heading, sweep, reach)
    cam["position"] = [0, 0, 0]
    return {"name": name, "position": [x, 0.5, z],
            "components": [{"type": "Animator", "enabled": False, "controller": "cc_cam_blink"}],
            "children": [cam]}


def static_laser(x, z, length, along_z=True, dark=None, delay=None, hacks=None, name=None):
    """A static laser across a gap of `length` units, the gap running along z (or x). `dark` is the
    dark phase in seconds, a number or a (min, max) pair (default 3 to 5, drawn per attempt);
    `delay` the wait before its first light; `hacks` the hacked terminals that shut it down."""
    settings = {"type": "StaticLaser"}
    if dark is not None:
        lo, hi = dark if isinstance(dark, (tuple, list)) else (dark, dark)
        settings.update({"laserOffTimeMin": lo, "laserOffTimeMax": hi})
    if delay is not None:
        settings["startDelay"] = delay
    if hacks:
        settings.update({"requireKeyToShutdown": True, "howManyKeyRequired": hacks})
    laser = {"template": "laser", "position": [x, 0.5, z], "rotation": [0, 90 if along_z else 0, 0],
             "scale": [r2(length / 4), 1, 1]}
    if len(settings) > 1:
        laser["components"] = [settings]
    if name:
        laser["name"] = name
    return laser


def laser_wall(name, x, z, length, along_z=True, hacks=1, beams=3):
    """Beams side by side across a gap, lit all but a moment: a wall until `hacks` terminals are
    hacked, then dark for good. Each beam is dark for only 0.05 s between its 1-second lights, too
    short for anyone to cross three of them."""
    step = 0.35
    out = []
    for i in range(beams):
        off = (i - (beams - 1) / 2) * step
        bx, bz = (x + off, z) if along_z else (x, z + off)
        out.append(static_laser(r2(bx), r2(bz), length, along_z, dark=0.05, hacks=hacks, name=f"{name}_{i}"))
    return out


def corner_laser(x, z, speed=None, reach=None):
    """A laser swinging between pointing south and pointing west of (x, z): for the north-east
    corner of a room."""
    settings = {"type": "RotaryLaser"}
    if speed is not None:
        settings["rotationSpeed"] = speed
    if reach is not None:
        settings["laserReach"] = reach
    laser = {"template": "rotary_laser_corner", "position": [x, 0.5, z]}
    if len(settings) > 1:
        laser["components"] = [settings]
    return laser


def rotary_laser(x, z, heading=180, speed=15, clockwise=True, reach=15, name=None):
    """A laser turning full circles about (x, z) at `speed` degrees a second, its beam starting
    along the compass `heading` (the beam leaves along the turret's -z: a yaw of heading - 180)."""
    laser = {"template": "rotary_laser", "position": [x, 0.5, z],
             "components": [{"type": "RotaryLaser", "startingRotationY": (heading + 180) % 360, "rotationSpeed": speed,
                             "direction": 1 if clockwise else -1, "laserReach": reach}]}
    if name:
        laser["name"] = name
    return laser


def moving_laser(x, z, beam_heading=180, speed=1, reach=20, name=None):
    """A laser sliding 4 units to and fro across its beam, from 2 units one side of (x, z) to 2 units
    the other, its always-lit beam pointing along the compass `beam_heading` up to `reach`."""
    laser = {"template": "moving_laser", "position": [x, 0.5, z], "rotation": [0, (beam_heading + 180) % 360, 0],
             "components": [{"type": "MovingLaser", "speed": speed, "laserEffectiveDistance": reach}]}
    if name:
        laser["name"] = name
    return laser


def beam_stop(x, z, width, along_x=True):
    """Where a sliding beam ends short of a wall, across `width` units of its sweep (along x, or z): the
    beam stops here and is drawn to here; the thief walks through."""
    return {"template": "beam_stop", "position": [x, 0.5, z], "rotation": [0, 0 if along_x else 90, 0],
            "scale": [width, 1, 1]}


def noise_detector(x, z, name=None):
    """A noise detector: a zone 1.35 across its radius (the template's 1.5 at the detector's forced
    scale 0.9), its ring drawn to match. A thief touching it while walking is caught."""
    d = {"template": "noise_detector", "position": [x, 0.5, z]}
    if name:
        d["name"] = name
    return d


def police(name, route, speed=1, delay=0, loop=True):
    """An officer walking `route`, a list of (x, z) waypoints, starting at the first one and facing
    the second. The route is drawn on the floor as faint dots so that its beat reads from above."""
    (x0, z0), (x1, z1) = route[0], route[1 % len(route)]
    facing = math.degrees(math.atan2(x1 - x0, z1 - z0))
    holder = {"name": f"{name}_route", "children": [
        {"name": f"{name}_wp{i}", "position": [x, 0.5, z]} for i, (x, z) in enumerate(route)]}
    dots = []
    legs = list(zip(route, route[1:] + (route[:1] if loop else [])))
    for (ax, az), (bx, bz) in legs:
        n = max(1, int(math.hypot(bx - ax, bz - az) / 0.8))
        for k in range(n):
            t = k / n
            dots.append({"name": "dot", "layer": "Ignore Raycast",
                         "position": [r2(ax + (bx - ax) * t), 0.02, r2(az + (bz - az) * t)], "scale": [0.12, 1, 0.12],
                         "components": [{"type": "SpriteRenderer", "color": [0.45, 0.6, 1.0, 0.35],
                                         "sortingOrder": 0}]})
    officer = {"template": "police", "name": name, "position": [x0, 0.5, z0], "rotation": [0, r2(facing), 0],
               "components": [{"type": "PolicePathManager", "motherHolder": f"{name}_route", "speed": speed,
                               "startDelay": delay, "loop": loop}]}
    return [holder, {"name": f"{name}_beat", "layer": "Ignore Raycast", "children": dots}, officer]


def machine_gun(x, z, heading, reach=5, turning=False, aim=None, name=None):
    """A machine gun at (x, z) facing the compass `heading`. Its line of fire (or, for a `turning`
    gun, the circle it turns within) is drawn on the floor; `aim` is its sighting time (0.8 s)."""
    settings = {"type": "MachineGun", "detectionRange": reach, "isRotate": turning}
    if aim is not None:
        settings["canSeeTimeLimit"] = aim
    if turning:
        reach_mark = {"name": "reach", "layer": "Ignore Raycast", "position": [0, -0.48, 0],
                      "scale": [2 * reach, 1, 2 * reach],
                      "components": [{"type": "SpriteRenderer", "texture": "noise_ring", "color": [1, 0.55, 0.2, 0.35],
                                      "sortingOrder": 0}]}
    else:
        reach_mark = {"name": "line_of_fire", "layer": "Ignore Raycast", "position": [0, -0.48, r2(0.8 + reach / 2)],
                      "scale": [0.14, 1, reach],
                      "components": [{"type": "SpriteRenderer", "color": [1, 0.35, 0.2, 0.3], "sortingOrder": 0}]}
    gun = {"template": "machine_gun", "position": [x, 0.5, z], "rotation": [0, heading, 0], "components": [settings],
           "children": [reach_mark]}
    if name:
        gun["name"] = name
    return gun


def press(x, z, along_x=True, delay=0, name=None):
    """A press across a passage running along x (or z) through (x, z): its wings stand 1.5 either
    side of the passage's middle. Wall the passage 1.9 either side of its middle, so that the only
    way on is between the wings."""
    p = {"template": "press", "position": [x, 0, z], "rotation": [0, 0 if along_x else 90, 0]}
    if delay:
        p["components"] = [{"type": "PressMachine", "startDelay": delay}]
    if name:
        p["name"] = name
    return p


def press_passage(x, z, along_x=True, delay=0, name=None):
    """A press and the two short walls that make its passage: the wings are the only way through.
    Leave a gap of 4.8 (2.4 either side of the passage's middle) in the wall it stands in."""
    if along_x:
        sides = [wall(f"{name or 'press'}_side_a", x - 1.3, z + 2.15, x + 1.3, z + 2.15),
                 wall(f"{name or 'press'}_side_b", x - 1.3, z - 2.15, x + 1.3, z - 2.15)]
    else:
        sides = [wall(f"{name or 'press'}_side_a", x + 2.15, z - 1.3, x + 2.15, z + 1.3),
                 wall(f"{name or 'press'}_side_b", x - 2.15, z - 1.3, x - 2.15, z + 1.3)]
    return [press(x, z, along_x, delay, name), *sides]


# ---------------------------------------------------------------- props


def prop(kind, x, z, heading=0, scale=None, colour=None, name=None):
    """Furniture from assets/templates (desk, plant, counter, display_case, pillar, shelf, crate, sofa,
    server_rack, deposit_boxes, vault_door) or a rug, at (x, z), turned to `heading`."""
    heights = {"desk": 0.4, "plant": 0.2, "counter": 0.45, "display_case": 0.45, "pillar": 0.6, "shelf": 0.5,
               "crate": 0.45, "sofa": 0.3, "server_rack": 0.6, "deposit_boxes": 0.6, "vault_door": 0.6, "rug": 0.01}
    p = {"template": kind, "position": [x, heights.get(kind, 0.5), z]}
    if heading:
        p["rotation"] = [0, heading, 0]
    if scale:
        p["scale"] = scale
    if colour:
        p["components"] = [{"type": "MeshRenderer", "color": colour}]
    if name:
        p["name"] = name
    return p


def rug(x0, z0, x1, z1, colour="#2c2838"):
    """A flat rug or painted area over the rectangle (x0, z0)-(x1, z1)."""
    return prop("rug", r2((x0 + x1) / 2), r2((z0 + z1) / 2), scale=[r2(abs(x1 - x0)), 1, r2(abs(z1 - z0))],
                colour=colour)


def lamp(x, z, size=2.5):
    """A pool of flickering lamp light on the floor."""
    return {"template": "flicker_light", "position": [x, 0.02, z], "scale": [size, 1, size]}


# ---------------------------------------------------------------- writing


def write(levels, mode_names=None):
    """Writes each level of `levels` ({(mode, level): design}) as assets/levels/Mode<m>/mode<m>_lvl<n>.json."""
    for (mode, number), design in sorted(levels.items()):
        path = ROOT / f"Mode{mode}" / f"mode{mode}_lvl{number}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        data = {"name": f"mode{mode}_lvl{number}", "comment": design["comment"]}
        if design.get("follow"):
            data["components"] = [level_view(True)]
        data["children"] = flatten(design["children"])
        path.write_text(json.dumps(data, indent=2) + "\n")
        print(path.relative_to(ROOT.parent.parent))
