#!/usr/bin/env python3
"""Draws the kernel benchmark's plots from run records (kernel_results.py).

    kernel_plots.py throughput OUT.png RECORD.json
        every kernel's GB/s against the region size, on one machine
    kernel_plots.py cycles OUT.png RECORD.json...
        XorImages's and the byte loop's core cycles per byte against the region
        size, and each machine's floor, for every machine given

Writes the plot's data to a scratch folder and runs gnuplot with
bench/kernels.gp or bench/cycles.gp.
"""
import json
import os
import subprocess
import sys
import tempfile

from kernel_results import KERNELS, SAMPLE_BYTES, size_label, sizes_of

HERE = os.path.dirname(os.path.abspath(__file__))


def load(path):
    with open(path) as source:
        return json.load(source)


def machine_label(record):
    return (f"{record['processor']}, "
            f"{record['counter_hz'] / 1e9:.3f} GHz counter, {record['date'][:10]}")


def write_block(out, title, points):
    out.write(f'"size" "{title}"\n')
    for size, value in points:
        out.write(f"{size} {value:.4f}\n")
    out.write("\n\n")


def write_marks(record, path, with_cache_levels):
    """The x axis's tics at every other size, and a dashed line where 3 x S
    outgrows each cache level."""
    with open(path, "w") as out:
        series = [size for size in sizes_of(record) if size != SAMPLE_BYTES]
        tics = ", ".join(f'"{size_label(size)}" {size}' for size in series[::2])
        out.write(f"set xtics ({tics})\n")
        for name, capacity in record["data_caches"] if with_cache_levels else []:
            size = capacity / 3
            out.write(f"set arrow from {size},graph 0 to {size},graph 1 nohead dt 2 lc 'gray'\n")
            out.write(f"set label '3S = {name}' at {size},graph 0.03 left rotate by 90"
                      " offset -0.7,0 tc 'gray40'\n")


def plot_throughput(output, record, scratch):
    data, marks = os.path.join(scratch, "plot.dat"), os.path.join(scratch, "marks.gp")
    rows = record["kernels"]
    with open(data, "w") as out:
        for kernel in [k for k in KERNELS if k in rows]:
            write_block(out, kernel, sorted((int(size), figures["gbps"])
                                            for size, figures in rows[kernel].items()))
    write_marks(record, marks, True)
    return ["gnuplot", "-e", f"data='{data}'; marks='{marks}'; output='{output}'; "
            f"machine='{machine_label(record)}'", os.path.join(HERE, "kernels.gp")]


def plot_cycles(output, records, scratch):
    """Two blocks a machine, XorImages then the byte loop, and its floor as a
    line across the sizes."""
    data, marks = os.path.join(scratch, "plot.dat"), os.path.join(scratch, "marks.gp")
    with open(data, "w") as out:
        for record in records:
            for kernel, name in (("XorImages", "XorImages"), ("byte_loop", "byte loop")):
                write_block(out, f"{name}: {machine_label(record)}",
                            sorted((int(size), figures["cycles_per_byte"])
                                   for size, figures in record["kernels"][kernel].items()))
            sizes = sizes_of(record)
            write_block(out, f"floor: {record['machine']}",
                        [(sizes[0], record["floor_cycles_per_byte"]),
                         (sizes[-1], record["floor_cycles_per_byte"])])
    write_marks(records[0], marks, len(records) == 1)
    return ["gnuplot", "-e", f"data='{data}'; marks='{marks}'; output='{output}'",
            os.path.join(HERE, "cycles.gp")]


def main():
    kind, output, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    records = [load(path) for path in paths]
    with tempfile.TemporaryDirectory() as scratch:
        command = plot_throughput(output, records[0], scratch) if kind == "throughput" else \
            plot_cycles(output, records, scratch)
        subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
