"""The hex records of a MAP file and the bytes an edit must give, worked out from the
file's layout alone: a 10-byte prelude, then 45 x 40 records of 7 bytes row by row
(terrain int16 LE, roads int16 LE, 3 carried bytes), then the 1761-byte tail."""

import struct

MAP_FILE_SIZE = 14371
GRID_COLUMNS = 45
GRID_ROWS = 40
PRELUDE_SIZE = 10
RECORD_SIZE = 7

TERRAIN_NAMES = ["Clear", "City", "Airfield", "Forest", "Bocage", "Hill", "Mountain", "Sand",
                 "Swamp", "Ocean", "River", "Fortification", "Port", "Stream", "Escarpment",
                 "Impassable River", "Rough"]

# Road mask bits, and the two that are no hex sides of the game's flat-topped hexes.
ROAD_BITS = {"N": 1, "NE": 2, "E": 4, "SE": 8, "S": 16, "SW": 32, "W": 64, "NW": 128}
NO_HEX_SIDE = ROAD_BITS["E"] | ROAD_BITS["W"]


def record_offset(column, row):
    if not (0 <= column < GRID_COLUMNS and 0 <= row < GRID_ROWS):
        raise ValueError(f"no hex ({column}, {row}) in the grid")
    return PRELUDE_SIZE + (row * GRID_COLUMNS + column) * RECORD_SIZE


def terrain_of(data, column, row):
    return struct.unpack_from("<h", data, record_offset(column, row))[0]


def roads_of(data, column, row):
    return struct.unpack_from("<h", data, record_offset(column, row) + 2)[0]


def with_terrain(data, column, row, terrain):
    edited = bytearray(data)
    struct.pack_into("<h", edited, record_offset(column, row), terrain)
    return bytes(edited)


def with_roads(data, column, row, roads):
    edited = bytearray(data)
    struct.pack_into("<h", edited, record_offset(column, row) + 2, roads)
    return bytes(edited)


def describe_differences(expected, actual, limit=12):
    """Lines naming each differing byte and the hex record (or other part) it belongs to."""
    lines = []
    if len(expected) != len(actual):
        lines.append(f"size {len(actual)}, expected {len(expected)}")
    for offset in range(min(len(expected), len(actual))):
        if expected[offset] == actual[offset]:
            continue
        if len(lines) >= limit:
            lines.append("...")
            break
        place = "prelude or tail"
        record = (offset - PRELUDE_SIZE) // RECORD_SIZE
        if offset >= PRELUDE_SIZE and record < GRID_COLUMNS * GRID_ROWS:
            field = ("terrain", "terrain", "roads", "roads", "carried", "carried",
                     "carried")[(offset - PRELUDE_SIZE) % RECORD_SIZE]
            place = f"hex ({record % GRID_COLUMNS}, {record // GRID_COLUMNS}) {field}"
        lines.append(f"byte {offset} ({place}): {actual[offset]:#04x}, "
                     f"expected {expected[offset]:#04x}")
    return lines
