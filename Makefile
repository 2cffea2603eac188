# The two commands of the README:
#   make run    installs what is missing, builds, and runs xorbench in samples/
#   make test   installs what is missing, builds everything, runs every test
JOBS ?= $(shell nproc)

.PHONY: all run test build build-asan deps-run deps-test clean

all: build

deps-run:
	@tools/install-deps run

deps-test:
	@tools/install-deps test

build: deps-run
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	cd samples && ../build/xorbench

build-asan: deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test: deps-test build build-asan
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)

clean:
	rm -rf build build-asan build-fuzz build-mingw-i686 build-package dist

# make package: the release files in dist/: the Debian package, the Windows
# program's zip, the source archive and their SHA256SUMS (tools/make-packages).
.PHONY: package
package:
	@tools/install-deps package
	JOBS=$(JOBS) tools/make-packages dist

# make fuzz: the loader's fuzzer for FUZZ_SECONDS on FUZZ_WORKERS processes,
# seeded with the committed corpus and the fixtures. New inputs go to
# build-fuzz/corpus, a crash to build-fuzz/crashes/ (and the run stops).
FUZZ_SECONDS ?= 180
FUZZ_WORKERS ?= 4
.PHONY: fuzz
fuzz:
	@tools/install-deps fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus build-fuzz/crashes
	build-fuzz/fuzz/fuzz_bitmap_loader -fork=$(FUZZ_WORKERS) -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=65536 -timeout=10 -dict=fuzz/bitmap.dict -artifact_prefix=build-fuzz/crashes/ \
	  build-fuzz/corpus tests/fuzz_corpus tests/fixtures

# make bench: times the kernel against its alternatives, the memory roofs and
# the floor of a one-byte step (about four minutes), in counter ticks and core
# cycles, and writes the run's record, tables and plots under build/bench/runs
# (named by MACHINE, by default a name made from the processor's description).
# make bench-record adds the newest run (or RUN=build/bench/runs/....json) to
# the committed results in docs/bench, one page a machine. The test packages
# include Google Benchmark and gnuplot (tools/packages/bench.txt).
MACHINE ?=
RUN ?=
.PHONY: bench bench-record
bench: deps-test build
	bench/run-benchmarks build $(MACHINE)

bench-record:
	bench/record-results $(RUN)

# make bench-dialog: how long the open-file dialog stays on screen after each
# way of answering it, beside bare GTK file choosers (about five minutes;
# docs/dialog-benchmark.md). It prints its tables and writes nothing.
RUNS ?= 7
.PHONY: bench-dialog
bench-dialog: deps-test build
	bench/dialog-latency build $(RUNS)

# make bench-window: the result window's idle cost under X11 and Wayland, how
# soon a key ends it and its first paint of large images, beside a bare GTK
# window (docs/window-benchmark.md). It prints its tables and writes nothing.
WINDOW_RUNS ?= 5
.PHONY: bench-window
bench-window: deps-test build
	bench/window-costs build $(WINDOW_RUNS)
