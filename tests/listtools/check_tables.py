#!/usr/bin/env python3
"""Builds the tables of a small data folder through the builder (tools/build_tables.py and
vorn-listtables) and reads them back: each holds its list's pairs and indexes, names the
list's bytes, is rebuilt byte for byte, and a setting's table equal to the chorded one is a link.

    check_tables.py VORN_LISTTABLES DATA
"""
import filecmp
import os
import shutil
import sys
import tempfile

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

import build_tables  # noqa: E402
from vornbuild import listfile, tables  # noqa: E402

INDEXES = {"completions.lst": tables.BY_NAME, "completionsOptShift.lst": tables.BY_VALUE,
           "Chords2spl.lst": tables.BY_NAME | tables.BY_VALUE, "Chords2spl-variants.lst": tables.BY_NAME,
           "ChordPrefixes.lst": tables.BY_NAME}


def read_all(data):
    """{relative table path: (bytes, Table)} of every table in data, checked against its list."""
    found = {}
    for setting in ("chorded", "simple"):
        folder = os.path.join(data, "en-US", setting)
        for name, indexes in INDEXES.items():
            list_path = os.path.join(folder, name)
            if not os.path.isfile(list_path):
                continue
            table_path = os.path.splitext(list_path)[0] + ".tbl"
            table = tables.read(table_path)
            assert tables.up_to_date(table, list_path), table_path
            assert table.indexes == indexes, (table_path, table.indexes)
            pairs = listfile.read_pipe_list(list_path)
            assert table.pairs == pairs, (table_path, table.pairs, pairs)
            if table.by_name is not None:
                assert [table.pairs[i][0] for i in table.by_name] == sorted(p[0] for p in pairs), table_path
            if table.by_value is not None:
                assert table.by_value == sorted(range(len(pairs)), key=lambda i: (pairs[i][1], i)), table_path
            other = os.path.join(data, "en-US", "chorded", os.path.basename(table_path))
            if setting != "chorded" and filecmp.cmp(list_path, os.path.join(data, "en-US", "chorded", name), False):
                assert os.path.islink(table_path) and os.path.samefile(table_path, other), table_path
            with open(table_path, "rb") as f:
                found[os.path.relpath(table_path, data)] = (f.read(), table)
    return found


def main(program, data_in):
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        shutil.copytree(data_in, data)
        written = build_tables.build(os.path.dirname(program), data)
        first = read_all(data)
        assert len(first) == len(written) and len(first) >= 6, (first.keys(), written)
        build_tables.build(os.path.dirname(program), data)
        assert {k: v[0] for k, v in read_all(data).items()} == {k: v[0] for k, v in first.items()}, "not reproducible"

        # An edited list gets a table of its new pairs.
        chords = os.path.join(data, "en-US", "chorded", "Chords2spl.lst")
        with open(chords, "ab") as f:
            f.write(b"zq+|zebra\r\n")
        build_tables.build(os.path.dirname(program), data)
        assert read_all(data)["en-US/chorded/Chords2spl.tbl"][1].pairs[-1] == ("zq+", "zebra")
    print("list tables: built, read back and rebuilt byte for byte")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
