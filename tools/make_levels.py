#!/usr/bin/env python3
"""Writes the hand-designed levels of mode 1 as level templates under assets/levels/.

Levels are designed here as short lists of rooms, walls and pick-ups so that their geometry stays
readable and consistent; the JSON files are the game's data and are committed. Run it again after
changing a design: tools/make_levels.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "levels"
WALL_HEIGHT = 1.0
WALL_THICKNESS = 0.5


def wall(name, x0, z0, x1, z1):
    """A wall from (x0, z0) to (x1, z1) along x or z, WALL_THICKNESS thick."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) or WALL_THICKNESS
    sz = abs(z1 - z0) or WALL_THICKNESS
    return {"template": "wall", "name": name, "position": [cx, WALL_HEIGHT / 2, cz], "scale": [sx, WALL_HEIGHT, sz]}


def room(width, depth):
    """The floor and the four outer walls of a width x depth room centred on the origin."""
    hx, hz, t = width / 2, depth / 2, WALL_THICKNESS / 2
    return [
        {"template": "floor", "position": [0, -0.05, 0], "scale": [width, 0.1, depth]},
        wall("wall_north", -hx - 2 * t, hz + t, hx + 2 * t, hz + t),
        wall("wall_south", -hx - 2 * t, -hz - t, hx + 2 * t, -hz - t),
        wall("wall_west", -hx - t, -hz, -hx - t, hz),
        wall("wall_east", hx + t, -hz, hx + t, hz),
    ]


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


def computer(x, z):
    return {"template": "computer", "position": [x, 0.5, z]}


def camera(x, z, start, sweep, name=None):
    """A security camera sweeping `sweep` degrees from the yaw `start` (it looks along its own +x)."""
    cam = {"template": "ccCamMain", "position": [x, 0.5, z],
           "components": [{"type": "CcCam", "startingRotation": start, "rotationAngle": sweep}]}
    if name:
        cam["name"] = name
    return cam


def static_laser(x, z, length, along_z=True):
    """A static laser across a gap of `length` units, the gap running along z (or x)."""
    return {"template": "laser", "position": [x, 0.5, z], "rotation": [0, 90 if along_z else 0, 0],
            "scale": [length / 4, 1, 1]}


def corner_laser(x, z):
    """A laser swinging between pointing down (-z) and left (-x) of the screen."""
    return {"template": "rotary_laser_corner", "position": [x, 0.5, z]}


def lesson_trigger(name, x, z, width, depth):
    """A trigger volume a lesson waits for the thief to walk through; it hides once touched, and
    rays pass through it."""
    return {"name": name, "layer": "Ignore Raycast", "position": [x, 0.5, z],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width, 1, depth]}]}


def noise_detector(x, z):
    return {"template": "noise_detector", "position": [x, 0.5, z]}


LEVELS = {
    # A first heist: two bundles either side of a divider, the key, the door.
    (1, 1): {
        "comment": "Two bundles either side of a divider, then the key and the door on the east side.",
        "children": room(20, 12)
        + [
            wall("divider", -2, -6, -2, 2),
            *thief(-8, -4),
            money(50, -6, 2),
            money(50, 3, -3),
            key(7, 3),
            exit_door(9.85, -4),
            # The lesson camera: it sweeps the top of the room and never catches.
            camera(0, 5.6, 60, 60, name="CcCamera_tut"),
            # The money lesson: across the west corridor, past the camera lesson's trigger (in the
            # gameplay scene, at z = -2.5) and before the first bundle.
            lesson_trigger("collider_tut_money", -6, 0, 8, 0.5),
        ],
    },
    # Three bundles along a winding corridor.
    (1, 2): {
        "comment": "A winding corridor with three bundles; a laser guards the shortcut, a camera the corner.",
        "children": room(22, 12)
        + [
            # The first divider leaves a shortcut at its foot, guarded by a laser; a corner laser
            # sweeps the dead end beside it, and a camera watches the top-left corner.
            wall("divider_1", -4, -4, -4, 2.5),
            static_laser(-4, -5, 2),
            corner_laser(-4.6, -4.7),
            camera(-10.5, 5.5, 270, 60),
            wall("divider_2", 3, -2.5, 3, 6),
            *thief(-9, -4),
            money(50, -7, 3),
            money(50, 0, -4),
            money(50, 6, 4),
            key(9, -3),
            exit_door(-2, 5.85, along_z=False),
        ],
    },
    # Two big bundles and a terminal to hack on the way.
    (1, 3): {
        "comment": "Two large bundles and a terminal to hack before the key.",
        "children": room(20, 12)
        + [
            wall("divider", 1, -2, 1, 6),
            *thief(-8, -4),
            # A noise detector in the top-left corner: walk past it, never into it.
            noise_detector(-8.7, 4.2),
            money(100, -5, 3),
            computer(-1, -4.5),
            money(100, 5, 3),
            key(7, -3),
            exit_door(9.85, 4),
        ],
    },
}


def main():
    for (mode, level), body in LEVELS.items():
        path = ROOT / f"Mode{mode}" / f"mode{mode}_lvl{level}.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        data = {"name": f"mode{mode}_lvl{level}", **body}
        path.write_text(json.dumps(data, indent=2) + "\n")
        print(path.relative_to(ROOT.parent.parent))


if __name__ == "__main__":
    main()
