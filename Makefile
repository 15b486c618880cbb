# The two commands of README.md: `make run` builds and starts PELDOR, `make test` builds and runs
# every test: the fuzzers for a short while, then the suite once plainly and once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)

.PHONY: run test build bench fuzz web clean

run: build
	./build/peldor

build:
	scripts/install-deps.sh run
	cmake -S . -B build -DPELDOR_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS)

test:
	scripts/install-deps.sh test
	cmake -S . -B build-test >/dev/null
	cmake --build build-test -j $(JOBS)
	cmake -S . -B build-asan -DPELDOR_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	scripts/run-fuzzers.sh
	cd build-test && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build-bench -DPELDOR_TESTS=OFF -DPELDOR_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build-bench -j $(JOBS)
	scripts/run-benchmarks.sh build-bench

# The browser page, into build-web/page (README: opening and hosting it).
web:
	scripts/build-web.sh

clean:
	rm -rf build build-test build-asan build-bench build-fuzz build-web
