"""The builder's questions to the real engine: the programs of tools/engine (built by CMake).

Each program loads a data folder (a folder named data, holding en-US/) as Vorn does.
"""
import collections
import os
import subprocess

Record = collections.namedtuple("Record", "chord word order model ok typed_by held text")


class EngineError(Exception):
    pass


class EngineTools:
    def __init__(self, folder):
        self.folder = folder
        for name in ("vorn-optshift", "vorn-chordorders"):
            if not os.access(self._path(name), os.X_OK):
                raise EngineError(f"{self._path(name)} is missing: build it first (make data does)")

    def _path(self, name):
        return os.path.join(self.folder, name)

    def _run(self, name, *args):
        proc = subprocess.run([self._path(name), *args], capture_output=True, text=True, encoding="utf-8")
        return proc.returncode, proc.stdout, proc.stderr

    def _output(self, name, *args):
        code, out, err = self._run(name, *args)
        if code != 0:
            raise EngineError(f"{name} {' '.join(args)}: exit {code}: {err.strip()}")
        return out

    def optimal_keys(self, data):
        """(key sequence, word) pairs of completionsOptShift.lst, in word-list order."""
        return [tuple(line.split("|", 1)) for line in self._output("vorn-optshift", "--data", data).splitlines()]

    def chord_orders(self, data):
        """A Record per chord of the list and natural order the chord has."""
        records = []
        for line in self._output("vorn-chordorders", "--data", data, "--record").splitlines():
            chord, word, order, model, ok, typed_by, held, text = line.split("\t", 7)
            records.append(Record(chord, word, order, model, ok == "ok", typed_by, held.split(), text))
        return records

    def self_check(self, data):
        """Raises EngineError listing the failures when a chord or variant does not give its word."""
        code, out, err = self._run("vorn-chordorders", "--data", data)
        if code != 0:
            raise EngineError(f"chord self-check failed:\n{out}{err}")
        return out.strip().splitlines()[-1]
