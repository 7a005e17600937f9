#!/usr/bin/env python3
"""Builds the tables of the big built-in lists in data/ (the program maps them and looks up in place).

    python3 tools/build_tables.py [--engine-tools DIR] [--out DIR]

The last step of build_data.py; it runs alone too (make tables), on the lists
already in the data folder. vorn-listtables (tools/engine) writes each table
beside its list with the program's own code, so the table answers exactly as
the list does; a table names the bytes of the list it was built from, and the
program reads the list instead when they differ. A setting's table that is the
same bytes as the chorded setting's is a link to that one, as the context model is.
"""
import argparse
import filecmp
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(TOOLS), "data")
ENGINE_TOOLS = os.path.join(os.path.dirname(TOOLS), "build", "data", "tests", "listtools")


class TableError(Exception):
    pass


def build(engine_tools, out):
    """Writes the tables of out's lists; returns the paths of the tables written."""
    program = os.path.join(engine_tools, "vorn-listtables")
    if not os.access(program, os.X_OK):
        raise TableError(f"{program} is missing: build it first (make data does)")
    proc = subprocess.run([program, "--data", out], capture_output=True, text=True, encoding="utf-8")
    if proc.returncode != 0:
        raise TableError(f"vorn-listtables: exit {proc.returncode}: {proc.stderr.strip()}")
    tables = [os.path.splitext(line)[0] + ".tbl" for line in proc.stdout.splitlines()]
    for table in tables:
        setting = os.path.basename(os.path.dirname(table))
        same = os.path.join(os.path.dirname(os.path.dirname(table)), "chorded", os.path.basename(table))
        if setting != "chorded" and os.path.isfile(same) and filecmp.cmp(table, same, shallow=False):
            os.remove(table)
            os.symlink(os.path.join("..", "chorded", os.path.basename(table)), table)
    return tables


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--engine-tools", default=ENGINE_TOOLS, help="where vorn-listtables is")
    ap.add_argument("--out", default=DATA, help="the data folder that holds the lists")
    args = ap.parse_args(argv)
    try:
        tables = build(args.engine_tools, args.out)
    except (TableError, OSError) as e:
        print(f"build_tables: {e}", file=sys.stderr)
        return 1
    print(f"build_tables: {len(tables)} tables")
    return 0


if __name__ == "__main__":
    sys.exit(main())
