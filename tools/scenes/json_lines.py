"""JSON reading that remembers the line of every value, so a check can point a designer at
the line to fix.

    data, lines = parse(text, "assets/levels/Level1.json")
    lines[("unlocks", "UnlockTruck2", "price")]  # -> 87

Keys of the `lines` map are paths: tuples of object keys and list indices from the root (the
root itself is `()`). Objects come back as dicts in file order. A duplicate key is refused: in
a hand-edited file the second copy is nearly always a paste that would silently win.
"""
import json
import json.decoder
import re

_WHITESPACE = re.compile(r"[ \t\n\r]*")
_NUMBER = re.compile(r"-?(?:0|[1-9]\d*)(\.\d+)?([eE][-+]?\d+)?")
_LITERALS = (("true", True), ("false", False), ("null", None))


class JsonError(ValueError):
    """A file that is not JSON: `line` is where reading stopped."""

    def __init__(self, message, line):
        super().__init__(message)
        self.line = line


class _Reader:
    def __init__(self, text):
        self.text = text
        self.at = 0
        self.lines = {}

    def line(self, at=None):
        return self.text.count("\n", 0, self.at if at is None else at) + 1

    def fail(self, message):
        raise JsonError(message, self.line())

    def skip_space(self):
        self.at = _WHITESPACE.match(self.text, self.at).end()

    def expect(self, char):
        self.skip_space()
        if not self.text.startswith(char, self.at):
            found = self.text[self.at:self.at + 1] or "the end of the file"
            self.fail(f"expected '{char}', found '{found}'")
        self.at += 1

    def value(self, path):
        self.skip_space()
        self.lines[path] = self.line()
        char = self.text[self.at:self.at + 1]
        if char == "{":
            return self.obj(path)
        if char == "[":
            return self.array(path)
        if char == '"':
            return self.string()
        for word, result in _LITERALS:
            if self.text.startswith(word, self.at):
                self.at += len(word)
                return result
        number = _NUMBER.match(self.text, self.at)
        if number and number.end() > self.at:
            self.at = number.end()
            whole = number.group(1) is None and number.group(2) is None
            return int(number.group(0)) if whole else float(number.group(0))
        self.fail(f"expected a value, found '{char or 'the end of the file'}'")

    def string(self):
        try:
            result, self.at = json.decoder.scanstring(self.text, self.at + 1)
        except json.JSONDecodeError as error:
            raise JsonError(error.msg, self.line(error.pos)) from None
        return result

    def obj(self, path):
        self.at += 1
        result = {}
        self.skip_space()
        if self.text.startswith("}", self.at):
            self.at += 1
            return result
        while True:
            self.skip_space()
            if not self.text.startswith('"', self.at):
                self.fail("expected a key in double quotes")
            key_line = self.line()
            key = self.string()
            if key in result:
                raise JsonError(f"'{key}' appears twice", key_line)
            self.expect(":")
            result[key] = self.value(path + (key,))
            self.skip_space()
            if self.text.startswith(",", self.at):
                self.at += 1
                continue
            self.expect("}")
            return result

    def array(self, path):
        self.at += 1
        result = []
        self.skip_space()
        if self.text.startswith("]", self.at):
            self.at += 1
            return result
        while True:
            result.append(self.value(path + (len(result),)))
            self.skip_space()
            if self.text.startswith(",", self.at):
                self.at += 1
                continue
            self.expect("]")
            return result


def parse(text):
    """Reads one JSON document; returns (value, lines by path). Raises JsonError."""
    reader = _Reader(text)
    result = reader.value(())
    reader.skip_space()
    if reader.at != len(text):
        reader.fail("text after the end of the document")
    return result, reader.lines
