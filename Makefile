# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test (the plain build, the sanitizer build, the
# thread-sanitizer build, a short run of each fuzz target and the Debian
# package, installed and checked). Both install what they need first.
# `make package` builds the Debian package alone, `make dist` the source
# tarball; `make fuzz RUNS=<inputs> [FUZZ_TARGETS=<names>]` fuzzes at length.

JOBS ?= $(shell nproc)
BUILD ?= build/release
ASAN_BUILD ?= build/asan
TSAN_BUILD ?= build/tsan
FUZZ_BUILD ?= build/fuzz
PACKAGE_BUILD ?= build/package
DIST ?= build/dist
RUNS ?= 10000000
FUZZ_TARGETS ?=
GENERATOR ?= Ninja

.PHONY: run test deps build build-asan build-tsan build-fuzz fuzz package dist bench bench-render gallery clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGYR_SANITIZE=ON -DGYR_BUILD_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Only the tests of Qt-free libraries: Qt itself is not thread-sanitized.
build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYR_SANITIZE_THREAD=ON -DGYR_BUILD_BENCHMARKS=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target gyr_tests

build-fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGYR_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target gyr_fuzz_targets

fuzz: build-fuzz
	./scripts/run-fuzz.sh $(FUZZ_BUILD) $(RUNS) $(FUZZ_TARGETS)

run: build
	$(BUILD)/src/app/gyrandel3

# The Debian package, built by dpkg-buildpackage from the source tarball of
# the last commit, with Debian's build flags: $(PACKAGE_BUILD)/gyrandel3_<version>_<arch>.deb.
package: deps
	./scripts/build-package.sh $(PACKAGE_BUILD) $(JOBS)

# The source tarball of the last commit: $(DIST)/gyrandel3-<version>.tar.xz.
dist:
	./scripts/make-dist.sh $(DIST)

test: build build-asan build-tsan build-fuzz package
	GYR_PACKAGE_DIR=$(PACKAGE_BUILD) ./scripts/run-tests.sh $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)

bench: build
	$(BUILD)/tests/bench/gyrandel_bench

# gyrandel3-render: a poster and SVG pictures, timed (README, "Command line").
bench-render: deps
	BUILD=$(BUILD) ./scripts/bench-render.sh

# The README's gallery, drawn by gyrandel3-render.
gallery: deps
	BUILD=$(BUILD) ./scripts/gallery.sh

clean:
	rm -rf build
