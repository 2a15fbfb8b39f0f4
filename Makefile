# Kelvora: the two entry points.
#   make run   installs what is missing, builds, starts Kelvora
#   make test  installs what is missing, builds, runs every test (GUI tests under Xvfb)
#   make fuzz  installs clang, builds the fuzz targets (ASan, UBSan) in build-fuzz/, runs each
#              for FUZZ_SECONDS (60) from the committed seeds
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test fuzz bench clean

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
	cd $(BUILD_DIR) && env -u DBUS_SESSION_BUS_ADDRESS xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j $(JOBS)

fuzz:
	@bash scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON -DKV_BENCH=OFF $(CMAKE_FLAGS)
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@bash scripts/run-fuzz $(FUZZ_DIR)/bin $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
