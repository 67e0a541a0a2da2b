# Builds and tests in out-of-tree CMake folders under build/.
#   make run    build everything and start the console host
#   make test   build and run every test: plain, under the sanitizers, the
#               32-bit build, then a bounded run of each fuzz target
#   make bench  build for speed and run the benchmarks
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run build test test-plain test-sanitize test-m32 fuzz clean

build:
	cmake -S . -B build/plain $(CMAKE_FLAGS) >/dev/null
	cmake --build build/plain -j $(JOBS)

# The host starts in build/plain/host/applets, where test.so and tumbler.so
# sit side by side; launcher.so sits beside the host.
run: build
	cd build/plain/host/applets && exec ../host

test: test-plain test-sanitize test-m32 fuzz

test-plain: build
	cd build/plain && ctest --output-on-failure -j $(JOBS)

# AddressSanitizer with LeakSanitizer on, and UndefinedBehaviorSanitizer; any
# finding ends the run with a failure.
test-sanitize:
	cmake -S . -B build/sanitize -DSANITIZE=ON -DBUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build/sanitize -j $(JOBS)
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The 32-bit x86 build, where the host records have their exact sizes: the
# modules, the platform layer and the unit tests (see cmake/m32.cmake).
test-m32:
	cmake -S . -B build/m32 -DCMAKE_TOOLCHAIN_FILE=cmake/m32.cmake $(CMAKE_FLAGS) >/dev/null
	cmake --build build/m32 -j $(JOBS)
	cd build/m32 && ctest --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang, each run for FUZZ_SECONDS; any finding
# fails. Longer: make fuzz FUZZ_SECONDS=3600, or tests/fuzz/run_fuzzer.
FUZZ_SECONDS ?= 45
fuzz:
	cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DBUILD_HOST=OFF -DBUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target split_arguments_fuzz generate_fuzz
	tests/fuzz/run_fuzzer split $(FUZZ_SECONDS)
	tests/fuzz/run_fuzzer generate $(FUZZ_SECONDS)

# Benchmarks: a Release build in build/bench, then every benchmark program in
# turn, each ending with its table of ratios (bench/run_all). Not part of test.
.PHONY: bench
bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build build/bench -j $(JOBS) --target benchmarks
	bench/run_all build/bench

clean:
	rm -rf build
