# Driftleaf: `make run` sets up, builds and starts the program; `make test` sets up and runs
# every test. Set-up installs what is missing on Debian (with sudo when not root).

.PHONY: all setup build run demo install package test test-behaviour test-fuzz test-e2e bench \
        fuzz fuzz-build format clean

JOBS ?= $(shell nproc)

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run.sh

demo: build
	@scripts/demo.sh

# Installs the program and its files under PREFIX (DESTDIR=… stages them elsewhere).
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix "$(PREFIX)"

# The Debian package build/driftleaf_<version>_<arch>.deb.
package: build
	@cd build && cpack -G DEB

# Behaviour tests under AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each
# fuzzing harness, then the end-to-end tests of the real program on a private X server.
test: setup test-behaviour test-fuzz test-e2e

test-behaviour:
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan -j $(JOBS)
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE e2e

# The libFuzzer harnesses of fuzz/, built with clang in build-fuzz/: `make fuzz` runs each for
# FUZZ_SECONDS, the test run for FUZZ_SMOKE_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 10

test-fuzz: fuzz-build
	@scripts/fuzz.sh $(FUZZ_SMOKE_SECONDS)

fuzz: setup fuzz-build
	@scripts/fuzz.sh $(FUZZ_SECONDS)

fuzz-build:
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDRIFTLEAF_FUZZ=ON -DDRIFTLEAF_QT=OFF -DDRIFTLEAF_TESTS=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# A failed end-to-end test runs once more before it fails the run (see README).
test-e2e: build
	@ctest --test-dir build --output-on-failure -L e2e --repeat until-pass:2

bench: build
	@scripts/bench.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-asan build-tidy build-fuzz
