"""Mode 3's last three floors: the tower's executive floor, the vault's antechamber and the vault.

Read by tools/levels_mode3.py, which writes them with the rest of the mode (tools/levels_mode3.py 16
writes one). Built from the helpers of levelkit.py and levels_mode3.py; the directions are theirs:
x to the right, z up the screen, a camera's yaw 0 looks east and 90 south.
"""
from levelkit import exit_door, gate, key, money, prop, room, rug, thief, wall
from levels_mode3 import (
    arrow,
    block,
    cam,
    detector,
    fan,
    furnish,
    gun,
    lamp,
    laser,
    locked_door,
    locked_laser,
    officer,
    press,
    roller,
    sliding_laser,
    swinging_laser,
    terminal,
    turning_laser,
    wall_gaps,
)


def plant(x, z):
    return prop("plant", x, z)


def desk(x, z, heading=0):
    return prop("desk", x, z, heading)


# ---------------------------------------------------------------- 16: the executive floor


def level_16():
    """The tower's executive floor: a guard on the corridor, two terminals for the chairman's door."""
    return {
        "comment": "The tower's executive floor, too big to see at once. A revolving gate lets you out of "
                   "the lifts into reception; the boardroom's terminal sits under a camera and the west "
                   "office's under a laser sliding along its wall; a guard walks the long corridor between "
                   "them, and the lounge's money lies among listening rings. Both hacks open the chairman's "
                   "office, which holds the key and the way out.",
        "follow": True,
        "children": room(36, 20)
        + [
            # The south band: the lifts (west), reception, the boardroom (east).
            wall("lobby_north", -18, -3, -11, -3),
            *wall_gaps("lobby_east", -11, -10, -11, -3, [(-6.5, 2.4)]),
            gate(-11, -6.5),
            *wall_gaps("reception_north", -11, -3, 5, -3, [(-7, 2.0), (2, 2.0)]),
            *wall_gaps("boardroom_west", 5, -10, 5, -3, [(-6.5, 2.0)]),
            wall("boardroom_north", 5, -3, 18, -3),
            laser("boardroom_door", 5, -6.5, 2.0, along_z=True, off=(2.0, 2.5), delay=1.0),
            # Reception: the desk, and a camera on the south wall looking over the hall.
            furnish("counter", "reception_desk", -4, -6.4, 1, -5.6),
            cam(-1.5, -9.6, 200, 140, speed=14, wait=1.2, reach=5.5),
            plant(-10.3, -3.7), plant(4.3, -9.3), plant(-17.3, -3.7),
            # The boardroom: the long table, the terminal on the south wall under the corner camera.
            furnish("desk", "board_table", 8, -7, 14, -6), prop("sofa", 11, -3.9),
            terminal(14, -9.45),
            cam(17.6, -9.6, 180, 90, speed=12, wait=1.5, reach=5),
            # The corridor along the middle, and its guard.
            wall("north_rooms", -18, 3, -13, 3),
            *wall_gaps("north_rooms_b", -13, 3, 18, 3, [(-12, 2.0), (0, 2.0), (12, 2.0)]),
            *officer("corridor_guard", [(-15, 0), (15.5, 0)], speed=1.7, delay=2.0),
            plant(-6, 2.3), plant(6, 2.3), plant(-6, -2.3), plant(6, -2.3), lamp(-9, 0, 2.5), lamp(9, 0, 2.5),
            # The west office: desks, the terminal on the west wall, a laser sliding along the north
            # wall and shooting down between the desks.
            wall("office_east", -6, 3, -6, 10),
            desk(-14, 5.5), desk(-9.5, 5.5), desk(-9.5, 8),
            terminal(-17.45, 7, yaw=90),
            *sliding_laser("office_slider", (-16.4, 9.5), (-7, 9.5), 0, speed=1.8, reach=6.8),
            # The lounge: sofas, and listening rings round its money; a laser swings from its corner.
            wall("lounge_east", 6, 3, 6, 10),
            prop("sofa", -3, 8.8), prop("sofa", 3, 8.8),
            detector(-2.2, 6, radius=1.2), detector(2.2, 6, radius=1.2),
            swinging_laser(5.6, 9.6, speed=16, reach=8),
            # The chairman's office: shut until both terminals are hacked.
            locked_laser("chairman_laser", 12, 3, 2.0, along_z=False, keys=2),
            desk(13.5, 7.5), prop("plant", 17.2, 9.3),
            fan(10, 8),
            *thief(-16, -8),
            money(150, -14, -5),
            money(300, -5, -7.6),
            money(200, -7.5, -9),
            money(300, 10, -9),
            money(300, 16.5, -4),
            money(350, -11.7, 6.8),
            money(300, 0, 6),
            money(600, 16, 8.5),
            key(9, 8.5),
            exit_door(17.85, 5.5),
            # The floors that make the rooms places (paint only, under everything): the lifts' steel,
            # reception's and the boardroom's carpets, the corridor, the office, the lounge, the
            # chairman's rug.
            rug(-17.75, -9.75, -11.25, -3.25, "#2c3440"), rug(-10.75, -9.75, 4.75, -3.25, "#3a2628"),
            rug(5.25, -9.75, 17.75, -3.25, "#33283a"), rug(-17.75, -2.75, 17.75, 2.75, "#2a3140"),
            rug(-17.75, 3.25, -6.25, 9.75, "#2c3440"), rug(-5.75, 3.25, 5.75, 9.75, "#3a3226"),
            rug(6.25, 3.25, 17.75, 9.75, "#3a2c28"),
        ],
    }



# ---------------------------------------------------------------- 17: the antechamber


def level_17():
    """The vault's antechamber: a press corridor, a hall of guns round a turret, three locks in a row."""
    return {
        "comment": "The vault's antechamber, too big to see at once. Two presses guard the only way in from "
                   "the guard room; beyond, a turret turns among the hall's pillars while two guns watch its "
                   "edges. The security office's terminal, hacked behind its guard's back, opens the deposit "
                   "room; its terminal, past a second guard, opens the key room; the key opens the vault "
                   "passage, where one more press stands before the way out.",
        "follow": True,
        "children": room(40, 20)
        + [
            # The guard room (west): its only way on is the press corridor.
            *wall_gaps("guard_room_east", -13, -10, -13, 10, [(-7, 3.8)]),
            cam(-19.6, 9.6, 0, 90, speed=12, wait=1.5, reach=6),
            prop("sofa", -18.6, 3, 90), prop("crate", -14.2, 9), prop("crate", -14.2, 7.8), lamp(-16.5, -3, 3),
            # The press corridor.
            wall("corridor_north", -13, -5.1, -3, -5.1),
            block("corridor_south", -13, -10, -3, -8.9),
            press("press_west", -10, -7, yaw=0, delay=0.0),
            press("press_east", -6, -7, yaw=0, delay=1.3),
            # The security office above the corridor: desks, its terminal, a guard walking round.
            *wall_gaps("office_east", -3, -5.1, -3, 10, [(5, 2.0)]),
            desk(-9, 1), desk(-6.5, 1), prop("server_rack", -7.5, 9.3, 90),
            terminal(-12.45, 4, yaw=90),
            *officer("office_guard", [(-11, -3.5), (-5, -3.5), (-5, 8), (-11, 8)], speed=1.5, delay=1.0),
            # The hall: four pillars round a turret, a gun on each edge.
            block("pillar_sw", -0.5, -3.5, 0.5, -2.5), block("pillar_se", 5.5, -3.5, 6.5, -2.5),
            block("pillar_nw", -0.5, 2.5, 0.5, 3.5), block("pillar_ne", 5.5, 2.5, 6.5, 3.5),
            turning_laser("hall_turret", 3, 0, start=45, speed=28, reach=4.5),
            gun("gun_north", -2.6, 8.5, 90, reach=6),
            gun("gun_south", 6, -9.6, 0, reach=6, sight=0.6),
            roller(7.5, 9.3),
            # The east side: the deposit room (one hack), the key room (two), the vault passage (the key).
            *wall_gaps("east_line", 9, -10, 9, 10, [(-6, 2.0), (6, 2.0)]),
            locked_laser("deposit_laser", 9, -6, 2.0, keys=1),
            locked_laser("key_room_laser", 9, 6, 2.0, keys=2),
            *wall_gaps("east_rows", 9, 0, 20, 0, [(18, 1.4)]),
            locked_door(18, 0),
            wall("passage_west", 16, -10, 16, 0),
            # The deposit room: boxes on the walls, the terminal on the south wall, a guard.
            prop("deposit_boxes", 12.5, -0.7), prop("deposit_boxes", 9.7, -3, 90),
            terminal(12.5, -9.45),
            *officer("deposit_guard", [(10.5, -2.2), (14.8, -2.2), (14.8, -8.2), (10.5, -8.2)], speed=1.3),
            # The key room: listening rings, a laser swinging from its corner.
            detector(13, 5, radius=1.2), detector(17, 3.8, radius=1.0),
            swinging_laser(19.6, 9.6, speed=12, reach=7),
            prop("display_case", 11, 9.2),
            # The vault passage: one more press before the door.
            press("press_passage", 18, -5, yaw=90, delay=0.5),
            arrow(18, -1.5, 180),
            *thief(-18, -8),
            money(200, -16, 6),
            money(250, -8, -7),
            money(350, -11, 8.8),
            money(250, -7.5, 2.2),
            money(300, 3, 9.3),
            money(300, 3, -3.5),
            money(400, 15.2, -9),
            money(400, 16.5, 8.5),
            money(300, 18, -9),
            key(11.5, 7.5),
            exit_door(19.85, -8),
            # The floors that make the rooms places (paint only, under everything): the guard room, the
            # press corridor's steel, the office's carpet, the hall's stone, the deposit room and the
            # vault passage in steel, the key room's carpet.
            rug(-19.75, -9.75, -13.25, 9.75, "#2c3440"), rug(-12.75, -8.65, -3.25, -5.35, "#2a3036"),
            rug(-12.75, -4.85, -3.25, 9.75, "#2a3140"), rug(-2.75, -9.75, 8.75, 9.75, "#3a3a44"),
            rug(9.25, -9.75, 15.75, -0.25, "#2a3036"), rug(16.25, -9.75, 19.75, -0.25, "#2a3036"),
            rug(9.25, 0.25, 19.75, 9.75, "#33283a"),
        ],
    }



# ---------------------------------------------------------------- 18: the vault


def level_18():
    """The vault: every family of hazard on one floor, three terminals for the vault's door."""
    return {
        "comment": "The vault, the last and longest night. A revolving gate lets you out of the loading "
                   "dock; the west hall's terminal sits on a guard's beat under a camera; two presses and a "
                   "gun hold the north passage; the strongroom's terminal lies past a sliding laser, a "
                   "swinging one and a listening ring; the gallery's, between two flashing lasers and a gun. "
                   "All three hacks open the vault, where a turret turns round the key; the key opens the "
                   "door to the way out.",
        "follow": True,
        "children": room(38, 22)
        + [
            # The loading dock (south-west): its way on is the gate.
            *wall_gaps("dock_north", -19, -3, -11, -3, [(-15, 2.4)]),
            gate(-15, -3),
            prop("crate", -18.3, -10.3), prop("crate", -17.2, -10.3), prop("crate", -18.3, -9.2), lamp(-14, -7, 3),
            # The west hall: the first terminal, a guard walking round, a camera over the passage door.
            *wall_gaps("west_line", -11, -11, -11, 11, [(9.1, 3.8)]),
            terminal(-18.45, 3, yaw=90),
            *officer("hall_guard", [(-16.5, -1.5), (-13.2, -1.5), (-13.2, 6.5), (-16.5, 6.5)], speed=1.4),
            cam(-18.6, 10.6, 0, 80, speed=12, wait=1.5, reach=4.5),
            plant(-11.6, -2.4), prop("sofa", -13, 2.5, 90),
            # The north passage: two presses and a gun across it.
            wall("passage_south", -11, 7.2, 11, 7.2),
            press("press_west", -6, 9.1, yaw=0, delay=0.0),
            press("press_east", 4, 9.1, yaw=0, delay=1.0),
            gun("passage_gun", -1, 7.6, 0, reach=3.2, sight=0.5),
            # The strongroom (east): a laser sliding along its south wall shooting north between the
            # boxes, a corner laser, a listening ring, the second terminal.
            *wall_gaps("east_line", 11, -11, 11, 11, [(9.1, 3.8), (1, 2.0), (-8, 1.4)]),
            wall("strongroom_south", 11, -5, 19, -5),
            swinging_laser(18.6, 10.6, speed=15, reach=8.5),
            detector(15, 5.5, radius=1.2),
            terminal(18.45, 1.5, yaw=90),
            *sliding_laser("strong_slider", (12, -4.4), (18.2, -4.4), 180, speed=1.6, reach=8),
            prop("deposit_boxes", 14.5, -2.2), prop("deposit_boxes", 17.2, 3.6, 90),
            # The vault hall round the vault, a guard walking round it, a camera in its corner.
            *wall_gaps("hall_south", -11, -5, 11, -5, [(-8.5, 2.0), (8.5, 2.0)]),
            wall("vault_west", -5, -2, -5, 4.5), wall("vault_east", 5, -2, 5, 4.5),
            wall("vault_north", -5, 4.5, 5, 4.5),
            *wall_gaps("vault_south", -5, -2, 5, -2, [(0, 2.0)]),
            locked_laser("vault_laser", 0, -2, 2.0, along_z=False, keys=3),
            *officer("vault_guard", [(-8, -3.5), (8, -3.5), (8, 5.85), (-8, 5.85)], speed=1.6, delay=3.0),
            cam(-10.6, 6.8, 0, 90, speed=10, wait=2, reach=5),
            # The vault: a turret turning among the deposit boxes.
            turning_laser("vault_turret", 0, 1.5, start=0, speed=30, reach=4.6),
            prop("deposit_boxes", -3, 4.05), prop("deposit_boxes", 3, 4.05),
            # The gallery (south): two flashing lasers, rings, a gun down its east end, the third terminal.
            laser("gallery_laser_west", -4, -8, 6, along_z=True, off=(2.0, 3.0), delay=0.5),
            laser("gallery_laser_east", 4, -8, 6, along_z=True, off=(2.5, 3.0), delay=2.0),
            terminal(0, -10.45),
            detector(-7, -7.8, radius=1.1), detector(7.5, -9, radius=1.0),
            gun("gallery_gun", 10.6, -6.2, 270, reach=5, sight=0.6),
            prop("display_case", -2, -5.6), prop("display_case", 2, -5.6),
            # The way out: the key opens the door at the gallery's east end.
            locked_door(11, -8, along_z=True),
            arrow(14, -8, 90), lamp(16, -8, 2.5),
            *thief(-17.5, -9),
            money(150, -13, -9.5),
            money(300, -18.2, 7.5),
            money(250, -1, 9.1),
            money(350, 15.5, 9),
            money(250, 13, -3.5),
            money(300, -10, 0),
            money(300, -8, -10),
            money(250, 8, -7),
            money(500, 3.5, 3),
            money(350, -3.5, -1),
            key(-3.5, 3),
            exit_door(18.85, -8),
            # The floors that make the rooms places (paint only, under everything): the dock's concrete,
            # the west hall's carpet, the passage and the strongroom in steel, the vault hall's stone
            # round the vault's steel floor, the gallery's carpet, the lobby out.
            rug(-18.75, -10.75, -11.25, -3.25, "#3a3a30"), rug(-18.75, -2.75, -11.25, 10.75, "#3a2628"),
            rug(-10.75, 7.45, 10.75, 10.75, "#2a3036"), rug(11.25, -4.75, 18.75, 10.75, "#2a3036"),
            rug(-10.75, -4.75, -5.25, 6.95, "#3a3a44"), rug(5.25, -4.75, 10.75, 6.95, "#3a3a44"),
            rug(-5.25, 4.75, 5.25, 6.95, "#3a3a44"), rug(-5.25, -4.75, 5.25, -2.25, "#3a3a44"),
            rug(-4.75, -1.75, 4.75, 4.25, "#2a3036"), rug(-10.75, -10.75, 10.75, -5.25, "#33283a"),
            rug(11.25, -10.75, 18.75, -5.25, "#2c3440"),
        ],
    }


LEVELS = {16: level_16, 17: level_17, 18: level_18}
