# Builds and tests in out-of-tree CMake folders under build/. Each of the
# commands below first installs what it needs and the machine lacks
# (tools/need).
#   make run    build the console host and the modules, without the tests,
#               and start the host
#   make test   build and run every test: plain, under the sanitizers, the
#               32-bit build, the Windows DLLs (64- and 32-bit, under Wine),
#               then a bounded run of each fuzz target
#   make bench  build for speed and run the benchmarks
#   make kit    the kit for writing applets on Windows, in build/kit: the
#               DLLs and the runner of both architectures, without the tests
#               (mingw-w64 alone, no GoogleTest, no Wine)
#   make dist   the downloads of a release, in build/dist: a zip of the DLLs
#               for each kind of Windows, a zip of the kit, the Linux install
#               as .tar.gz and .deb, and SHA256SUMS
# Every build here is one of the project's own: warnings are errors
# (WARNINGS_AS_ERRORS, off in a plain cmake build). CMAKE_FLAGS come last
# and may override it.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
OWN_FLAGS = -DWARNINGS_AS_ERRORS=ON
# CMake's own make runs inside ours: no "Entering directory" for each level.
MAKEFLAGS += --no-print-directory

.PHONY: run build configure-run configure-plain test test-plain test-sanitize test-m32 test-windows windows kit dist \
        fuzz clean need-run need-test need-bench need-kit need-dist

need-run:
	@tools/need run
need-test:
	@tools/need test
need-bench:
	@tools/need bench
need-kit:
	@tools/need kit
need-dist:
	@tools/need dist

# The three steps of every stage, written once:
#   $(call configure,FOLDER,FLAGS)         configure FOLDER, one of the project's own builds
#   $(call compile,FOLDER[,TARGETS])        build it: the targets named, or everything
#   $(call check,FOLDER[,ENVIRONMENT])      run its tests, the variables given set
configure = cmake -S . -B $(1) $(OWN_FLAGS) $(2) $(CMAKE_FLAGS)
compile = cmake --build $(1) -j $(JOBS)$(if $(2), --target $(2))
check = cd $(1) && $(2) ctest --output-on-failure -j $(JOBS)

# A folder configured without a line per compiled file, and without CMake's
# routine probing lines: what remains (a missing optional peer, a warning, an
# error) shows. $(call quiet-configure,FOLDER,FLAGS)
CMAKE_ROUTINE = ^-- (The [A-Z]+ compiler|Detecting|Check for working|Looking for|Performing Test|Found|Configuring done|Generating done|Build files)
quiet-configure = set -o pipefail; $(call configure,$(1),-DCMAKE_RULE_MESSAGES=OFF $(2)) \
	  | { grep -Ev '$(CMAKE_ROUTINE)' || true; }

# build/run: the product alone, without the tests (so without GoogleTest and
# Google Benchmark).
configure-run:
	@$(call quiet-configure,build/run,-DBUILD_TESTING=OFF)

# The downloads that make dist writes, for the test (downloads) that unpacks
# and uses them in the plain and the Windows builds.
RELEASE_FLAGS = -DRELEASE_DIR=$(CURDIR)/build/dist

# build/plain: everything, the tests and the benchmarks included.
configure-plain:
	@$(call quiet-configure,build/plain,$(RELEASE_FLAGS))

build: need-test configure-plain
	$(call compile,build/plain)

# Only what the host runs: the host, launcher.so beside it, and test.so and
# tumbler.so in build/run/host/applets, where the host starts.
run: need-run configure-run
	@$(call compile,build/run,host)
	cd build/run/host/applets && exec ../applet-host

test: test-plain test-sanitize test-m32 test-windows fuzz

test-plain: need-test build dist
	$(call check,build/plain)

# AddressSanitizer with LeakSanitizer on, and UndefinedBehaviorSanitizer; any
# finding ends the run with a failure.
SANITIZER_OPTIONS = ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: need-test
	$(call configure,build/sanitize,-DSANITIZE=ON -DBUILD_BENCH=OFF)
	$(call compile,build/sanitize)
	$(call check,build/sanitize,$(SANITIZER_OPTIONS))

# The 32-bit x86 build, where the host records have their exact sizes: the
# modules, the platform layer and the unit tests (see cmake/m32.cmake).
test-m32: need-test
	$(call configure,build/m32,-DCMAKE_TOOLCHAIN_FILE=cmake/m32.cmake)
	$(call compile,build/m32)
	$(call check,build/m32)

# The Windows DLLs, cross-built with mingw-w64: 64-bit in build/windows64 and
# 32-bit in build/windows32, each with its tests and its Wine prefix. The
# 32-bit Wine is tried first: where this machine can run none, natively or
# through qemu-i386, the stage stops at once with one line that says why.
windows: need-test
	@cmake/applet-wine 32 --check
	$(call configure,build/windows32,$(RELEASE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake)
	$(call configure,build/windows64,$(RELEASE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
	$(call compile,build/windows64)
	$(call compile,build/windows32)

# The tests of both under Wine: 64-bit under wine64, 32-bit under 32-bit Wine
# (through qemu-i386 where the kernel runs no 32-bit program).
# On a loaded machine Wine now and then ends a program as it starts, with
# status 1 and nothing printed (twice in about 9,000 runs of these tests
# here, each time in a different program), so a Windows test that fails runs
# once more before it counts as failed. The same code's tests on Linux run
# only once.
WINE_RETRY = --repeat until-pass:2
test-windows: windows dist
	$(call check,build/windows64) $(WINE_RETRY)
	$(call check,build/windows32) $(WINE_RETRY)

# build/kit: the applet kit, what cmake/install.cmake installs from two
# Windows Release builds without the tests (build/kit64, build/kit32): in
# windows-x64 and windows-x86 the three DLLs and applet-run.exe of each,
# stripped, and how to install them; the declarations, the CMake package and
# the example applets. Nothing here runs a Windows program.
KIT_FLAGS = -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF --no-warn-unused-cli
kit: need-kit
	@$(call quiet-configure,build/kit64,$(KIT_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
	@$(call quiet-configure,build/kit32,$(KIT_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake)
	$(call compile,build/kit64)
	$(call compile,build/kit32)
	rm -rf build/kit
	cmake --install build/kit64 --prefix build/kit --strip >/dev/null
	cmake --install build/kit32 --prefix build/kit --strip >/dev/null

# build/dist: the downloads (tools/dist), from the kit and from the Linux
# install of a Release build without the tests (build/linux), then their
# hashes checked as a user checks them.
dist: kit need-dist
	@$(call quiet-configure,build/linux,$(KIT_FLAGS))
	$(call compile,build/linux)
	tools/dist build/kit build/linux build/dist
	cd build/dist && sha256sum --quiet -c SHA256SUMS && ls -l

# The fuzz targets, built with clang, each run for FUZZ_SECONDS; any finding
# fails. Longer: make fuzz FUZZ_SECONDS=3600, or tests/fuzz/run_fuzzer.
FUZZ_SECONDS ?= 45
fuzz: need-test
	$(call configure,build/fuzz,-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBUILD_HOST=OFF \
	  -DBUILD_BENCH=OFF)
	$(call compile,build/fuzz,split_arguments_fuzz generate_fuzz)
	tests/fuzz/run_fuzzer split $(FUZZ_SECONDS)
	tests/fuzz/run_fuzzer generate $(FUZZ_SECONDS)

# Benchmarks: the peers they compare with installed (tools/need bench), a
# Release build in build/bench without the tests, then every benchmark program
# in turn, each ending with its table of ratios (bench/run_all), and last the
# rows that were skipped and why. Not part of test.
.PHONY: bench
bench: need-bench
	$(call configure,build/bench,-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCH=ON) >/dev/null
	$(call compile,build/bench,benchmarks)
	bench/run_all build/bench

clean:
	rm -rf build
