# Kelvora: the two entry points.
#   make run   installs what is missing, builds, starts Kelvora
#   make test  installs what is missing, builds, runs every test (GUI tests under Xvfb)
#   make test-sanitize  the same suite built with ASan and UBSan in build-asan/, the toolkit's
#              own start-up leaks suppressed (scripts/lsan-suppressions.txt)
#   make fuzz  installs clang, builds the fuzz targets (ASan, UBSan) in build-fuzz/, runs each
#              for FUZZ_SECONDS (60) from the committed seeds
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
ASAN_DIR ?= build-asan
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
# GTK's accessibility bridge is not started: it would only connect to a bus the tests lack.
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 NO_AT_BRIDGE=1

.PHONY: all deps configure build run test test-sanitize fuzz bench clean

all: build

deps:
	@bash scripts/install-deps $(if $(findstring KV_BENCH=OFF,$(CMAKE_FLAGS)),,--bench)

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/kelvora

test: build
	cd $(BUILD_DIR) && env -u DBUS_SESSION_BUS_ADDRESS $(XVFB) ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_SANITIZE=ON -DKV_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && env -u DBUS_SESSION_BUS_ADDRESS $(SANITIZER_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS)

fuzz:
	@bash scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON -DKV_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzz $(FUZZ_DIR)/bin $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR)
