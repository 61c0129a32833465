"""The keys the game's code looks up in its content, read from the C++ sources.

A look-up is a call of an accessor with a key argument. The accessors are the library's
(GameResources, MessageSource, GameRoomMessageSource) and the game's two node builders
(RoundTheme, PopupResources), each reading one kind of content (SOURCES). A function of
the code that passes one of its own parameters on as the key of an accessor is an accessor
too, with the same content; these wrappers are found in the sources, repeatedly, until no
new one turns up.

A key argument yields
- a string literal, or each literal of a choice ("a" ? "b" : "c"), or a named constant
  defined with a literal ("kName = \"...\"");
- a pattern when the name is made at run time from a literal: printf formatting of it
  ("minigameItem%dPos") or a literal followed by a number (`"room" + std::to_string(n)`);
- a field of a table: `row.key` or `texts(id).title` reads field `key` / `title` of a
  struct of the file; every brace list of the file with the struct's number of fields
  gives the literal at that field's place;
- nothing the checker can follow (a parameter, a value read from data): the look-up is
  counted as computed.
"""

import os
import re
from collections import namedtuple

# The content an accessor reads its key from:
#   layout        data/layout.plist
#   theme         every room's theme (rmNNN/data/theme.plist)
#   descriptor    the room's theme first, then the layout: the layout or every room's theme
#   messages      the game's message table ("messageSourcePath" of the configuration)
#   roomMessages  every room's message table (rmNNN/data/message.plist)
#   anyMessages   the room's table first, then the game's: the game's or every room's
SOURCES = ("layout", "theme", "descriptor", "messages", "roomMessages", "anyMessages")

# Class::method accessors, called by qualified name (key at argument 0).
_DESCRIPTOR_BUILDERS = ("button", "sprite", "images", "position", "spriteWithInt", "animatedSprite", "label",
                        "buttonAt", "spriteAt", "labelAt", "animationSprite", "animateOnce", "format",
                        "formatFloat", "formatInt", "imageWithInt", "playSound", "soundFile")
QUALIFIED = {("RoundTheme", m): "descriptor" for m in _DESCRIPTOR_BUILDERS}
QUALIFIED.update({("RoundTheme", "message"): "anyMessages", ("RoundTheme", "messageWith"): "anyMessages"})
QUALIFIED.update({("PopupResources", m): "layout" for m in ("sprite", "button", "label")})
QUALIFIED[("PopupResources", "message")] = "messages"

# Methods of the library's tables, called on an instance (key at argument 0).
RESOURCE_METHODS = ("getInt", "getResource", "getImageResource", "getAnimateImageResource", "getLabelResource",
                    "getSoundEffectResource", "getLineImageResource", "getHeaderInGameBackground")
MESSAGE_METHODS = ("getMessage", "getMessageReplaced", "getMessageReplacedWith", "messageForKey", "hasMessage")
# The files that implement the accessors themselves: their calls pass keys through.
ACCESSOR_FILES = ("Classes/layers/RoundTheme.cpp", "Classes/popups/PopupResources.cpp",
                  "libs/GameUtils/include/GameResources.cpp", "libs/GameUtils/include/GameResources.h",
                  "libs/GameUtils/include/MessageSource.cpp", "libs/GameUtils/include/GameRoomMessageSource.cpp",
                  "libs/GameUtils/include/MessageTable.cpp")
# Inside GameResources itself, the reader of the chosen file (layout or theme).
READER_METHODS = ("getDictionary", "getArray", "getInteger", "getFloat", "getString", "getObject", "getBool")

# pattern: a regular expression, or None; optional: the code tests whether the look-up found
# something (`if (RoundTheme::animateOnce(key))`) and does without it.
Ask = namedtuple("Ask", "key pattern source where optional", defaults=(False,))
# A look-up by a name the checker cannot follow; `fields` are the data fields its argument
# reads the name from (a literal in it, or its last member), which the configuration may fill.
Site = namedtuple("Site", "source where fields")

_KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "static_cast", "defined"}
_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
_IDENT = re.compile(r"[A-Za-z_]\w*")
_DECLARED = re.compile(r"(?:const\s+)?[\w:]+(?:<[^()]*>)?(?:\s*[&*]+\s*|\s+)(?:const\s+)?\w+(?:\s*=.*)?", re.S)
_CONVERSION = re.compile(r"%(0?)(\d*)([di])")


def strip_comments(text):
    """The source with comments blanked (strings and line numbers kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif text.startswith('R"', i):
            j = text.find('"', i + 2)
            delim = ")" + text[i + 2:text.find("(", i)] + '"'
            k = text.find(delim, j)
            k = n if k < 0 else k + len(delim)
            out.append(text[i:k])
            i = k
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _skip_string(text, i):
    q = text[i]
    j = i + 1
    while j < len(text) and text[j] != q:
        j += 2 if text[j] == "\\" else 1
    return j + 1


def matching(text, i, open_ch, close_ch):
    """The index after the bracket closing the one at i."""
    depth = 0
    j = i
    while j < len(text):
        c = text[j]
        if c in "\"'":
            j = _skip_string(text, j)
            continue
        if c == open_ch:
            depth += 1
        elif c == close_ch:
            depth -= 1
            if depth == 0:
                return j + 1
        j += 1
    return len(text)


def split_top(text):
    """The comma-separated parts of an argument or initializer list, nesting respected."""
    parts, depth, start, j = [], 0, 0, 0
    while j < len(text):
        c = text[j]
        if c in "\"'":
            j = _skip_string(text, j)
            continue
        if c in "([{<" and not (c == "<" and not _template_open(text, j)):
            depth += 1
        elif c in ")]}" or (c == ">" and depth > 0 and _template_close(text, j)):
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:j].strip())
            start = j + 1
        j += 1
    tail = text[start:].strip()
    if tail or parts:
        parts.append(tail)
    return parts


def _template_open(text, j):
    # `std::vector<int>`-like: an identifier right before, no space, no operator after.
    return j > 0 and (text[j - 1].isalnum() or text[j - 1] == "_") and text[j + 1:j + 2] not in ("=", "<")


def _template_close(text, j):
    return text[j - 1:j] != "-" and text[j + 1:j + 2] != "="


def ternary(text):
    """The two branches of `cond ? a : b` at the top level, or None."""
    depth, j, q = 0, 0, -1
    while j < len(text):
        c = text[j]
        if c in "\"'":
            j = _skip_string(text, j)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "?" and q < 0:
            q = j
            nested = 0
        elif depth == 0 and q >= 0 and c == "?":
            nested += 1
        elif depth == 0 and q >= 0 and c == ":" and text[j + 1:j + 2] != ":" and text[j - 1:j] != ":":
            if nested == 0:
                return [text[q + 1:j].strip(), text[j + 1:].strip()]
            nested -= 1
        j += 1
    return None


def line_of(text, i):
    return text.count("\n", 0, i) + 1


def unescape(s):
    return s.encode("latin-1", "backslashreplace").decode("unicode_escape") if "\\" in s else s


def printf_pattern(literal):
    """A regular expression for the names a printf format with integer conversions makes."""
    out, last = [], 0
    for m in _CONVERSION.finditer(literal):
        out.append(re.escape(literal[last:m.start()]))
        out.append(r"\d{%s}" % m.group(2) if m.group(1) else r"\d+")
        last = m.end()
    out.append(re.escape(literal[last:]))
    return "".join(out)


class Source:
    """One source file, comments blanked, with its constants, structs and functions."""

    def __init__(self, rel, text):
        self.rel = rel
        self.text = strip_comments(text)
        self.includes = set(re.findall(r'#include\s+"([^"]+)"', self.text))
        self.constants = {m.group(1): unescape(m.group(2)) for m in re.finditer(
            r"\b(k[A-Z]\w*)\s*(?:\[\s*\])?\s*=\s*\"((?:[^\"\\\n]|\\.)*)\"\s*;", self.text)}
        self._functions = None
        self._lists = None

    def functions(self):
        """(name, class or None, parameter names, body start, body end) of each function defined."""
        if self._functions is None:
            self._functions = []
            for m in re.finditer(r"\b(?:(\w+)::)?(~?\w+)\s*\(", self.text):
                name = m.group(2)
                if name in _KEYWORDS:
                    continue
                close = matching(self.text, m.end() - 1, "(", ")")
                after = re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[\w:<>*&\s]+?)?\{",
                                 self.text[close:])
                if not after:
                    continue
                body = close + after.end() - 1
                params = []
                for p in split_top(self.text[m.end():close - 1]):
                    p = p.split("=")[0].strip()
                    ids = _IDENT.findall(p)
                    if len(ids) >= 2:
                        params.append(ids[-1])
                    elif ids:
                        params = None  # a call, not a definition
                        break
                if params is None:
                    continue
                self._functions.append((name, m.group(1), params, body, matching(self.text, body, "{", "}")))
            # Lambdas kept in a variable are called by that name.
            for m in re.finditer(r"\bauto\s+(\w+)\s*=\s*\[[^\]]*\]\s*\(", self.text):
                close = matching(self.text, m.end() - 1, "(", ")")
                after = re.match(r"[^{;]*\{", self.text[close:])
                if not after:
                    continue
                body = close + after.end() - 1
                params = [(_IDENT.findall(p.split("=")[0]) or [""])[-1]
                          for p in split_top(self.text[m.end():close - 1])]
                self._functions.append((m.group(1), None, params, body, matching(self.text, body, "{", "}")))
        return self._functions

    def enclosing(self, at):
        """The innermost function whose body holds position `at`."""
        best = None
        for f in self.functions():
            if f[3] < at < f[4] and (best is None or f[3] > best[3]):
                best = f
        return best

    def brace_lists(self):
        """The elements of every brace list of the file."""
        if self._lists is None:
            self._lists = []
            j = 0
            while True:
                j = self.text.find("{", j)
                if j < 0:
                    break
                end = matching(self.text, j, "{", "}")
                self._lists.append((j, split_top(self.text[j + 1:end - 1])))
                j += 1
        return self._lists

    def struct_fields(self, field):
        """(index, count) of `field` in each struct of the file declaring it as text."""
        found = []
        for m in re.finditer(r"\bstruct\s+\w+\s*\{", self.text):
            end = matching(self.text, m.end() - 1, "{", "}")
            members = [s.strip() for s in self.text[m.end():end - 1].split(";") if s.strip()]
            members = [s for s in members if "(" not in s]
            names = [(_IDENT.findall(s.split("=")[0].split("{")[0]) or [""])[-1] for s in members]
            if field in names:
                declared = members[names.index(field)]
                if re.search(r"\b(?:char|string|string_view)\b", declared):
                    found.append((names.index(field), len(names)))
        return found


class Accessor:
    def __init__(self, source, index=0, cls=None, name=None, home=None):
        self.source, self.index, self.cls, self.name, self.home = source, index, cls, name, home


class CodeKeys:
    """The look-ups of the C++ sources under `root`'s Classes/ and libs/."""

    def __init__(self, root, folders=("Classes", "libs")):
        self.files = []
        for folder in folders:
            for base, dirs, names in os.walk(os.path.join(root, folder)):
                dirs.sort()
                for name in sorted(names):
                    if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                        path = os.path.join(base, name)
                        with open(path, encoding="utf-8", errors="replace") as f:
                            self.files.append(Source(os.path.relpath(path, root), f.read()))
        self.constants, self.lists = {}, {}
        for src in self.files:
            for k, v in src.constants.items():
                self.constants.setdefault(k, set()).add(v)
            for m in re.finditer(r"\b(k[A-Z]\w*)\s*\[\s*\w*\s*\]\s*=\s*(\{[^}]*\})", src.text):
                self.lists[m.group(1)] = m.group(2)
        by_rel = {f.rel: f for f in self.files}
        for src in self.files:  # what a file sees: its includes and theirs
            seen, todo = set(), list(src.includes)
            while todo:
                inc = todo.pop()
                if inc in seen:
                    continue
                seen.add(inc)
                if inc in by_rel:
                    todo.extend(by_rel[inc].includes)
            src.includes = seen
        self.asks, self.computed, self.wrappers = [], [], []
        self.literals = set()
        for src in self.files:
            self.literals.update(unescape(m.group(1)) for m in _LITERAL.finditer(src.text))
        self._find()

    # -- the calls -------------------------------------------------------------------------

    def _calls(self, src):
        """(position, accessor, arguments) of every accessor call in the file."""
        t = src.text
        for m in re.finditer(r"\b(\w+)\s*::\s*(\w+)\s*\(", t):
            source = QUALIFIED.get((m.group(1), m.group(2)))
            acc = Accessor(source) if source else None
            if acc is None:
                acc = self._wrapper(m.group(1), m.group(2), src, qualified=True)
            if acc:
                yield m.start(), acc, self._args(t, m.end() - 1)
        for m in re.finditer(r"(->|\.)\s*(\w+)\s*\(", t):
            method = m.group(2)
            if src.rel in ACCESSOR_FILES:
                pass
            elif method in RESOURCE_METHODS or method in MESSAGE_METHODS:
                source = self._receiver_source(src, m.start(), method)
                if source:
                    yield m.start(), Accessor(source), self._args(t, m.end() - 1)
            if method in READER_METHODS and src.rel == "libs/GameUtils/include/GameResources.cpp" and \
                    t[max(0, m.start() - 21):m.start()].endswith("getResourceReader()"):
                yield m.start(), Accessor("descriptor"), self._args(t, m.end() - 1)
        for m in re.finditer(r"(?<![\w:.>])(\w+)\s*\(", t):
            acc = self._wrapper(None, m.group(1), src, qualified=False)
            if acc:
                yield m.start(), acc, self._args(t, m.end() - 1)

    @staticmethod
    def _args(text, open_at):
        args = split_top(text[open_at + 1:matching(text, open_at, "(", ")") - 1])
        # A declaration or definition names parameters, not keys.
        if args and _DECLARED.fullmatch(args[0]):
            return []
        return args

    def _receiver_source(self, src, at, method):
        """The content a table method reads, from the expression it is called on."""
        t = src.text
        start = t.rfind("\n", 0, at)
        line = t[start:at]
        receiver = re.search(r"([\w:]+(?:\([^()]*\))?)\s*$", line)
        expr = receiver.group(1) if receiver else ""
        if re.fullmatch(r"\w+", expr):  # a variable: its initialiser in the function
            fn = src.enclosing(at)
            lo = fn[3] if fn else 0
            init = re.findall(r"\b%s\s*=\s*([^;]+);" % re.escape(expr), t[lo:at])
            expr = init[-1] if init else ""
        elif re.fullmatch(r"\w+\(\)", expr):  # a helper of the file returning the table
            body = re.search(r"\b%s\s*\(\s*\)\s*\{([^}]*)\}" % re.escape(expr[:-2]), t)
            expr = body.group(1) if body else ""
        if method in RESOURCE_METHODS:
            m = re.search(r"GameResources::getInstance\(([^()]*)\)", expr)
            if not m:
                return None  # a coin shop or promotion section: their own packages
            arg = m.group(1).strip()
            return "layout" if arg in ("", "true") else "theme"
        if "GameRoomMessageSource" in expr:
            return "roomMessages"
        if "MessageSource" in expr:
            return "messages"
        return None

    def _wrapper(self, cls, name, src, qualified):
        for w in self.wrappers:
            if w.name != name:
                continue
            if qualified and w.cls == cls:
                return w
            if not qualified and (src.rel in w.home or any(inc in w.home for inc in src.includes)):
                return w
        return None

    # -- the keys --------------------------------------------------------------------------

    def _find(self):
        """Runs over the sources until no new wrapper turns up, then keeps the look-ups."""
        while True:
            before = len(self.wrappers)
            self.asks, self.computed = [], []
            for src in self.files:
                for at, acc, args in self._calls(src):
                    if acc.index < len(args):
                        self._argument(src, at, acc, args[acc.index])
            if len(self.wrappers) == before:
                return

    def _argument(self, src, at, acc, arg):
        where = "%s:%d" % (src.rel, line_of(src.text, at))
        found = self._keys(src, arg, at)
        if found is not None:
            probe = bool(re.search(r"\bif\s*\(\s*!?\s*$", src.text[max(0, at - 40):at]))
            for key, pattern in found:
                self.asks.append(Ask(key, pattern, acc.source, where, probe))
            return
        if src.rel in ACCESSOR_FILES or self._learn(src, at, acc, arg):
            return
        self.computed.append(Site(acc.source, where, self._fields(src, at, arg)))

    def _fields(self, src, at, arg, depth=0):
        fields = set(unescape(m.group(1)) for m in _LITERAL.finditer(arg))
        m = re.search(r"(?:\.|->)(\w+)\s*$", arg)
        if m:
            fields.add(m.group(1))
        if not fields and depth < 3:  # the values it is made of, in the function
            fn = src.enclosing(at)
            body = src.text[fn[3] if fn else 0:at]
            for name in set(_IDENT.findall(arg)):
                init = re.findall(r"\b%s\s*=\s*([^;]+);" % re.escape(name), body)
                if init:
                    fields.update(self._fields(src, at, init[-1], depth + 1))
        return sorted(fields)

    def _learn(self, src, at, acc, arg):
        """Records the enclosing function as a wrapper when `arg` is one of its parameters."""
        fn = src.enclosing(at)
        if not fn or not re.fullmatch(r"\w+", arg) or arg not in fn[2]:
            return False
        name, cls, params = fn[0], fn[1], fn[2]
        if not cls:  # a member defined in its class, or a function of the file
            owner = re.findall(r"\b(?:class|struct)\s+(\w+)[^;{]*\{", src.text[:fn[3]])
            cls = owner[-1] if owner and src.rel.endswith(".h") else None
        home = {src.rel}
        stem = os.path.splitext(src.rel)[0]
        home.update(f.rel for f in self.files if os.path.splitext(f.rel)[0] == stem)
        if not any(w.name == name and w.cls == cls for w in self.wrappers):
            self.wrappers.append(Accessor(acc.source, params.index(arg), cls, name, home))
        return True

    def _keys(self, src, arg, at, depth=0):
        """The (key, pattern) pairs an argument names, or None when it is computed."""
        arg = arg.strip()
        while arg.startswith("(") and matching(arg, 0, "(", ")") == len(arg):
            arg = arg[1:-1].strip()
        if depth > 6:
            return None
        m = re.fullmatch(r'(?:std::string\s*\(\s*)?"((?:[^"\\]|\\.)*)"\s*\)?', arg)
        if m:
            return [(unescape(m.group(1)), None)]
        branches = ternary(arg)
        if branches:
            out = []
            for b in branches:
                k = self._keys(src, b, at, depth + 1)
                if k is None:
                    return None
                out += k
            return out
        m = re.fullmatch(r'(?:[\w:]+\s*)?\(\s*"((?:[^"\\]|\\.)*%0?\d*[di](?:[^"\\]|\\.)*)"\s*,.*\)', arg, re.S)
        if m:  # a name formatted with a number by a helper
            lit = unescape(m.group(1))
            return [(lit, printf_pattern(lit))]
        m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"\s*\+\s*std::to_string\(.*\)(?:\s*\+\s*"((?:[^"\\]|\\.)*)")?', arg, re.S)
        if m:
            head, tail = unescape(m.group(1)), unescape(m.group(2) or "")
            return [(head + "%d" + tail, re.escape(head) + r"\d+" + re.escape(tail))]
        m = re.fullmatch(r"(?:[\w:]+::)?(\w+)", arg)
        if m:
            return self._name_keys(src, m.group(1), at, depth)
        m = re.fullmatch(r"(?:\w+(?:->|\.))?(\w+)\s*\(\s*\)", arg)
        if m:  # a function of no arguments returning the name
            return self._returned_keys(m.group(1), depth)
        m = re.fullmatch(r"[\w\[\]().>:-]*?(?:\.|->)(\w+)", arg, re.S)
        if m:
            return self._table_keys(src, m.group(1))
        return None

    def _name_keys(self, src, name, at, depth):
        """What a named value holds: a constant, a local variable's value, a range-for's list."""
        fn = src.enclosing(at)
        lo, hi = (fn[3], at) if fn else (0, len(src.text))
        if fn and name in fn[2]:
            return None  # a parameter: its callers name the key
        body = src.text[lo:hi]
        loop = re.findall(r"for\s*\([^;()]*?\b%s\s*:\s*(\{[^}]*\}|[\w:]+)\s*\)" % re.escape(name), body)
        if loop:
            return self._list_keys(src, loop[-1], at, depth)
        formatted = re.findall(r"snprintf\(\s*%s\s*,[^,]*,\s*\"((?:[^\"\\]|\\.)*)\"" % re.escape(name), body)
        if formatted:
            lit = unescape(formatted[-1])
            return [(lit, printf_pattern(lit))]
        local = re.findall(r"\b%s\s*=\s*([^;]+);" % re.escape(name), body)
        if local:
            return self._keys(src, local[-1], at, depth + 1)
        values = set()
        if name in src.constants:
            values = {src.constants[name]}
        elif name in self.constants:
            values = self.constants[name]
        if values:
            return [(v, None) for v in sorted(values)]
        if name in self.lists:
            return self._list_keys(src, name, at, depth)
        out = []  # a member: the values the code gives it
        for other in self.files:
            if os.path.splitext(other.rel)[0] != os.path.splitext(src.rel)[0]:
                continue
            for m in re.finditer(r"\b%s\s*=\s*([^;=][^;]*);" % re.escape(name), other.text):
                k = self._keys(other, m.group(1), m.start(), depth + 1)
                if k:
                    out += k
        return out or None

    def _list_keys(self, src, items, at, depth):
        if not items.startswith("{"):
            items = self.lists.get(items.split("::")[-1])
            if items is None:
                return None
        out = []
        for element in split_top(items.strip()[1:-1]):
            if element:
                k = self._keys(src, element, at, depth + 1)
                if k is None:
                    return None
                out += k
        return out

    def _returned_keys(self, name, depth):
        out = []
        for src in self.files:
            for m in re.finditer(r"\b%s\s*\(\s*\)\s*(?:const\s*)?(?:override\s*)?\{\s*return\s+([^;]+);\s*\}" %
                                 re.escape(name), src.text):
                k = self._keys(src, m.group(1), m.start(), depth + 1)
                if k:
                    out += k
        return out or None

    def _table_keys(self, src, field):
        out = []
        for index, count in src.struct_fields(field):
            for _, elements in src.brace_lists():
                if len(elements) == count:
                    lit = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', elements[index])
                    if lit:
                        out.append((unescape(lit.group(1)), None))
        return out or None
