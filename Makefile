# Builds and tests in out-of-tree CMake folders under build/.
#   make run    build everything and start the console host
#   make test   build and run every test: plain, under the sanitizers, the
#               32-bit build, the Windows DLLs, then a bounded run of each
#               fuzz target
#   make bench  build for speed and run the benchmarks
#   make dist   the Windows DLLs, ready to install, in build/dist
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run build test test-plain test-sanitize test-m32 test-windows windows dist fuzz clean

build:
	cmake -S . -B build/plain $(CMAKE_FLAGS) >/dev/null
	cmake --build build/plain -j $(JOBS)

# The host starts in build/plain/host/applets, where test.so and tumbler.so
# sit side by side; launcher.so sits beside the host.
run: build
	cd build/plain/host/applets && exec ../host

test: test-plain test-sanitize test-m32 test-windows fuzz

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

# The Windows DLLs, cross-built with mingw-w64: 64-bit in build/windows64,
# whose tests run under wine64, and 32-bit in build/windows32, which this
# kernel cannot run: there only the DLLs' tables are checked.
windows:
	cmake -S . -B build/windows64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(CMAKE_FLAGS) >/dev/null
	cmake --build build/windows64 -j $(JOBS)
	cmake -S . -B build/windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake $(CMAKE_FLAGS) >/dev/null
	cmake --build build/windows32 -j $(JOBS)

test-windows: windows
	cd build/windows64 && ctest --output-on-failure -j $(JOBS)
	cd build/windows32 && ctest --output-on-failure

# build/dist/windows-x64 and windows-x86: the three DLLs of each build,
# stripped of their debugging information, and how to install them.
dist: windows
	rm -rf build/dist
	for target in x64:windows64:x86_64 x86:windows32:i686; do \
	  set -e; IFS=: read -r arch build triple <<< "$$target"; \
	  mkdir -p build/dist/windows-$$arch; \
	  for dll in launcher/launcher.dll applets/tumbler/tumbler.dll applets/test/test.dll; do \
	    $$triple-w64-mingw32-strip -o build/dist/windows-$$arch/$$(basename $$dll) build/$$build/$$dll; \
	  done; \
	  sed 's/$$/\r/' dist/INSTALL.txt > build/dist/windows-$$arch/INSTALL.txt; \
	done
	ls -l build/dist/*

# The fuzz targets, built with clang, each run for FUZZ_SECONDS; any finding
# fails. Longer: make fuzz FUZZ_SECONDS=3600, or tests/fuzz/run_fuzzer.
FUZZ_SECONDS ?= 45
fuzz:
	cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DBUILD_HOST=OFF -DBUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target split_arguments_fuzz generate_fuzz
	tests/fuzz/run_fuzzer split $(FUZZ_SECONDS)
	tests/fuzz/run_fuzzer generate $(FUZZ_SECONDS)

# Benchmarks: the peers they compare with installed (bench/install_peers), a
# Release build in build/bench, then every benchmark program in turn, each
# ending with its table of ratios (bench/run_all), and last the rows that were
# skipped and why. Not part of test.
.PHONY: bench
bench:
	bench/install_peers
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build build/bench -j $(JOBS) --target benchmarks
	bench/run_all build/bench

clean:
	rm -rf build
