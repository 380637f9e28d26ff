#!/usr/bin/env python3
"""Writes the hand-designed levels as level templates under assets/levels/.

Levels are designed in Python so that their geometry stays readable and consistent: the kit in
tools/levelkit.py places the templates, and each mode's levels are one file in tools/levels/
(mode1.py holds mode 1). The JSON files are the game's data and are committed. Run this again after
changing a design, then check, re-record the routes it broke and refresh the level sheet:

    tools/make_levels.py && build/dev/tools/level_check/level-check && scripts/level-sheet
"""
import importlib
import pathlib
import sys

import levelkit

MODES = [path.stem for path in sorted((pathlib.Path(__file__).parent / "levels").glob("mode*.py"))]


def main():
    for name in MODES:
        levelkit.write(importlib.import_module(f"levels.{name}").LEVELS)


if __name__ == "__main__":
    sys.exit(main())
