#!/usr/bin/env python3
"""The README's benchmark table: what to run for it, and the table from what a run wrote.

  bench_table.py plan TABLE_FILE [--filter REGEX]
      one line per executable the table needs: name, tab, benchmark filter, tab, extra flags
  bench_table.py table TABLE_FILE RESULTS_DIR [--filter REGEX] [--note TEXT] [--readme FILE]
      the table from RESULTS_DIR/<executable>.json (medians of the repetitions); with
      --readme, written into FILE between the marker comments instead of printed

The table file's format is described at the top of bench/table.txt.
"""

import argparse
import json
import re
import sys

BEGIN = "<!-- bench-table:begin (written by scripts/bench.sh) -->"
END = "<!-- bench-table:end -->"

# {NAME FIELD UNIT DIGITS}; a FIELD with spaces (a counter's name) is written in double quotes.
PLACEHOLDER = re.compile(r'\{([^{}\s]+) ("[^"{}]+"|[^{}\s"]+) ([^{}\s]+) (\d+)\}')

# Scales: a time unit turns seconds into that unit; the others divide the value as it stands.
TIME_UNITS = {"s": 1.0, "ms": 1e3, "us": 1e6, "ns": 1e9}
PLAIN_UNITS = {"1": 1.0, "k": 1e-3, "M": 1e-6, "G": 1e-9, "%": 100.0}
TIME_FIELDS = {"time": "real_time", "cpu": "cpu_time"}
RATE_FIELDS = {"items": "items_per_second", "bytes": "bytes_per_second"}
# Seconds per item: the inverse of items per second.
PER_ITEM = "per_item"
# What the JSON gives per unit of time: benchmark's own time unit to seconds.
JSON_TIME_UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# Suffixes the library appends to a name for registration options; the table may leave them out.
NAME_SUFFIX = re.compile(r"(/(iterations|repeats|min_time|threads):[^/]+|/(manual_time|real_time))+$")


class TableError(Exception):
    pass


def read_table(path):
    rows, flags = [], {}
    row = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            where = f"{path}:{number}"
            if line.startswith("flags "):
                parts = line.split()
                if len(parts) < 3:
                    raise TableError(f"{where}: flags needs an executable and at least one flag")
                flags.setdefault(parts[1], []).extend(parts[2:])
            elif line.startswith("row "):
                parts = line.split()
                if len(parts) != 2:
                    raise TableError(f"{where}: row needs exactly one executable")
                row = {"exe": parts[1], "where": where}
                rows.append(row)
            elif ":" in line and line.split(":", 1)[0] in ("benchmark", "reference", "figure"):
                if row is None:
                    raise TableError(f"{where}: a column before any row")
                key, text = line.split(":", 1)
                if key in row:
                    raise TableError(f"{where}: {key} given twice for one row")
                row[key] = text.strip()
            else:
                raise TableError(f"{where}: not understood: {line}")
    for r in rows:
        for key in ("benchmark", "figure"):
            if key not in r:
                raise TableError(f"{r['where']}: row without {key}")
        r.setdefault("reference", "—")
        for name, field, unit, _ in PLACEHOLDER.findall(r["figure"]):
            check_unit(r["where"], field.strip('"'), unit)
        rest = PLACEHOLDER.sub("", r["figure"])
        if "{" in rest or "}" in rest:
            raise TableError(f"{r['where']}: a placeholder is not {{NAME FIELD UNIT DIGITS}}")
    return rows, flags


def check_unit(where, field, unit):
    if field in TIME_FIELDS or field == PER_ITEM:
        if unit not in TIME_UNITS:
            raise TableError(f"{where}: {field} needs a time unit (s, ms, us, ns), not {unit}")
    elif unit not in TIME_UNITS and unit not in PLAIN_UNITS:
        raise TableError(f"{where}: unknown unit {unit}")


def selected(rows, pattern):
    if not pattern:
        return rows
    regex = re.compile(pattern)
    return [r for r in rows if regex.search(r["exe"])]


def benchmark_names(row):
    return [name for name, _, _, _ in PLACEHOLDER.findall(row["figure"])]


def plan(rows, flags):
    names = {}
    for r in rows:
        names.setdefault(r["exe"], [])
        for n in benchmark_names(r):
            if n not in names[r["exe"]]:
                names[r["exe"]].append(n)
    lines = []
    for exe, wanted in names.items():
        # A name in the table matches the whole name or the name with the library's suffixes after it.
        alternatives = "|".join(re.escape(n) for n in wanted)
        lines.append(f"{exe}\t^({alternatives})(/[a-z_]+(:[^/]*)?)*$\t{' '.join(flags.get(exe, []))}")
    return lines


def medians(path):
    """Benchmark name -> median aggregate record, indexed with and without the name suffixes."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    found = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        # A single repetition has no aggregates: its one run stands, but a median wins.
        if b.get("run_type") != "aggregate" and name in found:
            continue
        found[name] = b
        found.setdefault(NAME_SUFFIX.sub("", name), b)
    return found


def value(record, field, unit):
    if field in TIME_FIELDS:
        raw = record[TIME_FIELDS[field]] * JSON_TIME_UNIT[record.get("time_unit", "ns")]
    elif field in RATE_FIELDS:
        raw = record[RATE_FIELDS[field]]
    elif field == PER_ITEM:
        raw = 1.0 / record["items_per_second"]
    else:
        raw = record[field]
    return raw * (TIME_UNITS.get(unit) or PLAIN_UNITS[unit])


def figure(row, results, problems):
    def fill(match):
        name, field, unit, digits = match.groups()
        field = field.strip('"')
        record = results.get(name)
        if record is None:
            problems.append(f"{row['where']}: {row['exe']} reported no {name}")
            return "?"
        try:
            v = value(record, field, unit)
        except KeyError:
            problems.append(f"{row['where']}: {row['exe']} {name} has no {field}")
            return "?"
        text = f"{v:,.{int(digits)}f}"
        # A tiny negative (a counter's rounding) reads as zero, not "-0".
        return text.lstrip("-") if float(text.replace(",", "")) == 0 else text

    return PLACEHOLDER.sub(fill, row["figure"])


def table(rows, results_dir, problems):
    lines = ["| Benchmark | Reference | Figure |", "|---|---|---|"]
    loaded = {}
    for r in rows:
        exe = r["exe"]
        if exe not in loaded:
            try:
                loaded[exe] = medians(f"{results_dir}/{exe}.json")
            except (OSError, ValueError) as e:
                problems.append(f"{r['where']}: no results of {exe}: {e}")
                loaded[exe] = {}
        lines.append(f"| {r['benchmark']} | {r['reference']} | {figure(r, loaded[exe], problems)} |")
    return lines


def write_readme(path, block):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        raise TableError(f"{path}: the marker comments are missing:\n{BEGIN}\n{END}")
    text = text[: start + len(BEGIN)] + "\n" + "\n".join(block) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["plan", "table"])
    parser.add_argument("table_file")
    parser.add_argument("results", nargs="?")
    parser.add_argument("--filter", default="")
    parser.add_argument("--note", default="")
    parser.add_argument("--readme")
    args = parser.parse_args(argv)
    try:
        rows, flags = read_table(args.table_file)
        rows = selected(rows, args.filter)
        if args.command == "plan":
            print("\n".join(plan(rows, flags)))
            return 0
        if not args.results:
            raise TableError("table needs the results folder")
        problems = []
        block = ([args.note, ""] if args.note else []) + table(rows, args.results, problems)
        if problems:
            print("\n".join(problems), file=sys.stderr)
        if args.readme and not problems:
            write_readme(args.readme, block)
        else:
            print("\n".join(block))
        return 1 if problems else 0
    except (TableError, OSError) as e:
        print(f"bench_table: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
