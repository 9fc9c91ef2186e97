# Driftleaf: `make run` sets up, builds and starts the program; `make test` sets up and runs
# every test. Set-up installs what is missing on Debian (with sudo when not root).

.PHONY: all setup build run demo test test-behaviour test-e2e bench fuzz format clean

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

# Behaviour tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the end-to-end
# tests of the real program on a private X server.
test: setup test-behaviour test-e2e

test-behaviour:
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan -j $(JOBS)
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE e2e

test-e2e: build
	@ctest --test-dir build --output-on-failure -L e2e

bench: build
	@scripts/bench.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-asan build-tidy
