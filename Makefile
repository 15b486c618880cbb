# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of README.md: `make run` builds and starts PELDOR, `make test` builds and runs
# every test: the fuzzers for a short while, then the suite plainly (the only tree that runs the
# differential sweeps of the web build's arithmetic in full), the browser page in headless
# Chromium, the suite under AddressSanitizer and UndefinedBehaviorSanitizer, and in Release builds
# of g++ and clang++ (the benchmarks built too), warnings as errors in each; and the program built
# without sound.
JOBS ?= $(shell nproc)
export JOBS
MAKEFLAGS += --no-print-directory

.PHONY: run test build bench fuzz web clean

run: build
	./build/peldor

build:
	scripts/install-deps.sh run
	cmake -S . -B build -DPELDOR_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS)

test:
	@scripts/install-deps.sh test
	@scripts/run-fuzzers.sh
	@scripts/test-step.sh build build-test -DPELDOR_LONG_SWEEPS=ON
	@scripts/test-step.sh check build-test
	@scripts/run-web-tests.sh build-test
	@scripts/test-step.sh build build-asan -DPELDOR_SANITIZE=ON
	@scripts/test-step.sh check build-asan
	@scripts/test-step.sh build build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DPELDOR_BENCHMARKS=ON
	@scripts/test-step.sh check build-release
	@scripts/test-step.sh build build-release-clang -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DPELDOR_BENCHMARKS=ON
	@scripts/test-step.sh check build-release-clang
	@scripts/test-step.sh build build-silent -DPELDOR_SOUND=OFF -DPELDOR_TESTS=OFF

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build-bench -DPELDOR_TESTS=OFF -DPELDOR_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build-bench -j $(JOBS)
	scripts/run-benchmarks.sh build-bench

# The browser page, into build-web/page (README: opening and hosting it).
web:
	scripts/build-web.sh

clean:
	rm -rf build build-test build-asan build-release build-release-clang build-silent build-bench \
	  build-fuzz build-fuzz.log build-web
