"""Reading the list tables vorn-listtables writes (src/common/ListTableFormat.h), to check them.

A table holds a list's pairs in list order, the indexes of its lookups, and the
size and hash of the list's bytes it was built from; content_hash is the
program's ContentHash (src/common/ContentHash.cpp).
"""
import collections
import struct

MAGIC = b"VORNTBL1"
VERSION = 1
BY_NAME, BY_VALUE = 1, 2
HEADER = struct.Struct("<8sIIIIQQQ")
M64 = (1 << 64) - 1
P1, P2, P3 = 0x9E3779B185EBCA87, 0xC2B2AE3D27D4EB4F, 0x165667B19E3779F9

Table = collections.namedtuple("Table", "indexes pairs by_name by_value source_size source_hash")


class TableError(Exception):
    pass


def _rotl(x, r):
    return ((x << r) | (x >> (64 - r))) & M64


def _mix(lane, word):
    return _rotl((lane + word * P2) & M64, 31) * P1 & M64


def content_hash(data):
    lanes = [(P1 + P2) & M64, P2, 0, (-P1) & M64]
    stripes = len(data) // 32 * 32
    for a, b, c, d in struct.iter_unpack("<4Q", data[:stripes]):
        lanes = [_mix(lanes[0], a), _mix(lanes[1], b), _mix(lanes[2], c), _mix(lanes[3], d)]
    h = (_rotl(lanes[0], 1) + _rotl(lanes[1], 7) + _rotl(lanes[2], 12) + _rotl(lanes[3], 18) + len(data)) & M64
    at = stripes
    while at + 8 <= len(data):
        (w,) = struct.unpack_from("<Q", data, at)
        h = (_rotl(h ^ _mix(0, w), 27) * P1 + P3) & M64
        at += 8
    for byte in data[at:]:
        h = _rotl(h ^ (byte * P3 & M64), 11) * P1 & M64
    h ^= h >> 33
    h = h * P2 & M64
    h ^= h >> 29
    h = h * P3 & M64
    return h ^ (h >> 32)


def read(path):
    """The table at path; TableError when it is no table of this version or is damaged."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < HEADER.size:
        raise TableError(f"{path}: cut short")
    magic, version, indexes, count, text_bytes, source_size, source_hash, body_hash = HEADER.unpack_from(data)
    if magic != MAGIC or version != VERSION:
        raise TableError(f"{path}: not a list table of version {VERSION}")
    body = data[HEADER.size:]
    if content_hash(body) != body_hash:
        raise TableError(f"{path}: its contents do not match their hash")
    words = 2 * count + 1 + count * bin(indexes).count("1")
    if len(body) != 4 * words + text_bytes:
        raise TableError(f"{path}: cut short or too long")
    numbers = struct.unpack_from(f"<{words}I", body)
    text = body[4 * words:]
    offsets = numbers[: 2 * count + 1]
    pairs = [(text[offsets[2 * i]:offsets[2 * i + 1]].decode("utf-8"),
              text[offsets[2 * i + 1]:offsets[2 * i + 2]].decode("utf-8")) for i in range(count)]
    rest = list(numbers[2 * count + 1:])
    by_name = rest[:count] if indexes & BY_NAME else None
    by_value = (rest[count:] if indexes & BY_NAME else rest[:count]) if indexes & BY_VALUE else None
    return Table(indexes, pairs, by_name, by_value, source_size, source_hash)


def up_to_date(table, list_path):
    """Whether the table was built from the list as it is now."""
    with open(list_path, "rb") as f:
        data = f.read()
    return table.source_size == len(data) and table.source_hash == content_hash(data)
