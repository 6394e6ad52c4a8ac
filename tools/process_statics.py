#!/usr/bin/env python3
"""Checks that every piece of process-wide mutable state is named where it is explained.

    tools/process_statics.py [ROOT]

Finds, in every source of engine/ and game/ under ROOT (default: this checkout), the state that
lives as long as the process rather than a run: variables at namespace scope, static data
members of classes and function-local statics, unless they are constexpr or const (a pointer
counts as const only when the pointer itself is). Each must be listed in
engine/base/launch_settings.h, on a comment line of its own block:

    //  - engine/core/runtime.cpp `made`: why it stays

Prints one line per such state the list does not name, and one per entry of the list that
names no state any more, then exits 1; prints nothing and exits 0 when the two agree. The build
runs it before compiling the engine and the game, beside tools/folder_rules.py (whose walk of
the sources it shares).
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # the import below leaves nothing in the source tree
from folder_rules import sources  # noqa: E402 (the same walk of engine/ and game/)

LIST_FILE = "engine/base/launch_settings.h"
LIST_ENTRY = re.compile(r"^//\s+-\s+((?:engine|game)/\S+\.(?:h|cpp))\s+((?:`[A-Za-z_]\w*`(?:,\s*)?)+):")

# Statements at namespace or class scope that declare no variable.
NOT_VARIABLES = re.compile(
    r"^(using|typedef|template|namespace|class|struct|union|enum|friend|extern|static_assert|"
    r"public|private|protected|return|case|default|goto|break|continue|operator)\b"
)
TYPE_HEADS = re.compile(r"^(class|struct|union|enum)\b")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
RAW_STRING = re.compile(r'R"([^(\s]*)\(')


def strip_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    out (newlines kept, so positions still give line numbers)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:end]))
            i = end
            continue
        raw = RAW_STRING.match(text, i)
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "".join(ch if ch == "\n" else " " for ch in text[i + 2 : end]))
            i = end
            continue
        if c in "\"'":
            word = re.search(r"[\w.]*$", text[max(0, i - 40) : i]).group(0)
            if c == "'" and word[:1].isdigit():
                out.append(" ")  # a digit separator (1'000)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def without_templates(text):
    """`text` with template argument lists removed (innermost first)."""
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>;{}()]*>", " ", text)
        text = re.sub(r"<[^<>;{}]*>", " ", text)
    return text


def top_level(text, opener, closer):
    """`text` with everything inside opener..closer pairs removed."""
    depth, out = 0, []
    for c in text:
        if c == opener:
            depth += 1
        elif c == closer:
            depth = max(0, depth - 1)
        elif depth == 0:
            out.append(c)
    return "".join(out)


def declared_variable(statement, scope):
    """The name of the variable a statement at namespace or class scope ("namespace",
    "class") or inside a block ("block") declares with process lifetime and mutable state,
    or None."""
    s = " ".join(statement.split())
    if not s:
        return None
    s = re.sub(r"\[\[[^\]]*\]\]", " ", s).strip()  # attributes
    if scope == "block":
        if not re.match(r"^(static|thread_local)\b", s):
            return None
    elif scope == "class":
        if not re.match(r"^(static|thread_local|inline static)\b", s):
            return None
    elif NOT_VARIABLES.match(s):
        return None
    words = s.split()
    if any(w in ("constexpr", "constinit", "typedef", "using", "friend") for w in words):
        return None
    flat = without_templates(s)
    head = top_level(flat.split("=", 1)[0], "{", "}")
    if scope != "block" and "(" in top_level(head, "[", "]"):
        return None  # a function (or a variable made by parentheses, left to the reviewer)
    head = top_level(head, "(", ")")
    name_end = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\]\s*)*$", head.strip())
    if not name_end:
        return None
    name = name_end.group(1)
    if name == "operator":
        return None
    type_part = head.strip()[: name_end.start()]
    words = IDENTIFIER.findall(type_part)
    if not words or TYPE_HEADS.match(type_part.strip().replace("static ", "", 1)):
        return None
    if "const" in words:
        last_star = max(type_part.rfind("*"), type_part.rfind("&"))
        if last_star < 0 or "const" in IDENTIFIER.findall(type_part[last_star:]):
            return None
    if "&" in type_part and scope != "block":
        return None  # a reference names state declared elsewhere
    return name


def opened_scope(prefix, scope):
    """What a `{` opens after the statement text `prefix`, inside a scope of kind `scope`."""
    flat = without_templates(" ".join(prefix.split()))
    if scope in ("initializer", "enum"):
        return "initializer"
    if re.search(r"\bnamespace\b", flat) or re.match(r'^extern\s+"', flat):
        return "namespace"
    if re.match(r"^(template\s+)?(class|struct|union)\b", flat) and "(" not in flat:
        return "class"
    if re.search(r"\benum\b", flat):
        return "enum"
    # A variable's braced or `=` initializer (a lambda's body included) rather than a body.
    outside = top_level(flat, "(", ")")
    variable = "=" in outside or "(" not in flat
    if scope == "block":
        variable = variable and re.match(r"^(static|thread_local)\b", flat)
    return "initializer" if variable and flat else "block"


def scan(text):
    """(line, name) of every process-wide mutable variable of one source."""
    code = strip_code(text)
    found = []
    scopes = ["namespace"]
    statement, first = [], None  # the current statement's text and where it starts
    for i, c in enumerate(code):
        scope = scopes[-1]
        if c == "{":
            kind = opened_scope("".join(statement), scope)
            scopes.append(kind)
            if kind != "initializer":
                statement, first = [], None
        elif c == "}":
            closed = scopes.pop() if len(scopes) > 1 else "namespace"
            if closed == "initializer" and scopes[-1] not in ("initializer", "enum"):
                statement.append("{}")
            elif closed != "initializer":
                statement, first = [], None  # a body ends its definition
        elif scope in ("initializer", "enum"):
            continue
        elif c == ";":
            name = declared_variable("".join(statement), scope)
            if name:
                found.append((code.count("\n", 0, first) + 1, name))
            statement, first = [], None
        else:
            if first is None and not c.isspace():
                first = i
            statement.append(c)
    return found


def listed(root):
    """{(path, name): line} of every entry of the list."""
    names = {}
    path = os.path.join(root, LIST_FILE)
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = LIST_ENTRY.match(line.strip())
            if not match:
                continue
            for name in re.findall(r"`([A-Za-z_]\w*)`", match.group(2)):
                names[(match.group(1), name)] = number
    return names


def problems(root):
    names, out, seen = listed(root), [], set()
    everything = [entry for folder in ("engine", "game") for entry in sources(root, folder)]
    for full, path in sorted(everything, key=lambda pair: pair[1]):
        with open(full, encoding="utf-8", errors="replace") as text:
            for line, name in scan(text.read()):
                seen.add((path, name))
                if (path, name) not in names:
                    out.append(f"{path}:{line}: `{name}` lives as long as the process but "
                               f"{LIST_FILE} does not name it (move it into the runtime, or "
                               f"list it there with why it stays)")
    for (path, name), number in sorted(names.items(), key=lambda item: item[1]):
        if (path, name) not in seen:
            out.append(f"{LIST_FILE}:{number}: lists {path} `{name}`, which holds no such state")
    return out


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = problems(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
