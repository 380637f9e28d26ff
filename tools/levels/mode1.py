"""The levels of mode 1 from level 4 on: each teaches one or two hazard families, then they combine.
Written by tools/make_levels.py with the kit in tools/levelkit.py."""
from levelkit import (block, camera, closed_door, computer, corner_laser, exit_arrow, exit_door, gate, key, lamp,
                      laser_wall, machine_gun, money, moving_laser, noise_detector, police, press, press_passage, prop, room, rotary_laser, rug,
                      static_laser, thief, wall)

LEVELS = {}


def level(number, comment, children, follow=False):
    LEVELS[(1, number)] = {"comment": comment, "children": children, "follow": follow}


# ---------------------------------------------------------------- 1-4: police on patrol

level(4, "The night watch. An office after hours: one officer walks his beat round the desks in the middle, "
      "his flashlight sweeping ahead of him. Follow him round at a distance, behind his back, and take the bundles "
      "he has just passed.",
      [
          room(22, 12),
          rug(-3.5, -1.2, 3.5, 1.2, "#2b3446"),
          prop("desk", -2.4, 0.4), prop("desk", 0, 0.4), prop("desk", 2.4, 0.4),
          prop("desk", -2.4, -0.4, heading=180), prop("desk", 0, -0.4, heading=180), prop("desk", 2.4, -0.4, heading=180),
          prop("plant", -10.3, 5.3), prop("plant", 10.3, -5.3), prop("plant", 10.3, 5.3),
          prop("sofa", -8, 5.4, heading=180),
          police("guard", [(-6, 3), (6, 3), (6, -3), (-6, -3)], speed=1.2),
          *thief(-9.5, -4.8),
          money(100, 0, 4.8),
          money(100, 9, 0),
          money(50, 0, -4.8),
          key(-9, 3.5),
          exit_door(-10.85, 0),
      ])

# ---------------------------------------------------------------- 1-5: the machine gun

level(5, "The armoury. Three bays, a gun in each, and the way out back where you came in. A fixed gun fires "
      "once it has seen you for 0.8 s in all, glimpses added up: cross its line of fire cleanly, there and back, "
      "and never stop in it. The turning gun in the middle swings after you within its circle: keep walking "
      "across its aim, round it rather than at it.",
      [
          room(20, 12),
          wall("divider_west", -4, -6, -4, 2),
          wall("divider_east", 3, -2, 3, 6),
          prop("crate", -9.2, 5.2), prop("crate", -8.2, 5.2), prop("crate", -9.2, 4.2),
          prop("shelf", -7, -5.55, scale=[3, 1, 0.5]),
          prop("shelf", 0, 5.55, scale=[3, 1, 0.5]),
          prop("crate", 9.2, 5.2), prop("crate", 9.2, -5.2),
          machine_gun(-4, 5.5, 180, name="gun_gap"),
          machine_gun(-0.5, 0, 90, reach=4.5, turning=True, name="gun_turning"),
          machine_gun(9.5, 0, 270, name="gun_key"),
          *thief(-8.5, -4.5),
          money(100, -4, 3.5),
          money(100, 1, -4.5),
          money(100, 8, -4.5),
          key(6, 0),
          exit_door(-9.85, 1),
      ])

# ---------------------------------------------------------------- 1-6: the press

level(6, "The mint. Presses stamp coins in the doorways between the halls: each slams shut for 0.75 s and "
      "stays open for 2 s. Wait beside it, go through the moment it opens, and never touch a wing. The last "
      "bundle lies in a closet behind a press of its own: in, wait for one stamp, out.",
      [
          room(22, 12),
          # The west hall, its press in the south doorway.
          wall("hall_west_a", -4, -6, -4, -4.9), wall("hall_west_b", -4, -0.1, -4, 6),
          *press_passage(-4, -2.5, name="press_west"),
          # The east hall, its press in the north doorway.
          wall("hall_east_a", 4, -6, 4, 0.1), wall("hall_east_b", 4, 4.9, 4, 6),
          *press_passage(4, 2.5, delay=3.9, name="press_east"),
          # The closet in the middle hall's north wall.
          *press_passage(0, 3.3, along_x=False, delay=3.2, name="press_closet"),
          wall("closet_a", -2.15, 4.6, -2.15, 6), wall("closet_b", 2.15, 4.6, 2.15, 6),
          prop("crate", -9.8, -1), prop("crate", -9.8, 0), prop("shelf", -7.5, 5.55, scale=[3, 1, 0.5]),
          prop("crate", 9.8, 1.3), prop("crate", 9.8, -1.3), prop("shelf", 7.5, -5.55, scale=[3, 1, 0.5]),
          rug(-2.5, -4.5, 2.5, -0.5, "#2c3340"),
          *thief(-9, -4.2),
          money(100, -8, 4),
          money(100, 0, -5),
          money(50, 0, 5.1),
          money(100, 9, 4.5),
          key(9, -4),
          exit_door(10.85, 0),
      ])

# ---------------------------------------------------------------- 1-7: moving and rotary lasers

level(7, "The gallery. A sliding beam sweeps the long corridor from wall to wall: walk up its far side while "
      "the beam works the near one, and slip round behind the emitter at the top. In the hall a beam turns "
      "full circles round the centre: follow it round, never run at it, and let it pass while you stand in a "
      "pillar's shadow (the bundles lie in two of them). The way out is back through the corridor.",
      [
          room(22, 12),
          wall("gallery_west", -4, -3.5, -4, 6),
          wall("gallery_east", 0, -6, 0, 3.6),
          rug(-10.5, -5.5, -4.5, 5.5, "#33283a"),
          prop("display_case", -7.5, 1.5), prop("display_case", -7.5, -2), prop("plant", -10.4, 3),
          prop("sofa", -7.2, 5.45, heading=180),
          moving_laser(-2, 3.7, beam_heading=180, speed=1, reach=10, name="curtain"),
          rotary_laser(5.5, 0, heading=180, speed=20, name="turntable"),
          prop("pillar", 3.2, 2.4), prop("pillar", 7.8, 2.4), prop("pillar", 3.2, -2.4), prop("pillar", 7.8, -2.4),
          rug(1, -5.5, 10.5, 5.5, "#2a3140"),
          *thief(-9.5, -4.8),
          money(100, -9.5, 4.5),
          money(100, -1.6, -0.5),
          money(100, 9.8, 4.6),
          money(100, 9.8, -4.6),
          key(10.3, 0),
          exit_door(-10.85, 0.5),
      ])

# ---------------------------------------------------------------- 1-8: the locked door and the gate

level(8, "The back office. The offices behind the lobby are reached through a revolving gate: push it and it "
      "turns for good, a quarter turn a little under every second; step through as a wing swings clear. The key "
      "lies in the offices, and the strong room beside them opens only for a thief who holds it. A camera "
      "sweeps the strong room from corner to corner: take each bundle while it looks at the other. The way out "
      "is back through the gate.",
      [
          room(22, 12),
          # The wall between the lobby (south) and the offices (north), the gate in its western gap.
          wall("lobby_wall_a", -11, 0, -6.2, 0), wall("lobby_wall_b", -3.8, 0, 11, 0),
          gate(-5, 0, name="gate"),
          # The strong room in the north-east, its locked door in its west wall.
          wall("strong_room_a", 2, 0.25, 2, 2.4), wall("strong_room_b", 2, 3.6, 2, 6),
          closed_door(2, 3, name="strong_room_door"),
          camera(10.5, 0.6, heading=305, sweep=70, reach=5.5),
          prop("counter", -1, -1.2, scale=[6, 0.9, 0.7]),
          prop("sofa", 6, -5.4, heading=180), prop("plant", -10.3, -5.3), prop("plant", 10.3, -0.8),
          prop("desk", -8.5, 2.5), prop("desk", -3, 3.5, heading=90), prop("desk", -0.5, 1.5),
          prop("deposit_boxes", 6.5, 5.45, scale=[5, 1.2, 0.6]), prop("deposit_boxes", 10.45, 3.9, heading=90),
          rug(-6, -5, 4, -2.2, "#3a3026"),
          *thief(-9.5, -4.5),
          money(100, 5, -3.5),
          money(150, -9.5, 4.8),
          money(100, 9, 4.4),
          money(100, 5.5, 1.5),
          key(-0.8, 4.8),
          exit_door(10.85, -3),
      ])

# ---------------------------------------------------------------- 1-9: terminals and the exit arrow

level(9, "The data centre, larger than the screen: the camera follows the thief. Walls of beams that never go "
      "dark cut the building in three; each terminal switches a wall off for good. Hack the west hall's "
      "terminal to open the middle of the corridor, then the east hall's to open the vault, where the key is. "
      "Timed beams cross the gaps between the server rows, and arrows on the floor point the way out.",
      [
          room(44, 26),
          # The corridor through the middle, its doorways into the four halls.
          wall("corridor_north_a", -22, 2, -13, 2), wall("corridor_north_b", -11, 2, 11, 2),
          wall("corridor_north_c", 13, 2, 22, 2),
          wall("corridor_south_a", -22, -2, -13, -2), wall("corridor_south_b", -11, -2, 11, -2),
          wall("corridor_south_c", 13, -2, 22, -2),
          # The machine rooms in the middle, north and south of the corridor.
          block("core_north", -4, 2.25, 4, 13), block("core_south", -4, -13, 4, -2.25),
          *laser_wall("wall_middle", 0, 0, 4, hacks=1),
          # The vault in the south-east corner, behind the second wall of beams.
          wall("vault_wall_a", 15, -13, 15, -10), wall("vault_wall_b", 15, -8, 15, -2.25),
          *laser_wall("wall_vault", 15, -9, 2, hacks=2),
          # The halls: two blocks of server rows each, a timed beam across the gap between them.
          [prop("server_rack", x, z, scale=[6, 1.2, 0.7]) for x in (-16, -8, 8) for z in (6, 9, -6, -9)],
          [prop("server_rack", 16, z, scale=[6, 1.2, 0.7]) for z in (6, 9)],
          prop("server_rack", 13, -6, scale=[2, 1.2, 0.7]),
          static_laser(-12, 7.5, 2, along_z=False, dark=2.5, name="gap_nw"),
          static_laser(12, 7.5, 2, along_z=False, dark=2.5, name="gap_ne"),
          static_laser(-12, -7.5, 2, along_z=False, dark=3, name="gap_sw"),
          computer(-12, 11.6, name="terminal_west"),
          computer(12, 11.6, name="terminal_east"),
          prop("deposit_boxes", 18.5, -12.45, scale=[6, 1.2, 0.6]), prop("vault_door", 15.9, -5),
          rug(16, -12, 21, -3, "#3a3424"),
          # The way out, shown again and again: back along the corridor to the west.
          exit_arrow(12, -4, 0), exit_arrow(9, 0, 270), exit_arrow(-9, 0, 270),
          prop("plant", -21.3, -12.3), prop("plant", 21.3, 12.3), prop("sofa", -20, -3, heading=0),
          *thief(-19, -11),
          money(100, -5.5, -11.5),
          money(100, -17, 11.5),
          money(100, 17, 11.5),
          money(100, 8, -11.5),
          money(100, 20.5, -4),
          key(20.5, -10.5),
          exit_door(-21.85, 0),
      ], follow=True)
