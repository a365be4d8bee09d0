#!/usr/bin/env python3
"""Writes the golden wire bytes of every protocol record (never run by the tests).

    scripts/wire-golden.py [--check]

For every record of messages/proto/*.proto it builds one fully filled instance straight from
the wire rules, independently of our codec: every member holds a value other than its default
that only its own type holds (a negative int32, an int64 above 2^32, a double no float can
hold, a string with a multi-byte character, bytes that are no UTF-8, an enumeration member
other than the default), lists hold two entries, nested records are filled in turn down to
three levels (a record already being filled further up is left out, so cycles end). Members go out in ascending tag
order, lists unpacked, as the wire rules have it. The result is

    tests/messages/data/wire-golden.txt    <record> <hex bytes>, one line per record
    tests/messages/data/wire-defaults.txt  <record> <member> <value>, for every optional member
                                           whose default is not zero or empty (explicit, or an
                                           enumeration whose first member is not 0); texts in
                                           double quotes
    tests/messages/data/wire-required.txt  <record> <hex bytes>: what a record decoded from no bytes
                                           writes when that is not nothing (its required members
                                           at zero), "!" when it cannot be written at all
    tests/messages/data/wire-commands.txt  <list> <name> <value>: the command ids of CmdCode and of
                                           the two uncached lists (messages/CmdCode.h)

Run it after a deliberate change of the records, then read the diff of both files: a line
that changes for a record nobody meant to touch is a wire change. --check writes nothing and
exits 1 when the files differ from what it would write.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROTO_DIR = os.path.join(ROOT, "messages", "proto")
OUT_DIR = os.path.join(ROOT, "tests", "messages", "data")

# FieldDescriptorProto.Type
T_DOUBLE, T_FLOAT, T_INT64, T_UINT64, T_INT32, T_FIXED64, T_FIXED32, T_BOOL, T_STRING = range(1, 10)
T_GROUP, T_MESSAGE, T_BYTES, T_UINT32, T_ENUM, T_SFIXED32, T_SFIXED64, T_SINT32, T_SINT64 = range(10, 19)
L_REQUIRED, L_REPEATED = 2, 3

# Records nested deeper than this stay absent: each is filled on its own line anyway.
MAX_DEPTH = 3


# --- a small reader of the descriptor set (the wire format read by hand) ---------------------

def read_varint(b, i):
    v = shift = 0
    while True:
        c = b[i]
        i += 1
        v |= (c & 0x7F) << shift
        shift += 7
        if not c & 0x80:
            return v, i


def fields(b):
    """(number, wire type, value) of each field of one message body."""
    i = 0
    out = []
    while i < len(b):
        key, i = read_varint(b, i)
        num, wt = key >> 3, key & 7
        if wt == 0:
            v, i = read_varint(b, i)
        elif wt == 1:
            v, i = b[i:i + 8], i + 8
        elif wt == 2:
            n, i = read_varint(b, i)
            v, i = b[i:i + n], i + n
        elif wt == 5:
            v, i = b[i:i + 4], i + 4
        else:
            raise ValueError("unexpected wire type %d in the descriptor set" % wt)
        out.append((num, wt, v))
    return out


def text(v):
    return v.decode("utf-8")


class Field:
    def __init__(self, body):
        self.name = self.type_name = self.default = None
        self.number = self.label = self.type = 0
        for num, _, v in fields(body):
            if num == 1:
                self.name = text(v)
            elif num == 3:
                self.number = v
            elif num == 4:
                self.label = v
            elif num == 5:
                self.type = v
            elif num == 6:
                self.type_name = text(v).lstrip(".")
            elif num == 7:
                self.default = text(v)

    @property
    def repeated(self):
        return self.label == L_REPEATED


def collect(body, prefix, messages, enums):
    """Walks a DescriptorProto (or a FileDescriptorProto when prefix ends the package)."""
    for num, _, v in fields(body):
        if num == 4:  # message_type of a file
            read_message(v, prefix, messages, enums)
        elif num == 5:  # enum_type of a file
            read_enum(v, prefix, enums)


def read_message(body, prefix, messages, enums):
    name = None
    members = []
    nested = []
    nested_enums = []
    for num, _, v in fields(body):
        if num == 1:
            name = text(v)
        elif num == 2:
            members.append(Field(v))
        elif num == 3:
            nested.append(v)
        elif num == 4:
            nested_enums.append(v)
    full = prefix + name
    messages[full] = sorted(members, key=lambda f: f.number)
    for v in nested:
        read_message(v, full + ".", messages, enums)
    for v in nested_enums:
        read_enum(v, full + ".", enums)


def read_enum(body, prefix, enums):
    name = None
    values = []
    for num, _, v in fields(body):
        if num == 1:
            name = text(v)
        elif num == 2:
            vname, vnum = None, 0
            for n2, _, v2 in fields(v):
                if n2 == 1:
                    vname = text(v2)
                elif n2 == 2:
                    vnum = v2 - (1 << 64) if v2 >= 1 << 63 else v2
            values.append((vname, vnum))
    enums[prefix + name] = values


def load():
    protos = sorted(f for f in os.listdir(PROTO_DIR) if f.endswith(".proto"))
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "set.bin")
        subprocess.run(["protoc", "-I", PROTO_DIR, "--descriptor_set_out=" + out] + protos, check=True)
        data = open(out, "rb").read()
    messages, enums = {}, {}
    for num, _, file_body in fields(data):
        if num != 1:
            continue
        package = ""
        for n2, _, v in fields(file_body):
            if n2 == 2:
                package = text(v) + "."
        collect(file_body, package, messages, enums)
    return messages, enums


# --- the wire rules ----------------------------------------------------------------------

def varint(v):
    v &= (1 << 64) - 1
    out = bytearray()
    while True:
        c = v & 0x7F
        v >>= 7
        if v:
            out.append(c | 0x80)
        else:
            out.append(c)
            return bytes(out)


def key(number, wire_type):
    return varint(number << 3 | wire_type)


def default_of(f, enums):
    """The member's default as a Python value (enumerations: their number)."""
    d = f.default
    if f.label == L_REQUIRED:
        return {T_BOOL: False, T_STRING: None, T_BYTES: None, T_MESSAGE: None}.get(f.type, 0)  # no default
    if f.type == T_ENUM:
        values = enums[f.type_name]
        if d is None:
            return values[0][1]
        return dict(values)[d]
    if d is None:
        return {T_BOOL: False, T_STRING: "", T_BYTES: b"", T_FLOAT: 0.0, T_DOUBLE: 0.0}.get(f.type, 0)
    if f.type == T_BOOL:
        return d == "true"
    if f.type in (T_FLOAT, T_DOUBLE):
        return float(d)
    if f.type in (T_STRING, T_BYTES):
        return d
    return int(d)


def value_of(f, enums, second):
    """A value other than the default that only the member's type holds; `second` gives the
    second entry of a list."""
    n = f.number * 1000 + (8 if second else 7)
    d = default_of(f, enums)
    if f.type == T_INT32:
        v = -n
    elif f.type == T_INT64:
        v = (1 << 32) + n
    elif f.type == T_BOOL:
        v = not d if not second else d
        if f.repeated:
            v = not second
    elif f.type == T_FLOAT:
        v = f.number + (0.75 if second else 0.25)
    elif f.type == T_DOUBLE:
        v = f.number + (0.7 if second else 0.1)
    elif f.type == T_STRING:
        v = "\u661f" + f.name + ("2" if second else "")
    elif f.type == T_BYTES:
        v = bytes([0xFF, 0xFE, f.number & 0x7F, 2 if second else 1])
    elif f.type == T_ENUM:
        others = [num for _, num in enums[f.type_name] if num != d]
        if not others:
            raise ValueError("%s: an enumeration with its default alone cannot be filled" % f.name)
        v = others[1 % len(others)] if second else others[0]
    else:
        raise ValueError("%s: type %d is not used by the records" % (f.name, f.type))
    if not f.repeated and v == d:
        raise ValueError("%s: the filled value equals the default" % f.name)
    return v


def encode_scalar(f, v):
    if f.type in (T_INT32, T_INT64, T_ENUM):
        return key(f.number, 0) + varint(v)
    if f.type == T_BOOL:
        return key(f.number, 0) + varint(1 if v else 0)
    if f.type == T_FLOAT:
        return key(f.number, 5) + struct.pack("<f", v)
    if f.type == T_DOUBLE:
        return key(f.number, 1) + struct.pack("<d", v)
    raw = v.encode("utf-8") if f.type == T_STRING else v
    return key(f.number, 2) + varint(len(raw)) + raw


def fill(name, messages, enums, stack):
    out = bytearray()
    stack = stack + [name]
    for f in messages[name]:
        entries = 2 if f.repeated else 1
        for i in range(entries):
            if f.type == T_MESSAGE:
                if f.type_name in stack or len(stack) >= MAX_DEPTH:
                    break  # a cycle, or deep enough: the inner record stays absent
                body = fill(f.type_name, messages, enums, stack)
                out += key(f.number, 2) + varint(len(body)) + body
            else:
                out += encode_scalar(f, value_of(f, enums, i == 1))
    return bytes(out)


def required_zero(name, messages, enums):
    """The encoding of the record decoded from no bytes: only required members at zero are
    written (absent texts, byte strings and records are not); None when it cannot be encoded
    (a required enumeration whose zero is no member)."""
    out = bytearray()
    for f in messages[name]:
        if f.label != L_REQUIRED or f.type in (T_MESSAGE, T_STRING, T_BYTES):
            continue
        if f.type == T_ENUM and 0 not in [num for _, num in enums[f.type_name]]:
            return None
        out += encode_scalar(f, 0.0 if f.type in (T_FLOAT, T_DOUBLE) else 0)
    return bytes(out)


def format_default(f, v):
    if f.type == T_BOOL:
        return "true" if v else "false"
    if f.type == T_DOUBLE:
        return repr(v)
    if f.type == T_FLOAT:
        return repr(struct.unpack("<f", struct.pack("<f", v))[0])
    if f.type == T_STRING:
        return '"%s"' % v  # the defaults in use hold no blank or quote
    return str(v)


def commands():
    """The command ids of messages/CmdCode.h, one "<list> <name> <value>" line each."""
    text = open(os.path.join(ROOT, "messages", "CmdCode.h")).read()
    out = []
    for macro, label in (("VOR_CMD_CODES", "CmdCode"), ("VOR_UNCACHE_CLIENT_CMDS", "UncacheClientCmd"),
                         ("VOR_UNCACHE_SERVER_CMDS", "UncacheServerCmd")):
        body = re.search(r"#define %s\(X\)(.*?)\n\n" % macro, text, re.S)
        if not body:
            raise ValueError("no %s list in CmdCode.h" % macro)
        for name, value in re.findall(r"X\((\w+), (-?\d+)\)", body.group(1)):
            out.append("%s %s %s\n" % (label, name, value))
    return "".join(out)


def build():
    messages, enums = load()
    golden = []
    defaults = []
    required = []
    for name in sorted(messages):
        golden.append("%s %s\n" % (name, fill(name, messages, enums, []).hex()))
        zero = required_zero(name, messages, enums)
        if zero is None:
            required.append("%s !\n" % name)
        elif zero:
            required.append("%s %s\n" % (name, zero.hex()))
        for f in messages[name]:
            if f.repeated or f.type in (T_MESSAGE, T_BYTES):
                continue
            d = default_of(f, enums)
            if d:
                defaults.append("%s %s %s\n" % (name, f.name, format_default(f, d)))
    return {
        "wire-golden.txt": "".join(golden),
        "wire-defaults.txt": "".join(defaults),
        "wire-required.txt": "".join(required),
        "wire-commands.txt": commands(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    files = build()
    stale = False
    for name, content in files.items():
        path = os.path.join(OUT_DIR, name)
        old = open(path).read() if os.path.exists(path) else None
        if args.check:
            if old != content:
                print("%s differs from what the records give" % path)
                stale = True
            continue
        os.makedirs(OUT_DIR, exist_ok=True)
        with open(path + ".tmp", "w") as out:
            out.write(content)
        os.replace(path + ".tmp", path)
        print("%s: %d lines" % (path, content.count("\n")))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
