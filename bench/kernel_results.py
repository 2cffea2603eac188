#!/usr/bin/env python3
"""Turns a run of the kernel benchmark into the run's record, its tables and
its plot data.

    kernel_results.py KERNELS.json TIMED_SECTION.txt OUT_DIR [MACHINE]
    kernel_results.py --tables RECORD.json     prints a record's tables

KERNELS.json is xorbench-kernels' Google Benchmark output (median rows);
TIMED_SECTION.txt holds, for each run of `xorbench-kernels --timed-section` in
a process of its own, its "counter= N" line and its line of single passes.
Writes to OUT_DIR the run's record, MACHINE-DATE.json (everything the tables
and plots are made from, with the machine's description), the tables beside it
as MACHINE-DATE.md, and prints the record's path. MACHINE defaults to a name
made from the processor's description (machine_name).
"""
import json
import os
import re
import statistics
import sys

# The columns, in the order a reader compares them.
KERNELS = ["XorImages", "byte_loop", "words32", "words64", "sse2", "avx2", "memcpy", "memset"]
VECTOR_KERNELS = ["sse2", "avx2"]
# The floor loops' rows (bench/kernel_benchmarks.cpp) and what each bounds.
FLOOR_LOOPS = {
    "floor_index_step": "index add, compare and taken back-edge: one a byte",
    "floor_byte_store": "one-byte stores: one a byte",
    "floor_byte_loads": "one-byte loads: two a byte",
    "floor_taken_branch": "taken branches: one a byte",
}
PASS_COUNT = 100        # kPassCount
SAMPLE_WIDTH, SAMPLE_HEIGHT = 320, 240
SAMPLE_BYTES = SAMPLE_WIDTH * SAMPLE_HEIGHT * 4


def size_label(size):
    if size == SAMPLE_BYTES:
        return "300 KiB (320x240)"
    for unit, scale in (("MiB", 1 << 20), ("KiB", 1 << 10)):
        if size >= scale * 1000 // 1024:
            return f"{size / scale:.3g} {unit}"
    return f"{size} B"


def machine_name(cpu):
    """A file name for the machine: "AMD EPYC (family 26, model 2, stepping 1)"
    gives "amd-epyc-family-26-model-2"."""
    name = re.sub(r",? *stepping *\w+", "", cpu.lower())
    return re.sub(r"[^a-z0-9]+", "-", name).strip("-")


def cache_levels(context):
    """[name, bytes] of the data caches, smallest first."""
    levels = [[f"L{cache['level']}", cache["size"]] for cache in context["caches"]
              if cache["type"] != "Instruction"]
    return sorted(levels, key=lambda level: level[1])


def residency(size, levels):
    """Where the three regions of size bytes fit: the first cache that holds 3 x size."""
    return next((name for name, capacity in levels if 3 * size <= capacity), "DRAM")


def medians(results):
    return [row for row in results["benchmarks"] if row.get("aggregate_name") == "median"]


def kernel_rows(results, floor=False):
    """{kernel: {size: {ticks_per_byte, cycles_per_byte, ticks_per_cycle, gbps}}}:
    the kernels', or with floor the floor loops'."""
    rows = {}
    for row in medians(results):
        if "ticks_per_byte" not in row or "region_bytes" not in row:
            continue  # the pair's rows and the timed section's have their own
        kernel = row["run_name"].split("/")[0]
        if kernel.startswith("floor_") != floor:
            continue
        rows.setdefault(kernel, {})[str(int(row["region_bytes"]))] = {
            "ticks_per_byte": row["ticks_per_byte"],
            "cycles_per_byte": row["cycles_per_byte"],
            "ticks_per_cycle": row["ticks_per_cycle"],
            "gbps": row["bytes_per_second"] / 1e9,
        }
    return rows


def paired_rows(results):
    """{size: the pair's figures}, XorImages and the byte loop timed call by call in turn."""
    return {str(int(row["region_bytes"])): {
                "xor_images_cycles_per_byte": row["program_cycles_per_byte"],
                "byte_loop_cycles_per_byte": row["byte_loop_cycles_per_byte"],
                "xor_images_over_byte_loop": row["program_over_byte_loop"],
                "extra_cycles_per_row": row["extra_cycles_per_row"],
                "ticks_per_cycle": row["ticks_per_cycle"]}
            for row in medians(results) if "program_over_byte_loop" in row}


def floor_rows(results):
    """{loop: cycles a byte}, in FLOOR_LOOPS's order: each loop's step is what
    one byte of XorImages needs."""
    loops = kernel_rows(results, floor=True)
    return {loop: next(iter(loops[loop].values()))["cycles_per_byte"]
            for loop in FLOOR_LOOPS if loop in loops}


def spread(values):
    return {"runs": len(values), "min": min(values), "median": statistics.median(values),
            "max": max(values)}


def read_timed_section(path):
    """The counts, and each run's single passes, from TIMED_SECTION.txt."""
    counts, passes = [], []
    with open(path) as lines:
        for line in lines:
            fields = dict(zip(line.split()[::2], line.split()[1::2]))
            if "counter=" in fields:
                counts.append(int(fields["counter="]))
            elif "first_pass=" in fields:
                passes.append({key.rstrip("="): float(value) for key, value in fields.items()})
    return counts, passes


def timed_section(results, counts, passes):
    """The count over runs, and what single passes on a fresh buffer say it is made of."""
    section = {}
    if counts:
        section["each_in_a_fresh_process"] = spread(counts)
    for row in results["benchmarks"]:
        if (row["run_name"].startswith("program_timed_section") and "counter" in row
                and row.get("aggregate_name") in ("min", "median", "max")):
            in_process = section.setdefault("repeated_in_one_process",
                                            {"runs": row["repetitions"]})
            in_process[row["aggregate_name"]] = row["counter"]
    pairs = list(zip(counts, passes))
    if pairs:
        section["first_touch_share"] = spread(
            [(run["first_pass"] - run["steady_pass"]) / count for count, run in pairs])
        section["count_over_steady_passes"] = spread(
            [count / (PASS_COUNT * run["steady_pass"]) for count, run in pairs])
        section["extra_cycles_per_row"] = spread(
            [(run["steady_pass"] - run["byte_loop_pass"]) / run["ticks_per_cycle"] / run["rows"]
             for _, run in pairs])
    return section


def make_record(results, counts, passes, machine=None):
    context = results["context"]
    rows = kernel_rows(results)
    ticks_per_cycle = statistics.median(
        [figures["ticks_per_cycle"] for kernel in rows.values() for figures in kernel.values()])
    counter_hz = float(context["tsc_ticks_per_second"])
    floor = floor_rows(results)
    return {
        "machine": machine or machine_name(context["cpu"]),
        "processor": context["cpu"],
        "counter_hz": counter_hz,
        "ticks_per_cycle": ticks_per_cycle,
        "core_clock_hz": counter_hz / ticks_per_cycle,
        "cycle_source": context["cycle_source"],
        "compiler": context["compiler"],
        "date": context["date"],
        "counter_invariant": context["tsc_invariant"],
        "load_average_at_start": context["load_avg"],
        "data_caches": cache_levels(context),
        "kernels": rows,
        "pairs": paired_rows(results),
        "floor_loops": floor,
        "floor_cycles_per_byte": max(floor.values()) if floor else None,
        "timed_section": timed_section(results, counts, passes),
    }


def sizes_of(record):
    return sorted(int(size) for size in record["kernels"]["XorImages"])


def machine_lines(record):
    caches = ", ".join(f"{name} {size_label(capacity)}" for name, capacity in record["data_caches"])
    load = ", ".join(f"{value:.1f}" for value in record["load_average_at_start"])
    return [f"Machine: {record['processor']}; counter {record['counter_hz'] / 1e9:.3f} GHz "
            f"(invariant: {record['counter_invariant']}); core clock found "
            f"{record['core_clock_hz'] / 1e9:.2f} GHz, {record['ticks_per_cycle']:.3f} ticks per "
            f"core cycle (median over the rows; cycles from the {record['cycle_source']}); "
            f"data caches {caches}; {record['compiler']}; load average at the start {load}; "
            f"{record['date'][:10]}.", ""]


def cycles_table(record):
    """XorImages and the byte loop in core cycles, against the floor, size by size."""
    floor = record["floor_cycles_per_byte"]
    rows, pairs = record["kernels"], record["pairs"]
    lines = [f"Core cycles per byte (median of repetitions; floor {floor:.3f} cycles a byte, "
             "see below). The share of the floor is floor / XorImages. The paired columns "
             "time the two call by call in turn:", "",
             "| size | fits in | ticks per cycle | XorImages | byte loop | share of floor "
             "| paired XorImages / byte loop | paired extra cycles a row |",
             "|---|---|---:|---:|---:|---:|---:|---:|"]
    for size in sizes_of(record):
        key = str(size)
        program, byte_loop = rows["XorImages"][key], rows["byte_loop"][key]
        pair = pairs.get(key)
        paired = (f"{pair['xor_images_over_byte_loop']:.3f} | {pair['extra_cycles_per_row']:.1f}"
                  if pair else " | ")
        lines.append(f"| {size_label(size)} | {residency(size, record['data_caches'])} | "
                     f"{program['ticks_per_cycle']:.3f} | {program['cycles_per_byte']:.3f} | "
                     f"{byte_loop['cycles_per_byte']:.3f} | "
                     f"{100 * floor / program['cycles_per_byte']:.0f} % | {paired} |")
    return lines + [""]


def floor_table(record):
    lines = ["The floor: loops of our own that each do one thing a byte of XorImages needs "
             "(bench/floor_loops.cpp), in core cycles a byte; the largest bounds the step:", "",
             "| loop | what it bounds | cycles a byte |", "|---|---|---:|"]
    for loop, cycles in record["floor_loops"].items():
        lines.append(f"| `{loop}` | {FLOOR_LOOPS.get(loop, '')} | {cycles:.3f} |")
    return lines + [""]


def kernels_table(record, title, cell):
    rows = record["kernels"]
    kernels = [k for k in KERNELS if k in rows]
    lines = [title, "", "| size | fits in | " + " | ".join(kernels) + " |",
             "|---|---|" + "---:|" * len(kernels)]
    for size in sizes_of(record):
        cells = [cell(rows[k][str(size)]) if str(size) in rows[k] else "" for k in kernels]
        lines.append(f"| {size_label(size)} | {residency(size, record['data_caches'])} | "
                     + " | ".join(cells) + " |")
    return lines + [""]


def ratio_lines(record):
    rows = record["kernels"]
    sizes = sizes_of(record)

    def ticks(kernel, size):
        return rows[kernel][str(size)]["ticks_per_byte"]

    where = {size: residency(size, record["data_caches"]) for size in sizes}
    l1_l2 = [s for s in sizes if where[s] in ("L1", "L2")]
    dram = [s for s in sizes if where[s] == "DRAM"]
    vectors = [k for k in VECTOR_KERNELS if k in rows]
    lines = ["Ratios:", ""]
    for kernel in vectors if l1_l2 else []:
        speedups = [ticks("byte_loop", s) / ticks(kernel, s) for s in l1_l2]
        lines.append(f"- {kernel} speed-up over the byte loop, L1/L2 sizes "
                     f"({size_label(l1_l2[0])} to {size_label(l1_l2[-1])}): "
                     f"{min(speedups):.1f}x to {max(speedups):.1f}x")
    for kernel in vectors + ["XorImages"] if dram else []:
        fractions = [ticks("memcpy", s) / ticks(kernel, s) for s in dram]
        lines.append(f"- {kernel} throughput as a fraction of memcpy's, DRAM sizes "
                     f"({size_label(dram[0])} to {size_label(dram[-1])}): "
                     f"{min(fractions):.2f} to {max(fractions):.2f}")
    return lines + [""]


def timed_section_lines(record):
    section = record["timed_section"]
    per_byte = PASS_COUNT * SAMPLE_BYTES

    def line(label, figures):
        return (f"| {label} | {figures['runs']} | {figures['min']:,.0f} | "
                f"{figures['median']:,.0f} | {figures['max']:,.0f} | "
                f"{figures['min'] / per_byte:.3f} / {figures['median'] / per_byte:.3f} / "
                f"{figures['max'] / per_byte:.3f} |")

    lines = ["The program's timed section (100 calls of XorImages on 320x240 images):", "",
             "| runs | n | min | median | max | ticks per byte min / median / max |",
             "|---|---:|---:|---:|---:|---|"]
    for key, label in (("each_in_a_fresh_process", "each in a fresh process"),
                       ("repeated_in_one_process", "repeated in one process")):
        if key in section:
            lines.append(line(label, section[key]))
    lines.append("")
    if "first_touch_share" in section:
        def span(figures, scale, unit):
            return (f"median {scale * figures['median']:.2f}{unit} (from "
                    f"{scale * figures['min']:.2f} to {scale * figures['max']:.2f}{unit})")
        lines += ["Single passes on a fresh work buffer, in the same processes "
                  f"({section['first_touch_share']['runs']} runs):", "",
                  "- first pass less a steady pass, as a share of the count (the result "
                  "region's first-touch page faults): "
                  + span(section["first_touch_share"], 100, " %"),
                  "- XorImages's steady pass less the byte loop's, a row: "
                  + span(section["extra_cycles_per_row"], 1, " cycles"),
                  "- the count against 100 steady passes: "
                  + span(section["count_over_steady_passes"], 1, ""), ""]
    return lines


def tables(record):
    lines = machine_lines(record)
    lines += cycles_table(record)
    lines += floor_table(record)
    lines += kernels_table(record, "TSC ticks per byte (median of repetitions):",
                           lambda figures: f"{figures['ticks_per_byte']:.3f}")
    lines += kernels_table(record, "GB/s of result (10^9 bytes a second, median):",
                           lambda figures: f"{figures['gbps']:.2f}")
    lines += ratio_lines(record)
    lines += timed_section_lines(record)
    return "\n".join(lines)


def main():
    if sys.argv[1] == "--tables":
        with open(sys.argv[2]) as source:
            print(tables(json.load(source)))
        return
    results_path, counts_path, out_dir = sys.argv[1:4]
    machine = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None
    with open(results_path) as source:
        results = json.load(source)
    record = make_record(results, *read_timed_section(counts_path), machine)
    stamp = re.sub(r"[^0-9T]", "", record["date"][:19])
    base = os.path.join(out_dir, f"{record['machine']}-{stamp}")
    with open(base + ".json", "w") as out:
        json.dump(record, out, indent=1)
    with open(base + ".md", "w") as out:
        out.write(tables(record))
    print(base + ".json")


if __name__ == "__main__":
    main()
