#!/usr/bin/env python3
"""A run of the benchmark, from Google Benchmark's output to the committed
results, as `make bench` and `make bench-record` take it: a small run
(bench/testdata: two sizes, the pair, the floor and the timed section, cut
from a real run) goes through kernel_results.py and record-results into a
results folder that already holds another machine's record.

    record_results_test.py
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TESTDATA = os.path.join(HERE, "testdata")


def make_run(out_dir, machine):
    """The run's record, as bench/run-benchmarks makes it; returns its path."""
    result = subprocess.run(
        [sys.executable, os.path.join(HERE, "kernel_results.py"),
         os.path.join(TESTDATA, "kernels.json"), os.path.join(TESTDATA, "timed-section.txt"),
         out_dir, machine], check=True, capture_output=True, text=True)
    return result.stdout.strip()


def record(run, results_dir):
    subprocess.run([os.path.join(HERE, "record-results"), run], check=True, capture_output=True,
                   env=dict(os.environ, XORBENCH_RESULTS_DIR=results_dir))


class RecordingAMachine(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.runs = os.path.join(scratch.name, "runs")
        self.results = os.path.join(scratch.name, "results")
        os.makedirs(self.runs)
        os.makedirs(self.results)
        record(make_run(self.runs, "alpha"), self.results)
        with open(os.path.join(self.results, "alpha.json")) as source:
            self.alpha = source.read()

    def test_a_run_carries_what_its_figures_need(self):
        with open(make_run(self.runs, "beta")) as source:
            run = json.load(source)
        for field in ("processor", "counter_hz", "core_clock_hz", "ticks_per_cycle",
                      "cycle_source", "compiler", "date"):
            self.assertTrue(run[field], field)
        self.assertEqual(run["machine"], "beta")
        for kernel in ("XorImages", "byte_loop"):
            self.assertEqual(sorted(run["kernels"][kernel]), ["307200", "4000"], kernel)
            for size, figures in run["kernels"][kernel].items():
                self.assertGreater(figures["cycles_per_byte"], 0, size)
        self.assertEqual(run["floor_cycles_per_byte"], max(run["floor_loops"].values()))
        self.assertIn("first_touch_share", run["timed_section"])

    def test_machines_stand_side_by_side(self):
        run = make_run(self.runs, "beta")
        record(run, self.results)
        with open(os.path.join(self.results, "alpha.json")) as source:
            self.assertEqual(source.read(), self.alpha)
        with open(run) as source, open(os.path.join(self.results, "beta.json")) as recorded:
            self.assertEqual(json.load(recorded), json.load(source))
        with open(os.path.join(self.results, "beta.md")) as tables:
            text = tables.read()
        self.assertIn("Core cycles per byte", text)
        self.assertIn("| 300 KiB (320x240) |", text)
        for plot in ("beta-throughput.png", "cycles-per-byte.png"):
            self.assertGreater(os.path.getsize(os.path.join(self.results, plot)), 1000, plot)

    def test_a_machine_recorded_again_replaces_only_its_own_record(self):
        record(make_run(self.runs, "alpha"), self.results)
        records = sorted(name for name in os.listdir(self.results) if name.endswith(".json"))
        self.assertEqual(records, ["alpha.json"])

    def test_a_machine_recorded_again_keeps_what_was_written_about_it(self):
        page = os.path.join(self.results, "alpha.md")
        notes = "## What these figures say\n\n- A note on the run.\n\nA second paragraph.\n"
        with open(page) as source:
            tables = source.read()
        with open(page, "w") as target:
            target.write(tables.replace("Core cycles per byte", "Stale tables") + "\n" + notes)
        record(make_run(self.runs, "alpha"), self.results)
        with open(page) as source:
            self.assertEqual(source.read(), tables + "\n" + notes)


if __name__ == "__main__":
    unittest.main()
