"""Levels 13 to 15 of mode 3: three long floors on the way to the final vault, each a chain of
terminals and the locked lasers they shut. tools/levels_mode3.py writes them with the rest of the
mode (tools/levels_mode3.py 13 for one of them).

Directions and yaws as in levels_mode3.py: x to the right, z up the screen; a camera's yaw 0 looks
east, 90 south, 180 west, 270 north.
"""
from levelkit import exit_door, key, money, press_passage, prop, room, rug, thief, wall
from levels_mode3 import (
    block,
    cam,
    detector,
    fan,
    gun,
    lamp,
    laser,
    locked_laser,
    officer,
    roller,
    sliding_laser,
    swinging_laser,
    terminal,
    turning_laser,
    wall_gaps,
)


def boxes(x, z0, z1):
    """A column of safe-deposit boxes standing along z from z0 to z1."""
    return prop("deposit_boxes", x, round((z0 + z1) / 2, 3), heading=90, scale=[abs(z1 - z0), 1.2, 0.6])


def level_13():
    """The safe-deposit floor: two hacks open the key's strongroom, the third the vault."""
    return {
        "comment": "The safe-deposit floor: a guard walks the box hall past its terminal and another the "
                   "corridor above it; the viewing room's terminal lies under a camera's sweep. Those two "
                   "hacks open the strongroom, where a turret turns round the key; the third terminal, "
                   "under a corner laser, opens the vault and the way out.",
        "follow": True,
        "children": room(34, 18)
        + [
            # The box hall (south) and the rooms (north) either side of the corridor along z = 0.5.
            *wall_gaps("hall_north", -17, -2, 12, -2, [(-13, 2.0), (2, 2.0)]),
            *wall_gaps("rooms_south", -17, 3, 12, 3, [(-9, 2.0), (0, 2.0), (9, 2.0)]),
            wall("viewing_east", -5, 3, -5, 9),
            wall("strong_east", 5, 3, 5, 9),
            *wall_gaps("vault_west", 12, -9, 12, 9, [(0.5, 2.0)]),
            # The lobby in the box hall's west end, where the night starts.
            rug(-17, -9, -11.5, -2, "#2f2a3a"),
            prop("plant", -16.4, -2.6),
            lamp(-14.5, -5, 3),
            # The box hall: columns of boxes with aisles between, a guard walking round them and
            # past the first terminal at the hall's east end.
            boxes(-9, -7.5, -3.5), boxes(-5, -7.5, -3.5), boxes(-1, -7.5, -3.5), boxes(4, -7.5, -3.5),
            boxes(8, -7.5, -3.5),
            *officer("box_guard", [(-7, -8.3), (10.3, -8.3), (10.3, -2.9), (-7, -2.9)], speed=1.5),
            terminal(11.35, -6, yaw=90),
            # The corridor: a guard walks its length and back.
            *officer("corridor_guard", [(-15.5, 0.5), (10.5, 0.5)], speed=2.0, delay=2.0),
            prop("pillar", -6, 2.2, scale=[0.7, 1.2, 0.7]), prop("pillar", 6, -1.2, scale=[0.7, 1.2, 0.7]),
            # The viewing room: tables, listening rings between them, and the terminal on the north
            # wall under the sweep of a camera in the room's far corner.
            prop("desk", -14.5, 5.6), prop("desk", -7.5, 5.6),
            detector(-11, 5.5, radius=1.0),
            terminal(-11, 8.45),
            cam(-5.6, 8.6, 150, 55, speed=14, wait=1.2, reach=7),
            # The strongroom: two hacks open its door; a turret turns round the key.
            locked_laser("strong_laser", 0, 3, 2.0, along_z=False, keys=2),
            turning_laser("strong_turret", 0, 6.3, start=90, speed=32, reach=3.6),
            prop("vault_door", -3.6, 5.0),
            # The records room: the third terminal under a corner laser.
            terminal(11.35, 6.5, yaw=90),
            swinging_laser(11.5, 8.6, speed=16, reach=5.5),
            prop("shelf", 7, 8.4),
            # The vault: three hacks shut its door's laser; another flashes across it.
            locked_laser("vault_laser", 12, 0.5, 2.0, keys=3),
            laser("vault_beam", 14.5, -3, 5, along_z=False, off=(2, 3), delay=1.0),
            prop("vault_door", 15.5, 4.5),
            rug(12.25, -9, 17, 9, "#3a3326"),
            *thief(-15.5, -7.5),
            money(150, -12, -5),
            money(250, -3, -5.5),
            money(300, 6, -5.5),
            money(200, 1, 0.5),
            money(300, -15.5, 4.5),
            money(250, -2.6, 7.8),
            money(300, 6, 6.5),
            money(350, 15.5, 7.8),
            money(300, 15.5, -1.5),
            key(2.5, 7.6),
            exit_door(16.85, -6.5),
        ],
    }


def table(x, z):
    """A gaming table with its wheel spinning on top."""
    return [prop("counter", x, z, scale=[2.6, 0.9, 1.4], colour="#2f5a3a"), roller(x, z)]


def level_14():
    """The casino's count room: a hack broken off behind a pillar, a cage under a sliding beam."""
    return {
        "comment": "The casino's count room: the pit boss's terminal lies under the floor camera, whose "
                   "glances leave too little time for a whole hack: lean on it, step behind the pillar "
                   "while the bar fills, and lean on it again. That opens the cashier's cage, where a beam "
                   "sweeps both doors and the money while the second terminal sits below its reach; both "
                   "hacks open the count room, where guns watch the key "
                   "and the third terminal, which opens the vault. Behind the counting machines lies the "
                   "float.",
        "follow": True,
        "children": room(36, 20)
        + [
            *wall_gaps("floor_east", -6, -10, -6, 10, [(-7, 2.0), (6, 2.0)]),
            wall("cage_south", -6, 2, 6, 2),
            *wall_gaps("cage_east", 6, 2, 6, 10, [(6, 2.0)]),
            wall("count_west", 6, -10, 6, 2),
            *wall_gaps("vault_south", 12, 3, 18, 3, [(15, 2.0)]),
            wall("vault_west", 12, 3, 12, 10),
            # The casino floor: gaming tables, a guard walking round them, the pit boss's terminal
            # on the north wall under the camera, and a pillar that hides part of its reach.
            rug(-18, -10, -6, 10, "#3a2230"),
            *table(-14, -2.5), *table(-10, -2.5), *table(-14, 2.5), *table(-10, 2.5),
            fan(-12, 0),
            *officer("floor_guard", [(-16.5, -5.5), (-7.8, -5.5), (-7.8, 5.3), (-16.5, 5.3)], speed=1.5,
                     delay=1.0),
            terminal(-12, 9.45),
            prop("pillar", -12.7, 7.6),
            cam(-17.6, 5, 300, 45, speed=9, wait=1.5, reach=8),
            locked_laser("cage_laser", -6, 6, 2.0, keys=1),
            # The cashier's cage: a beam slides along its north side and sweeps the doors and the
            # money; it stops short of the second terminal, so the hack is safe once the thief is there.
            *sliding_laser("cage_slider", (-5.2, 9.4), (5.2, 9.4), 0, speed=1.8, reach=5.2),
            terminal(0, 2.65),
            prop("shelf", -3, 2.7), prop("shelf", 3, 2.7),
            locked_laser("count_laser", 6, 6, 2.0, keys=2),
            # The counting machines: two presses between the floor and the float behind them.
            *wall_gaps("machines", -6, -3, 6, -3, [(-3, 4.8), (3, 4.8)]),
            *press_passage(-3, -3, along_x=False, delay=0, name="counter_a"),
            *press_passage(3, -3, along_x=False, delay=1.3, name="counter_b"),
            lamp(0, -7, 3),
            # The count room: counting tables, guns on the walls, the key and the third terminal.
            prop("desk", 9, -4.8), prop("desk", 14, -4.8),
            gun("count_gun_east", 17.5, -6.5, 270, reach=5.5, sight=0.7),
            gun("count_gun_north", 9.5, 1.6, 180, reach=4.5, sight=0.9),
            terminal(9, -9.45),
            # The vault: three hacks shut its door; a ring listens inside.
            locked_laser("vault_laser", 15, 3, 2.0, along_z=False, keys=3),
            detector(14.5, 6.5, radius=1.0),
            prop("vault_door", 16.5, 4.5),
            *thief(-16.5, -8.8),
            money(200, -12, 0),
            money(250, -8, 8.8),
            money(300, 0, -0.5),
            money(200, -4, -8.5),
            money(300, 4.5, 8.8),
            money(250, 9, -3.6),
            money(300, 15, -2),
            money(400, 16.5, 8.8),
            money(200, 13, 5),
            key(15.5, -8.6),
            exit_door(17.85, 7.5),
        ],
    }


def level_15():
    """The jeweller's: three rooms in a U, each hack opening the next, the vault last."""
    return {
        "comment": "The jeweller's by night: a guard walks the showroom round its glass cases and a camera "
                   "watches the terminal at its far end; that hack opens the workshop, where a turret "
                   "turns among the benches and a camera watches the second terminal; both open the office, where a beam "
                   "sweeps the third terminal's alcove, all but the desk's shadow, and a guard walks the floor. All three open "
                   "the vault, with the key and the way out under a gun.",
        "follow": True,
        "children": room(38, 20)
        + [
            *wall_gaps("showroom_north", -19, -3, 19, -3, [(-12, 2.0)]),
            *wall_gaps("workshop_east", 0, -3, 0, 10, [(0.5, 2.0)]),
            *wall_gaps("vault_south", 6, 4, 19, 4, [(15, 2.0)]),
            wall("vault_west", 6, 4, 6, 10),
            # The showroom: glass cases in a row, rings between them, a guard walking round them
            # and a camera over the terminal at the east end.
            rug(-19, -10, 19, -3, "#2a2f3e"),
            *[prop("display_case", x, -6.5) for x in (-14, -9, -4, 1, 6, 11)],
            detector(-6.5, -6.5, radius=0.9), detector(3.5, -6.5, radius=0.9),
            *officer("shop_guard", [(15.5, -4.2), (-16, -4.2), (-16, -8.9), (15.5, -8.9)], speed=1.8,
                     delay=0.5),
            terminal(18.45, -7, yaw=90),
            cam(18.6, -3.4, 120, 60, speed=13, wait=1.0, reach=6),
            locked_laser("workshop_laser", -12, -3, 2.0, along_z=False, keys=1),
            # The workshop: benches, a turret turning among them, the second terminal in the corner.
            block("bench_1", -16, 2, -13, 3), block("bench_2", -6, 2, -3, 3),
            block("bench_3", -11, 6.5, -8, 7.5),
            turning_laser("bench_turret", -9.5, 2.5, start=180, speed=26, direction=-1, reach=8),
            terminal(-18.45, 8, yaw=90),
            cam(-12.6, 9.6, 180, 50, speed=14, wait=1.2, reach=6.5),
            lamp(-14.5, 6.5, 2.5),
            locked_laser("office_laser", 0, 0.5, 2.0, keys=2),
            # The office: a guard walks round its floor; a beam slides up and down the west wall of
            # the alcove and sweeps it, all but the strip the third terminal's desk shades.
            prop("desk", 10, -1.2), prop("sofa", 14, 2.6), prop("plant", 18.4, -2.4),
            *officer("office_guard", [(17.5, -2.2), (2, -2.2), (2, 2.8), (17.5, 2.8)], speed=1.3, delay=3.0),
            *sliding_laser("alcove_slider", (0.4, 4.6), (0.4, 9.4), 270, speed=1.4, reach=5.4),
            terminal(1.35, 7, yaw=90),
            # The vault: three hacks open it; a gun watches the back wall.
            locked_laser("vault_laser", 15, 4, 2.0, along_z=False, keys=3),
            gun("vault_gun", 6.6, 9.3, 90, reach=6, sight=0.8),
            prop("vault_door", 9, 4.9),
            rug(6.25, 4.25, 19, 10, "#3a3326"),
            *thief(-17.6, -8.6),
            money(300, -9, -8.8),
            money(250, 1, -5),
            money(200, 11, -8.6),
            money(300, -15, 0),
            money(250, -3, 8.5),
            money(300, 10, 0.5),
            money(200, 4.5, 5.5),
            money(400, 17.5, 9),
            money(300, 9.5, 7),
            key(12.5, 6),
            exit_door(18.85, 7),
        ],
    }


LEVELS = {13: level_13, 14: level_14, 15: level_15}
