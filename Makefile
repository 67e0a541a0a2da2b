# Builds and tests in out-of-tree CMake folders under build/.
#   make run    build everything and start the console host
#   make test   build and run every test: plain, then under the sanitizers
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run build test test-plain test-sanitize clean

build:
	cmake -S . -B build/plain $(CMAKE_FLAGS) >/dev/null
	cmake --build build/plain -j $(JOBS)

# The host starts in build/plain/host/applets, where test.so and tumbler.so
# sit side by side; launcher.so sits beside the host.
run: build
	cd build/plain/host/applets && exec ../host

test: test-plain test-sanitize

test-plain: build
	cd build/plain && ctest --output-on-failure -j $(JOBS)

# AddressSanitizer with LeakSanitizer on, and UndefinedBehaviorSanitizer; any
# finding ends the run with a failure.
test-sanitize:
	cmake -S . -B build/sanitize -DSANITIZE=ON -DBUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build build/sanitize -j $(JOBS)
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
