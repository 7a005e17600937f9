"""Writing list files: one entry a line, CR LF, UTF-8 without byte-order mark, a comment header."""


def write_list(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="") as f:
        for h in header:
            f.write(f"// {h}\r\n")
        for line in lines:
            if "\n" in line or "\r" in line or "// " in line or line != line.strip():
                raise ValueError(f"{path}: entry cannot be written as one list line: {line!r}")
            f.write(line + "\r\n")


def write_pipe_list(path, header, pairs):
    names = set()
    for name, _ in pairs:
        if not name.strip() or "|" in name:
            raise ValueError(f"{path}: bad name {name!r}")
        if name in names:
            raise ValueError(f"{path}: duplicate name {name!r}")
        names.add(name)
    write_list(path, header, [f"{n}|{v}" for n, v in pairs])


def read_list(path):
    """Entries of a list file by the program's line rules (comments, tabs, blanks dropped)."""
    out = []
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().replace("\r\n", "\n").replace("\r", "\n").split("\n"):
            line = line.replace("\t", "")
            if "// " in line:
                line = line[: line.index("// ")]
            if line == "//":
                line = ""
            line = line.strip()
            if line:
                out.append(line)
    return out


def read_pipe_list(path):
    pairs = []
    for line in read_list(path):
        name, sep, value = line.partition("|")
        if not sep or not name.strip():
            raise ValueError(f"{path}: line without a name: {line!r}")
        pairs.append((name, value))
    return pairs
