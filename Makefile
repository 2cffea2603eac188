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
	ctest --preset asan -j $(JOBS) -L unit

clean:
	rm -rf build build-asan
