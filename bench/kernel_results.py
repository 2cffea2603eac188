#!/usr/bin/env python3
"""Turns the kernel benchmark's results into Markdown tables and plot data.

    kernel_results.py KERNELS.json TIMED_SECTION.txt TABLES.md PLOT.dat MARKS.gp

KERNELS.json is xorbench-kernels' Google Benchmark output (median rows);
TIMED_SECTION.txt holds one "counter= N" line for each run of the timed section
in a process of its own. Writes the tables and ratios to TABLES.md, one block a
kernel (size, GB/s) to PLOT.dat for kernels.gp, and to MARKS.gp the plot's
size tics and the sizes at which the three regions outgrow each cache level.
"""
import json
import statistics
import sys

# The columns, in the order a reader compares them.
KERNELS = ["XorImages", "byte_loop", "words32", "words64", "sse2", "avx2", "memcpy", "memset"]
VECTOR_KERNELS = ["sse2", "avx2"]
PASS_COUNT = 100        # kPassCount
SAMPLE_BYTES = 320 * 240 * 4


def size_label(size):
    if size == SAMPLE_BYTES:
        return "300 KiB (320x240)"
    for unit, scale in (("MiB", 1 << 20), ("KiB", 1 << 10)):
        if size >= scale * 1000 // 1024:
            return f"{size / scale:.3g} {unit}"
    return f"{size} B"


def cache_levels(context):
    """(name, bytes) of the data caches, smallest first."""
    levels = [(f"L{cache['level']}", cache["size"]) for cache in context["caches"]
              if cache["type"] != "Instruction"]
    return sorted(levels, key=lambda level: level[1])


def residency(size, levels):
    """Where the three regions of size bytes fit: the first cache that holds 3 x size."""
    return next((name for name, capacity in levels if 3 * size <= capacity), "DRAM")


def median_rows(results):
    """{kernel: {size: (ticks per byte, bytes per second)}} from the median rows."""
    rows = {}
    for row in results["benchmarks"]:
        if (row.get("aggregate_name") != "median" or "ticks_per_byte" not in row
                or "region_bytes" not in row):
            continue  # the pair's rows and the timed section's have their own
        kernel = row["run_name"].split("/")[0]
        rows.setdefault(kernel, {})[int(row["region_bytes"])] = (row["ticks_per_byte"],
                                                                 row["bytes_per_second"])
    return rows


def paired_rows(results):
    """{size: (XorImages ticks per byte, byte loop's, ratio)} from the median
    rows of the pair timed call by call in turn."""
    return {int(row["region_bytes"]): (row["program_ticks_per_byte"],
                                       row["byte_loop_ticks_per_byte"],
                                       row["program_over_byte_loop"])
            for row in results["benchmarks"]
            if row.get("aggregate_name") == "median" and "program_over_byte_loop" in row}


def timed_section_aggregates(results):
    """{aggregate: count} of the in-process timed-section rows, with "runs"."""
    aggregates = {}
    for row in results["benchmarks"]:
        if row["run_name"].startswith("program_timed_section") and "counter" in row:
            aggregates[row["aggregate_name"]] = row["counter"]
            aggregates["runs"] = row["repetitions"]
    return aggregates


def read_counts(path):
    with open(path) as lines:
        return [int(line.split("=")[1]) for line in lines if line.startswith("counter=")]


def table(rows, kernels, sizes, levels, title, cell):
    lines = [title, "", "| size | fits in | " + " | ".join(kernels) + " |",
             "|---|---|" + "---:|" * len(kernels)]
    for size in sizes:
        cells = [cell(*rows[k][size]) if size in rows[k] else "" for k in kernels]
        lines.append(f"| {size_label(size)} | {residency(size, levels)} | "
                     + " | ".join(cells) + " |")
    return lines + [""]


def pair_table(pairs, levels):
    lines = ["XorImages against the byte loop, timed call by call in turn (median of "
             "repetitions of each one's ticks per byte, and of their ratio):", "",
             "| size | fits in | XorImages | byte loop | XorImages / byte loop |",
             "|---|---|---:|---:|---:|"]
    for size, (program, byte_loop, ratio) in sorted(pairs.items()):
        lines.append(f"| {size_label(size)} | {residency(size, levels)} | {program:.3f} | "
                     f"{byte_loop:.3f} | {ratio:.3f} |")
    return lines + [""]


def ratio_lines(rows, pairs, sizes, levels):
    """The figures the README quotes."""
    def ticks(kernel, size):
        return rows[kernel][size][0]

    where = {size: residency(size, levels) for size in sizes}
    l1 = [s for s in sizes if where[s] == "L1"]
    l1_l2 = [s for s in sizes if where[s] in ("L1", "L2")]
    dram = [s for s in sizes if where[s] == "DRAM"]
    vectors = [k for k in VECTOR_KERNELS if k in rows]
    lines = ["Ratios:", ""]
    for size in [s for s in l1 + [SAMPLE_BYTES] if s in pairs]:
        lines.append(f"- XorImages / byte loop at {size_label(size)} ({where[size]}), paired: "
                     f"{pairs[size][2]:.3f}")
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


def spread_lines(in_process, processes):
    per_byte = PASS_COUNT * SAMPLE_BYTES

    def line(label, low, middle, high, runs):
        return (f"| {label} | {runs} | {low:,.0f} | {middle:,.0f} | {high:,.0f} | "
                f"{low / per_byte:.3f} / {middle / per_byte:.3f} / {high / per_byte:.3f} |")

    lines = ["The program's timed section (100 calls of XorImages on 320x240 images):", "",
             "| runs | n | min | median | max | ticks per byte min / median / max |",
             "|---|---:|---:|---:|---:|---|"]
    if processes:
        lines.append(line("each in a fresh process", min(processes), statistics.median(processes),
                          max(processes), len(processes)))
    if in_process:
        lines.append(line("repeated in one process", in_process["min"], in_process["median"],
                          in_process["max"], in_process["runs"]))
    return lines + [""]


def machine_lines(context):
    caches = ", ".join(f"{name} {size_label(capacity)}" for name, capacity in cache_levels(context))
    load = ", ".join(f"{value:.1f}" for value in context["load_avg"])
    return [f"Machine: {context['cpu']}; counter {int(context['tsc_ticks_per_second']) / 1e9:.3f} "
            f"GHz (invariant: {context['tsc_invariant']}); data caches {caches}; "
            f"load average at the start {load}; {context['date'][:10]}.", ""]


def write_plot_data(rows, path):
    with open(path, "w") as out:
        for kernel in [k for k in KERNELS if k in rows]:
            out.write(f'"size" "{kernel}"\n')
            for size, (_, rate) in sorted(rows[kernel].items()):
                out.write(f"{size} {rate / 1e9:.4f}\n")
            out.write("\n\n")


def write_plot_marks(levels, sizes, path):
    """The x axis's tics at every other size, and a dashed line where 3 x S
    outgrows each cache level."""
    with open(path, "w") as out:
        series = [size for size in sizes if size != SAMPLE_BYTES]
        tics = ", ".join(f'"{size_label(size)}" {size}' for size in series[::2])
        out.write(f"set xtics ({tics})\n")
        for name, capacity in levels:
            size = capacity / 3
            out.write(f"set arrow from {size},graph 0 to {size},graph 1 nohead dt 2 lc 'gray'\n")
            out.write(f"set label '3S = {name}' at {size},graph 0.03 left rotate by 90"
                      " offset -0.7,0 tc 'gray40'\n")


def main():
    results_path, counts_path, tables_path, plot_path, marks_path = sys.argv[1:6]
    with open(results_path) as source:
        results = json.load(source)
    rows = median_rows(results)
    kernels = [k for k in KERNELS if k in rows]
    sizes = sorted(rows["XorImages"])
    levels = cache_levels(results["context"])
    lines = machine_lines(results["context"])
    lines += table(rows, kernels, sizes, levels, "TSC ticks per byte (median of repetitions):",
                   lambda ticks, rate: f"{ticks:.3f}")
    lines += table(rows, kernels, sizes, levels, "GB/s of result (10^9 bytes a second, median):",
                   lambda ticks, rate: f"{rate / 1e9:.2f}")
    pairs = paired_rows(results)
    lines += pair_table(pairs, levels)
    lines += ratio_lines(rows, pairs, sizes, levels)
    lines += spread_lines(timed_section_aggregates(results), read_counts(counts_path))
    with open(tables_path, "w") as out:
        out.write("\n".join(lines))
    write_plot_data(rows, plot_path)
    write_plot_marks(levels, sizes, marks_path)


if __name__ == "__main__":
    main()
