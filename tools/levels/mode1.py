"""The eighteen levels of mode 1: the first three teach the basics with their lessons, then each level
brings in one or two hazard families, and from level 10 on they combine. Written by
tools/make_levels.py with the kit in tools/levelkit.py."""
from levelkit import (beam_stop, block, lesson_camera, lesson_trigger, camera, closed_door, computer, corner_laser, exit_arrow, exit_door, gate, key, lamp,
                      laser_wall, machine_gun, money, moving_laser, noise_detector, police, press, press_passage, prop, room, rotary_laser, rug,
                      static_laser, thief, wall)

LEVELS = {}


def level(number, comment, children, follow=False):
    LEVELS[(1, number)] = {"comment": comment, "children": children, "follow": follow}


# ---------------------------------------------------------------- 1-1 to 1-3: the lessons

level(1, "A first heist. Two bundles either side of a divider, then the key and the door on the east side. The "
      "lessons point at the camera over the way round the divider: it catches, so pass while it looks away.",
      [
          room(20, 12),
          wall("divider", -2, -6, -2, 2),
          *thief(-8, -4),
          money(50, -6, 2),
          money(50, 3, -3),
          key(7, 3),
          exit_door(9.85, -4),
          # The lesson's camera, over the way round the top of the divider.
          lesson_camera("CcCamera_tut", 0, 5.6, heading=180, sweep=60, reach=4.6),
          # The money lesson: across the west corridor, past the camera lesson's trigger (in the
          # gameplay scene, at z = -2.5) and before the first bundle.
          lesson_trigger("collider_tut_money", -6, 0, 8, 0.5),
          prop("plant", -9.3, 5.3), prop("desk", 6, -5.3), rug(6.4, -1.5, 9.6, 5, "#2a3140"),
      ])

level(2, "A winding corridor with three bundles. A camera in the top-left corner watches the first bundle "
      "(the lesson's invisibility slips past it, or wait out of its reach until it looks away); a laser guards "
      "the shortcut at the divider's foot and a corner laser the dead end beside it.",
      [
          room(22, 12),
          wall("divider_1", -4, -4, -4, 2.5),
          static_laser(-4, -5, 2),
          corner_laser(-4.6, -4.7),
          camera(-10.4, 5.4, heading=115, sweep=50, reach=5),
          wall("divider_2", 3, -2.5, 3, 6),
          *thief(-9, -4),
          money(50, -7, 3),
          money(50, 0, -4),
          money(50, 6, 4),
          key(9, -3),
          exit_door(-2, 5.85, along_z=False),
          prop("plant", 10.3, 5.3), prop("crate", 10.2, -5.2),
      ])

level(3, "Two large bundles, a terminal whose hack switches off the beams into the east corridor, and a "
      "taste of everything the lessons give powers for: noise detectors by the bundles (the noise power), an officer on a short beat (glue stops "
      "him), a press over the way to the key (freeze holds it).",
      [
          room(20, 12),
          wall("divider", 1, -2, 1, 6),
          *thief(-8, -4),
          noise_detector(-8.4, 4.3), noise_detector(-2.2, 3.2),
          money(100, -5, 3),
          computer(-1, -5.5),
          *laser_wall("corridor_beams", 1, -4.1, 3.8, hacks=1),
          police("night_guard", [(-6, -0.8), (-1.5, -0.8)], speed=1),
          # The press across the way to the key, its passage walled.
          *press_passage(5, -2, along_x=False, name="press"),
          wall("press_wall_a", 1.25, -2, 2.85, -2), wall("press_wall_b", 7.15, -2, 10, -2),
          money(100, 5, 3),
          key(7, -4),
          exit_door(9.85, 4),
      ])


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

# ---------------------------------------------------------------- 1-10: police and cameras together

level(10, "The ministry. Two officers walk the corridor that rings the records room, one behind the other, "
      "half a round apart; walk behind one and the other is as far behind you. Cameras watch the records "
      "room from two corners: slip in through a door as an officer passes it and take each bundle while "
      "the camera looks the other way. The way out is back by the start, after an officer who will not hurry.",
      [
          room(32, 18),
          # The records room in the middle, a door (a gap) in its north and its south wall.
          wall("records_north_a", -8, 3, -1, 3), wall("records_north_b", 1, 3, 8, 3),
          wall("records_south_a", -8, -3, -1, -3), wall("records_south_b", 1, -3, 8, -3),
          wall("records_west", -8, -3.25, -8, 3.25), wall("records_east", 8, -3.25, 8, 3.25),
          prop("shelf", -4.5, 0, scale=[4, 1, 0.5]), prop("shelf", 4.5, 0, scale=[4, 1, 0.5]),
          camera(-7.4, 2.4, heading=115, sweep=60, reach=5),
          camera(7.4, -2.4, heading=295, sweep=60, reach=5),
          police("clerk_a", [(-11.5, 6), (11.5, 6), (11.5, -6), (-11.5, -6)], speed=1.4),
          police("clerk_b", [(11.5, -6), (-11.5, -6), (-11.5, 6), (11.5, 6)], speed=1.4),
          # Offices in the corners.
          prop("desk", -13.5, 8, heading=0), prop("desk", 13.5, 8), prop("desk", 13.5, -8), prop("plant", -15.4, -1.5),
          prop("plant", 15.4, 1.8), prop("sofa", 0, 8.45, heading=180), prop("sofa", 0, -8.45),
          rug(-6, -8.5, 6, -7.3, "#2f2a3d"), rug(-6, 7.3, 6, 8.5, "#2f2a3d"),
          *thief(-14.5, -7.5),
          money(100, -14.5, 2),
          money(100, 14.5, 7.5),
          money(100, 14.5, -7.5),
          money(100, -3, 1.6),
          money(100, 3, -1.6),
          money(50, 0, 0),
          key(-6.5, -1.6),
          exit_door(-15.85, -3.5),
      ], follow=True)

# ---------------------------------------------------------------- 1-11: guns and presses together

level(11, "The foundry. Three halls one above the other, joined only through presses. The turning gun in the "
      "middle hall tracks you while you wait for a press to open, so keep walking until it does; in the top "
      "hall two fixed guns sweep the floor with their lines of fire, and a bundle lies across each.",
      [
          room(22, 12),
          wall("hall_low_a", -11, -2, -2.4, -2), wall("hall_low_b", 2.4, -2, 11, -2),
          *press_passage(0, -2, along_x=False, name="press_low"),
          wall("hall_high_a", -11, 2, -8.4, 2), wall("hall_high_b", -3.6, 2, 3.6, 2), wall("hall_high_c", 8.4, 2, 11, 2),
          *press_passage(-6, 2, along_x=False, delay=3.4, name="press_west"),
          *press_passage(6, 2, along_x=False, delay=4.1, name="press_east"),
          machine_gun(5, 1.2, 90, reach=3.5, turning=True, name="gun_middle"),
          machine_gun(-10.4, 4.6, 90, reach=5, name="gun_west"),
          machine_gun(10.4, 4.1, 270, reach=5, name="gun_east"),
          prop("crate", -10.3, -5.3), prop("crate", -9.3, -5.3), prop("crate", 10.3, -5.3),
          prop("crate", 10.3, -4.3), prop("crate", -1, 5.3), prop("crate", 1, 5.3),
          *thief(-9.5, -4.2),
          money(100, -4, -4.5),
          money(100, 6, -4.5),
          money(100, -8, 0),
          money(100, 8, 0),
          money(100, -7.5, 4.6),
          money(100, 7.5, 4.1),
          key(3.5, 4.5),
          exit_door(0, 5.85, along_z=False),
      ])

# ---------------------------------------------------------------- 1-12: lasers and police together

level(12, "The museum at night. The sculpture hall's beam turns full circles among four great pillars, and the key "
      "and two bundles lie in their shadows; the long aisle beside it is swept by a sliding beam; in the east "
      "hall an officer walks up and down between the display cases. Up the aisle while the beam works its far side, round the "
      "sculptures from shadow to shadow behind the turning beam, back down the aisle, and through the east hall "
      "behind the officer's back. The way out is by the start.",
      [
          room(34, 20),
          wall("aisle_west", -6, -10, -6, 6), wall("aisle_east_a", -2, -10, -2, -3), wall("aisle_east_b", -2, -1, -2, 10),
          block("aisle_store", -5.75, -10, -2.25, -3.25),
          wall("gallery_east_a", 6, -10, 6, -2), wall("gallery_east_b", 6, 2, 6, 10),
          # The sculpture hall: a turning beam and four pillars.
          rotary_laser(-11.5, 0, heading=0, speed=20, name="turntable"),
          [prop("pillar", -11.5 + dx, dz, scale=[1.6, 1.2, 1.6]) for dx in (-2.83, 2.83) for dz in (-2.83, 2.83)],
          rug(-16.5, -9.5, -6.5, 9.5, "#2c2436"),
          # The aisle and its sliding beam.
          moving_laser(-4, 4.2, beam_heading=180, speed=0.8, reach=15, name="curtain"),
          # The gallery.
          prop("display_case", 0.5, 3), prop("display_case", 3.5, 3), prop("display_case", 0.5, -1.5),
          prop("display_case", 3.5, -1.5), prop("plant", 5.3, -9.3), prop("sofa", 2, 9.45, heading=180),
          # The east hall and its guard.
          prop("display_case", 8.5, 6), prop("display_case", 8.5, -6), prop("display_case", 14.5, 6),
          prop("display_case", 14.5, -6),
          police("guard", [(11.5, 7.5), (11.5, -7.5)], speed=1.3),
          rug(6.5, -9.5, 16.5, 9.5, "#262f3a"),
          *thief(2, -8.5),
          money(100, 2.3, -0.6),
          money(50, -0.8, -3.8),
          money(100, -15.7, 4.3),
          money(100, -15.7, -4.3),
          money(100, 16, 9),
          money(100, 16, -9),
          money(100, 4.5, -4.5),
          key(-7.3, -4.3),
          exit_door(-1, -9.85, along_z=False),
      ], follow=True)

# ---------------------------------------------------------------- 1-13: a breather among the shelves

level(13, "The library, a quieter job with time to think. Long shelves make aisles; a noise detector sits in "
      "some of them, so take another aisle (or glide in with the finger lifted), cameras at two aisle ends "
      "sweep along them, and timed beams cross the middle passage. The key is in the rare-books room in "
      "the north-east corner.",
      [
          room(30, 18),
          [prop("shelf", x, z, scale=[9, 1, 0.5]) for x in (-6, 6) for z in (-5.5, -2, 1.5, 5)],
          noise_detector(-6, -3.75), noise_detector(6, -0.25), noise_detector(-6, 3.25),
          camera(-1.9, -0.25, heading=270, sweep=100, reach=6),
          camera(1.9, 3.25, heading=90, sweep=100, reach=6),
          static_laser(0, -3.75, 2.6, along_z=False, dark=2.5, name="passage_south"),
          static_laser(0, 3.25, 2.6, along_z=False, dark=3, name="passage_north"),
          # The rare-books room in the north-east corner, its doorway shut by a beam.
          wall("rare_books_south", 11, 6, 15, 6), wall("rare_books_west_a", 11, 6.25, 11, 7),
          wall("rare_books_west_b", 11, 8.4, 11, 9),
          static_laser(11, 7.7, 1.4, along_z=True, dark=2, name="rare_books_door"),
          prop("desk", 13, 8.3), prop("plant", -14.3, 8.3), prop("plant", 14.3, -8.3), prop("sofa", -12, -8.45),
          lamp(-6, 7.3), lamp(6, -7.5), lamp(0, 0),
          rug(-1.2, -8.6, 1.2, 8.6, "#2e2a24"),
          *thief(-14, -7.8),
          money(100, -9, -7.5),
          money(100, 9, -3.75),
          money(100, -6, -0.25),
          money(100, 6, 3.25),
          money(100, -9, 7.2),
          money(100, 13.5, 7.2),
          money(100, 12.5, -7.5),
          key(14, 8.2),
          exit_door(-14.85, 3),
      ], follow=True)

# ---------------------------------------------------------------- 1-14: the vault

level(14, "The vault. Through the revolving gate from the banking hall into the gun corridor, where two fixed "
      "guns cover the corridor across and a turning one sits in the middle. The terminal in the west office "
      "switches off the beams in front of the strong rooms; the key, in the same office, opens the vault's "
      "locked door. Leave the way you came, through the gate.",
      [
          room(36, 22),
          # The banking hall (south) and the gun corridor, joined by the gate.
          wall("hall_wall_a", -18, -3, -13.2, -3), wall("hall_wall_b", -10.8, -3, 18, -3),
          gate(-12, -3, name="gate"),
          prop("counter", 0, -6, scale=[10, 0.9, 0.7]), prop("counter", 0, -9.6, scale=[4, 0.9, 0.7]),
          prop("sofa", -16, -4.5, heading=0), prop("plant", 17.3, -10.3), prop("plant", -17.3, -10.3),
          rug(-8, -10.5, 8, -7.2, "#3a3026"),
          # The corridor: two fixed guns across it, a turning one in the middle.
          wall("corridor_north_a", -18, 3, -13, 3), wall("corridor_north_b", -11, 3, 11, 3),
          wall("corridor_north_c", 13, 3, 18, 3),
          machine_gun(-6, 2.3, 180, reach=5, name="gun_west"), machine_gun(6, 2.3, 180, reach=5, name="gun_east"),
          machine_gun(0, -1.5, 0, reach=3, turning=True, name="gun_middle"),
          # The west office: the terminal and the key.
          wall("office_east", -4, 3.25, -4, 11), block("strong_wall", -3.75, 3.25, 3.75, 11),
          computer(-10, 10.4, name="terminal"),
          prop("desk", -15, 6), prop("desk", -7, 6), prop("shelf", -14, 10.55, scale=[5, 1, 0.5]),
          # The strong rooms: beams across their doorway until the terminal is hacked; the vault behind a
          # locked door.
          *laser_wall("vault_beams", 12, 3, 2, along_z=False, hacks=1),
          wall("vault_front_a", 4, 7, 9.4, 7), wall("vault_front_b", 10.6, 7, 18, 7),
          closed_door(10, 7, along_z=False, name="vault_door"),
          wall("antechamber_west", 4, 3.25, 4, 11),
          prop("deposit_boxes", 11, 10.45, scale=[10, 1.2, 0.6]), prop("vault_door", 16.9, 5),
          machine_gun(17.2, 9, 270, reach=4.5, turning=True, name="gun_vault"),
          *thief(-16, -9),
          money(150, 4, -9.3),
          money(150, 10, 0),
          money(150, -6, 9.5),
          money(150, 6.5, 9.2),
          money(150, 14, 8.6),
          key(-16.5, 8.5),
          exit_door(17.85, -6),
      ], follow=True)

# ---------------------------------------------------------------- 1-15: the casino

level(15, "The casino, four rooms round a cross of corridors, a different danger in each: an officer circling "
      "the card tables on the gaming floor, presses and a turning gun in the count room, cameras in the "
      "security office (where the key is), an officer and two guns in the high-rollers' lounge. Take them in "
      "any order; the way out is at the top of the north corridor.",
      [
          room(48, 28),
          # The cross of corridors and the doorways off it.
          wall("cross_sw_north", -24, -2, -14, -2), wall("cross_sw_north_b", -12, -2, -2, -2),
          wall("cross_se_north", 2, -2, 24, -2),
          wall("cross_nw_south", -24, 2, -2, 2),
          wall("cross_ne_south_a", 2, 2, 12, 2), wall("cross_ne_south_b", 14, 2, 24, 2),
          wall("cross_west_south_a", -2, -14, -2, -9), wall("cross_west_south_b", -2, -7, -2, -2.25),
          wall("cross_east_south_a", 2, -14, 2, -10.4), wall("cross_east_south_b", 2, -5.6, 2, -2.25),
          *press_passage(2, -8, name="press_count"),
          wall("cross_west_north_a", -2, 2.25, -2, 7), wall("cross_west_north_b", -2, 9, -2, 14),
          wall("cross_east_north", 2, 2.25, 2, 14),
          # The gaming floor (south-west): card tables and the officer who walks round them.
          [prop("desk", x, z, scale=[2.2, 0.8, 1.2], colour="#2f6b3f") for x in (-18, -13, -8) for z in (-6, -10)],
          police("pit_boss", [(-21, -4), (-5, -4), (-5, -12), (-21, -12)], speed=1.4),
          # The count room (south-east): a press in its doorway, a turning gun among the money carts.
          *press_passage(13, -10.5, along_x=False, delay=3.5, name="press_vault"),
          wall("count_vault_a", 2.25, -10.5, 10.6, -10.5), wall("count_vault_b", 15.4, -10.5, 24, -10.5),
          machine_gun(19, -11.5, 270, reach=4, turning=True, name="gun_count"),
          [prop("crate", x, -12.9) for x in (4, 5, 8)],
          # The security office (north-east): cameras over the desks.
          camera(23.4, 13.4, heading=225, sweep=70, reach=9),
          camera(2.6, 13.4, heading=135, sweep=70, reach=9),
          [prop("desk", x, 8) for x in (8, 13, 18)], prop("server_rack", 13, 12.8, scale=[6, 1.2, 0.7]),
          # The high-rollers' lounge (north-west): an officer and two guns.
          police("bouncer", [(-20, 5), (-20, 12), (-6, 12), (-6, 5)], speed=1.2),
          machine_gun(-23.4, 8.5, 90, reach=5, name="gun_lounge_west"),
          machine_gun(-13, 13.4, 180, reach=5, name="gun_lounge_north"),
          prop("sofa", -17, 8.5), prop("sofa", -10, 8.5), prop("plant", -3, 13), prop("plant", -23, 3),
          rug(-21, 4, -5, 13, "#3b2434"),
          *thief(0, -12),
          money(100, -23, -13), money(100, -4, -8),
          money(100, 8, -6), money(100, 19, -13.4),
          money(100, 10, 10.5), money(100, 21, 5),
          money(100, -22, 13), money(100, -8, 3.5),
          key(16, 10.5),
          exit_door(0, 13.85, along_z=False),
      ], follow=True)

# ---------------------------------------------------------------- 1-16: every laser, two terminals

level(16, "The laboratory, every kind of beam. In the west lab timed beams and noise detectors guard the first "
      "terminal, which switches off the beams into the clean room. There a beam turns among four pillars and the "
      "second terminal stands in a pillar's shadow: hack it while the beam passes behind the pillar, and the "
      "beams into the east lab, which wait for both terminals, go dark. Sliding beams sweep the east lab's two "
      "aisles; the key is at the top of the second.",
      [
          room(40, 24),
          # The west lab.
          wall("west_lab_a", -7, -12, -7, -1.3), wall("west_lab_b", -7, 1.3, -7, 12),
          *laser_wall("clean_room_beams", -7, 0, 2.6, hacks=1),
          static_laser(-13.5, -6, 13, along_z=False, dark=3, name="bench_beam_south"),
          static_laser(-13.5, 5, 13, along_z=False, dark=2.5, name="bench_beam_north"),
          noise_detector(-17.5, -0.5), noise_detector(-10, -0.5),
          computer(-19.2, 8, name="terminal_west"),
          [prop("desk", x, z, scale=[2.5, 0.8, 1]) for x in (-16, -10) for z in (-9, 9)],
          prop("plant", -19.3, -3.5), prop("plant", -7.7, 11.3),
          # The clean room: a turning beam among four pillars; the second terminal in a pillar's shadow.
          rotary_laser(0, 0, heading=0, speed=18, name="turntable"),
          [prop("pillar", dx, dz, scale=[1.6, 1.2, 1.6]) for dx in (-2.8, 2.8) for dz in (-2.8, 2.8)],
          computer(5, 5.6, name="terminal_east"),
          rug(-6.5, -11.5, 6.5, 11.5, "#243038"),
          # The east lab: two aisles swept by sliding beams, the key at the top of the second.
          wall("east_lab_a", 7, -12, 7, -1.3), wall("east_lab_b", 7, 1.3, 7, 12),
          *laser_wall("east_lab_beams", 7, 0, 2.6, hacks=2),
          wall("aisle_divider_a", 11, -10, 11, 12), wall("aisle_divider_b", 15, -12, 15, 10),
          moving_laser(13, 9.5, beam_heading=180, speed=1, reach=13, name="curtain_a"), beam_stop(13, -2.5, 3.5),
          moving_laser(17.5, -9.6, beam_heading=0, speed=1.2, reach=13, name="curtain_b"), beam_stop(17.5, 2.4, 4.5),
          [prop("server_rack", 9, z, scale=[2, 1.2, 0.7]) for z in (-8, -4, 4, 8)],
          *thief(-19, -11),
          money(100, -13, -9.2), money(100, -13, 9.2), money(50, -19, 2),
          money(100, -4.2, -4.2), money(100, 4.2, -4.2), money(100, -4.2, 4.2),
          money(100, 13, -11), money(100, 9, 11), money(100, 19, 6),
          key(17.5, 11),
          exit_door(19.85, -3),
      ], follow=True)

# ---------------------------------------------------------------- 1-17: the embassy

level(17, "The embassy: six rooms off one long hall, where an officer walks up and down. Through the west "
      "rooms from the reception: noise detectors and a timed beam round the archive's terminal, a sliding beam "
      "across the library where the key lies. Cross the hall behind the officer's back to the ambassador's "
      "office, whose beams the terminal has switched off, then down through the chancery (an officer and a "
      "camera) and a press into the service room, where a turning gun guards the way out.",
      [
          room(46, 28),
          # The hall down the middle and its doorways.
          wall("hall_west_a", -2, -14, -2, -1), wall("hall_west_b", -2, 1, -2, 8), wall("hall_west_c", -2, 10, -2, 14),
          wall("hall_east_a", 2, -14, 2, -1), wall("hall_east_b", 2, 1, 2, 8), wall("hall_east_c", 2, 10.3, 2, 14),
          police("usher", [(0, -12.5), (0, 12.5)], speed=1.5),
          # The rooms either side, and the ways between them.
          wall("rooms_west_1", -20, -5, -2.25, -5), wall("rooms_west_2a", -23, 5, -9, 5),
          wall("rooms_west_2b", -7, 5, -2.25, 5),
          wall("rooms_east_1a", 2.25, -5, 10.6, -5), wall("rooms_east_1b", 15.4, -5, 23, -5),
          *press_passage(13, -5, along_x=False, name="press_service"),
          wall("rooms_east_2", 2.25, 5, 20, 5),
          # The reception (south-west), where the thief comes in.
          prop("counter", -12, -7, scale=[6, 0.9, 0.7]), prop("sofa", -12, -13.4), prop("plant", -3, -13.3),
          # The archive (west): noise detectors and a timed beam round the terminal.
          noise_detector(-8, 0), noise_detector(-14, 2.5), noise_detector(-14, -2.5),
          static_laser(-17.5, 0, 9.5, along_z=True, dark=2.5, name="archive_beam"),
          computer(-21.9, 0, name="terminal"),
          [prop("shelf", -10.5, z, scale=[4, 1, 0.5]) for z in (-3.5, 3.5)],
          # The library (north-west): a sliding beam across its width.
          moving_laser(-12, 13.4, beam_heading=180, speed=1.2, reach=5.5, name="curtain"), beam_stop(-12, 8, 4.5),
          prop("shelf", -20, 9.5, heading=90, scale=[5, 1, 0.5]), prop("shelf", -5.5, 12.2, scale=[4, 1, 0.5]),
          # The ambassador's office (north-east), behind beams the terminal shuts down.
          *laser_wall("office_beams", 2, 9.15, 1.7, hacks=1),
          prop("desk", 12, 10, scale=[3, 0.8, 1.2]), prop("sofa", 17, 13.4), prop("plant", 22.2, 13.2),
          rug(6, 6, 18, 13.5, "#3a2a2a"),
          # The chancery (east): an officer round the desks and a camera.
          police("clerk", [(6, 3), (19, 3), (19, -3), (6, -3)], speed=1.3),
          [prop("desk", x, 0) for x in (10, 15)],
          camera(22.4, -4.4, heading=315, sweep=60, reach=7),
          # The service room (south-east): a turning gun between the press and the way out.
          machine_gun(17, -9.5, 270, reach=4, turning=True, name="gun_service"),
          [prop("crate", x, -13.2) for x in (4, 5, 21.8)],
          *thief(-20, -11),
          money(100, -12, -9.5),
          money(100, -21.5, 3.5), money(100, -8, -4.3),
          money(100, -20, 12.5),
          money(100, 8, 12.5), money(100, 18, 8),
          money(100, 13, 1.8), money(100, 21.5, 1.5),
          money(100, 8, -12),
          key(-12, 9.4),
          exit_door(22.85, -10),
      ], follow=True)

# ---------------------------------------------------------------- 1-18: the central bank

level(18, "The central bank, the last job and the largest: six halls in a ring, every danger of the campaign "
      "on the way round. The lobby's officer and camera, the revolving gate to the trading floor and its guns, a "
      "press into the server hall, where the first terminal waits among noise detectors and timed beams and opens "
      "the way north; the second terminal sits among the pillars of the turning beam; then the vault hall, where "
      "an aisle swept by a sliding beam leads up to the vault and beams that wait for both terminals guard the "
      "key; the locked boardroom door it opens; and back round past the boardroom's guard, the lobby, the guns and "
      "the press to the way out in the server hall. Arrows show the way.",
      [
          room(56, 32),
          # The ring of halls: three along the south, three along the north.
          wall("row_a1", -28, 0, -27.5, 0), wall("row_a2", -25.5, 0, -10.25, 0), wall("row_b", -9.75, 0, 9.75, 0), wall("row_c", 10.25, 0, 21.8, 0),
          wall("row_d", 24.2, 0, 28, 0),
          wall("lobby_east_a", -10, -16, -10, -4.2), wall("lobby_east_b", -10, -1.8, -10, -0.25),
          gate(-10, -3, name="gate"),
          wall("floor_east_a", 10, -16, 10, -10.4), wall("floor_east_b", 10, -5.6, 10, -0.25),
          *press_passage(10, -8, name="press_servers"),
          *laser_wall("north_beams", 23, 0, 2.4, along_z=False, hacks=1),
          wall("lab_west_a", 10, 0.25, 10, 8), wall("lab_west_b", 10, 10, 10, 16),
          wall("boardroom_east_a", -10, 0.25, -10, 6), wall("boardroom_east_b", -10, 7.2, -10, 16),
          closed_door(-10, 6.6, name="boardroom_door"),
          # The lobby (south-west): an officer round the benches, a camera over the gate.
          police("guard_lobby", [(-25, -3), (-13, -3), (-13, -13), (-25, -13)], speed=1.4),
          camera(-10.6, -15.4, heading=315, sweep=60, reach=6),
          [prop("sofa", x, -8, scale=[3, 0.6, 0.8]) for x in (-22, -16)],
          prop("plant", -27.3, -0.7), prop("counter", -19, -15.4, scale=[6, 0.9, 0.7]),
          # The trading floor (south middle): two fixed guns across it, a turning one by the press.
          machine_gun(-4, -0.8, 180, reach=6, name="gun_floor_west"), machine_gun(3, -0.8, 180, reach=6, name="gun_floor_east"),
          machine_gun(5, -12, 90, reach=4, turning=True, name="gun_floor_turning"),
          [prop("desk", x, z) for x in (-6, -1, 4) for z in (-6, -10)],
          # The server hall (south-east): noise detectors and timed beams round the first terminal.
          [prop("server_rack", x, z, scale=[4, 1.2, 0.7]) for x in (15, 23) for z in (-5, -11)],
          noise_detector(19, -8), noise_detector(14, -14), noise_detector(26, -8),
          static_laser(19, -3, 5.5, along_z=True, dark=2.5, name="server_beam_north"),
          static_laser(19, -13.5, 4.5, along_z=True, dark=3, name="server_beam_south"),
          computer(27.4, -14, name="terminal_servers"),
          # The laboratory (north-east): a turning beam among pillars, the second terminal in a shadow.
          rotary_laser(19, 8, heading=0, speed=20, name="turntable"),
          [prop("pillar", 19 + dx, 8 + dz, scale=[1.6, 1.2, 1.6]) for dx in (-2.8, 2.8) for dz in (-2.8, 2.8)],
          computer(24, 13.6, name="terminal_lab"),
          # The vault hall (north middle): a sliding beam over the floor, the key behind the beams.
          wall("vault_aisle_west", -2.25, 3, -2.25, 9.75), wall("vault_aisle_east", 2.25, 3, 2.25, 9.75),
          moving_laser(0, 2.6, beam_heading=0, speed=1, reach=13.5, name="curtain"),
          wall("vault_front_a", -9.75, 10, -1.3, 10), wall("vault_front_b", 1.3, 10, 9.75, 10),
          *laser_wall("vault_beams", 0, 10, 2.6, along_z=False, hacks=2),
          prop("deposit_boxes", -6, 15.45, scale=[6, 1.2, 0.6]), prop("deposit_boxes", 6, 15.45, scale=[6, 1.2, 0.6]),
          prop("vault_door", 8.6, 1.6),
          # The boardroom (north-west): an officer round the table and the way out.
          prop("desk", -19, 8, scale=[8, 0.8, 2.5], colour="#4a3626"),
          police("guard_board", [(-13, 3), (-25, 3), (-25, 13), (-13, 13)], speed=1.3),
          exit_arrow(-12, 6.6, 270), exit_arrow(-24, 1.5, 270), exit_arrow(-22, -1.5, 90), exit_arrow(-7, -5, 180),
          exit_arrow(13, -3, 90),
          *thief(-26, -14.5),
          money(100, -26, -1.5), money(100, -13, -8),
          money(100, -8, -14.5), money(100, 8, -14),
          money(100, 15, -8), money(50, 27, -2),
          money(100, 14, 13), money(100, 24, 3),
          money(100, 4, 14.6),
          money(100, -26, 14.5),
          key(6, 13),
          exit_door(27.85, -3.3),
      ], follow=True)
