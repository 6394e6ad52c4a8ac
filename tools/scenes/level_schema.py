"""The shape of a level data file (assets/levels/NAME.json) and the check that a file has it.

Every field of a level is declared here once: its type, its range and, for the few that may be
left out, the value it takes then. `check(data, lines)` walks a parsed file against the
declaration and returns the data with defaults filled in and declared decimals as floats; the
first field that does not fit raises LevelError with the path of the field, which the caller
turns into "file:line: message". Unknown keys are refused, so a misspelt field never passes
as a field that was left at its default.

To add a field: add it to the record it belongs to (with a default if older files lack it) and
read it in make_levels.py.
"""
import re

import look
import look_theme

REQUIRED = object()


class LevelError(ValueError):
    """A level file that does not fit the declaration; `path` leads to the field at fault."""

    def __init__(self, message, path):
        super().__init__(message)
        self.path = tuple(path)


def dotted(path):
    """The path as a designer writes it in a sweep file: unlocks.UnlockTruck2.price"""
    return ".".join(str(p) for p in path) or "the top level"


class Int:
    def __init__(self, low=None, high=None):
        self.low, self.high = low, high

    def check(self, value, path):
        if isinstance(value, bool) or not isinstance(value, int):
            raise LevelError(f"{dotted(path)} must be a whole number, not {describe(value)}", path)
        if (self.low is not None and value < self.low) or (self.high is not None and value > self.high):
            raise LevelError(f"{dotted(path)} is {value}; it must be {self.range_text()}", path)
        return value

    def range_text(self):
        if self.high is None:
            return f"at least {self.low}"
        return f"from {self.low} to {self.high}"


class Float(Int):
    """A decimal; a whole number written without a point reads as the same decimal."""

    def check(self, value, path):
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise LevelError(f"{dotted(path)} must be a number, not {describe(value)}", path)
        if (self.low is not None and value < self.low) or (self.high is not None and value > self.high):
            raise LevelError(f"{dotted(path)} is {value}; it must be {self.range_text()}", path)
        return float(value)


class Bool:
    def check(self, value, path):
        if not isinstance(value, bool):
            raise LevelError(f"{dotted(path)} must be true or false, not {describe(value)}", path)
        return value


class Text:
    """A string that matches `pattern` whole; `what` says what it must be."""

    def __init__(self, pattern, what):
        self.pattern, self.what = re.compile(pattern + r"\Z"), what

    def check(self, value, path):
        if not isinstance(value, str) or not self.pattern.match(value):
            raise LevelError(f"{dotted(path)} must be {self.what}, not {describe(value)}", path)
        return value


def Name():
    """A scene object name: letters, digits and underscores, starting with a letter."""
    return Text(r"[A-Za-z][A-Za-z0-9_]*", "a name of letters and digits")


def Colour():
    return Text(r"#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?", 'a colour like "#RRGGBB"')


class Choice:
    def __init__(self, *values):
        self.values = values

    def check(self, value, path):
        if value not in self.values:
            raise LevelError(f"{dotted(path)} is {describe(value)}; it must be one of {', '.join(self.values)}", path)
        return value


class PaletteEntry:
    """The name of a colour of the shared palette (look.PALETTE)."""

    def check(self, value, path):
        if value not in look.PALETTE:
            raise LevelError(f"{dotted(path)} is not a colour of the palette in tools/scenes/look.py", path)
        return value


class Vector:
    """`size` numbers, kept as written (the scene shows 6 where the file says 6)."""

    def __init__(self, size, low=None):
        self.size, self.low = size, low

    def check(self, value, path):
        if (not isinstance(value, list) or len(value) != self.size
                or any(isinstance(v, bool) or not isinstance(v, (int, float)) for v in value)):
            raise LevelError(f"{dotted(path)} must be a list of {self.size} numbers, not {describe(value)}", path)
        if self.low is not None and any(v < self.low for v in value):
            raise LevelError(f"{dotted(path)} must have every number at least {self.low}", path)
        return value


class Span(Vector):
    """Two numbers, the first smaller: a stretch of floor along one axis."""

    def __init__(self):
        super().__init__(2)

    def check(self, value, path):
        super().check(value, path)
        if value[0] >= value[1]:
            raise LevelError(f"{dotted(path)} must go from the smaller number to the larger", path)
        return value


class List:
    def __init__(self, item, min_length=1):
        self.item, self.min_length = item, min_length

    def check(self, value, path):
        if not isinstance(value, list):
            raise LevelError(f"{dotted(path)} must be a list, not {describe(value)}", path)
        if len(value) < self.min_length:
            raise LevelError(f"{dotted(path)} must have at least {self.min_length} entries", path)
        return [self.item.check(v, path + (i,)) for i, v in enumerate(value)]


class Map:
    """An object whose keys are names chosen by the designer (machines, unlocks, row tables)."""

    def __init__(self, item, key=Name(), min_length=0):
        self.item, self.key, self.min_length = item, key, min_length

    def check(self, value, path):
        if not isinstance(value, dict):
            raise LevelError(f"{dotted(path)} must be an object, not {describe(value)}", path)
        if len(value) < self.min_length:
            raise LevelError(f"{dotted(path)} must have at least {self.min_length} entries", path)
        return {self.key.check(k, path + (k,)): self.item.check(v, path + (k,)) for k, v in value.items()}


class Record:
    """An object with a fixed set of fields: `fields` maps each name to (type, default)."""

    def __init__(self, **fields):
        self.fields = {k: (v if isinstance(v, tuple) else (v, REQUIRED)) for k, v in fields.items()}

    def check(self, value, path):
        if not isinstance(value, dict):
            raise LevelError(f"{dotted(path)} must be an object, not {describe(value)}", path)
        for key in value:
            if key not in self.fields:
                known = ", ".join(self.fields)
                raise LevelError(f"{dotted(path + (key,))} is not a field here (fields: {known})", path + (key,))
        result = {}
        for key, (kind, default) in self.fields.items():
            if key in value:
                result[key] = kind.check(value[key], path + (key,))
            elif default is REQUIRED:
                raise LevelError(f"{dotted(path)} lacks the field '{key}'", path)
            else:
                result[key] = default() if callable(default) else default
        return result


def describe(value):
    if isinstance(value, str):
        return f'"{value}"'
    if isinstance(value, bool):
        return "true" if value else "false"
    if value is None:
        return "null"
    if isinstance(value, (dict, list)):
        return "an object" if isinstance(value, dict) else "a list"
    return str(value)


PRICE = Int(0)
CAPACITY_ROW = Record(maxCollectCount=Int(1), goldForUpdate=PRICE)
SPEED_ROW = Record(moveSpeed=Float(0.1), goldForUpdate=PRICE)
PRODUCER_ROW = Record(level=Int(0), produceInterval=Float(0.01), goldForUpdate=PRICE,
                      maxInputAreaCount=Int(1), maxOutputAreaCount=Int(1))

MACHINE = Record(
    type=Choice("Parts", "Package", "Truck"),
    position=Vector(3),
    rows=Name(),                            # a table of `rows`
    hidden=(Bool(), False),                 # switched on by an unlock
    upgradeAt=Vector(3),                    # the upgrade area, from the machine
    columns=(Int(0, 8), 0),                 # parts machines: output stacked in columns
    bundles=(Int(1, 50), 5),                # trucks: money bundles thrown per box
)

# A picture at the floor's edge: no collider, so it goes where nobody walks.
PROP = Record(kind=Choice(*look_theme.PROPS), position=Vector(3), turn=(Float(-360, 360), 0.0))

# How the level looks: colours of the shared palette (tools/scenes/look.py) that this level draws
# differently, the floor's pattern, the shape of its goods and machines, the far wall and the props.
THEME = Record(
    palette=(Map(Colour(), key=PaletteEntry()), dict),
    floor=(Choice(*look_theme.FLOOR_PATTERNS), "checker"),
    goods=(Choice(*look_theme.GOODS), "bolts"),
    machineStyle=(Choice(*look_theme.MACHINE_STYLES), "press"),
    wallHeight=(Float(0.3, 6), 1.1),
    windows=(Int(0, 24), 0),
    props=(List(PROP, min_length=0), list),
)

UNLOCK = Record(position=Vector(3), price=PRICE, unlocks=Name(), size=Vector(3, low=0.1))

LEVEL = Record(
    name=Name(),
    gold=Record(cashValue=Int(1), startGold=(Int(0), 0)),
    floor=Record(x=Span(), z=Span()),
    # Colours of the shared palette (tools/scenes/look.py) that this level draws differently.
    theme=(THEME, lambda: THEME.check({}, ("theme",))),
    camera=Record(pitch=Float(10, 89), fieldOfView=Float(10, 120), maxDistance=Float(1),
                  playerScreenY=Float(-1, 1), followLag=Float(0)),
    player=Record(position=Vector(3), capacity=List(CAPACITY_ROW), speed=List(SPEED_ROW)),
    stations=Record(Director=Record(position=Vector(3)), HR=Record(position=Vector(3))),
    workers=Record(
        spawn=Vector(3), startCount=(Int(0), 0), hirePrices=List(PRICE),
        capacity=List(CAPACITY_ROW), speed=List(SPEED_ROW),
        template=Record(acceleration=Float(0.1), angularSpeed=Float(1), stoppingDistance=Float(0),
                        radius=Float(0.05), height=Float(0.1), putDownCountPerTime=Int(1),
                        collectErrorTime=Float(0)),
        navigation=Record(avoidancePredictionTime=Float(0), pathfindingIterationsPerFrame=Int(1))),
    rows=Map(List(PRODUCER_ROW), min_length=1),
    machines=Map(MACHINE, min_length=1),
    unlocks=(Map(UNLOCK), dict),
    # The first steps guide (an arrow on the floor and a marker over the next place to go) until
    # the level's first unlock is done.
    guide=(Bool(), False),
)


def _check_rows(level):
    for table, rows in level["rows"].items():
        for i, row in enumerate(rows):
            if row["level"] != i:
                raise LevelError(f"rows.{table}.{i}.level is {row['level']}; rows count levels from 0 in order",
                                 ("rows", table, i, "level"))


def _check_links(level):
    """Names that point elsewhere in the file: row tables, unlocked machines."""
    machines = level["machines"]
    for name, machine in machines.items():
        if machine["rows"] not in level["rows"]:
            raise LevelError(f"machines.{name}.rows names '{machine['rows']}', which is not a table of rows "
                             f"({', '.join(level['rows'])})", ("machines", name, "rows"))
    unlocked = {}
    for name, unlock in level["unlocks"].items():
        target = unlock["unlocks"]
        path = ("unlocks", name, "unlocks")
        if target not in machines:
            raise LevelError(f"unlocks.{name}.unlocks names '{target}', which is not a machine", path)
        if not machines[target]["hidden"]:
            raise LevelError(f"unlocks.{name}.unlocks names '{target}', which is not hidden", path)
        if target in unlocked:
            raise LevelError(f"unlocks.{name} unlocks '{target}' as {unlocked[target]} does", path)
        unlocked[target] = name
    for name, machine in machines.items():
        if machine["hidden"] and name not in unlocked:
            raise LevelError(f"machines.{name} is hidden but no unlock switches it on", ("machines", name, "hidden"))


def check(data):
    """The level with defaults filled in, or LevelError naming the first field at fault."""
    level = LEVEL.check(data, ())
    _check_rows(level)
    _check_links(level)
    return level
