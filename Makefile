# The two commands of the README: `make run` and `make test`. Both install what is missing first.
# `make install` lays Quellhort out for one user below PREFIX; `make uninstall` takes it away.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)
DIST := $(BUILD_DIR)/dist
PREFIX ?= $(HOME)/.local

.PHONY: all bootstrap configure build run test install uninstall test-sanitize test-thread \
    bench fuzz format clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@mkdir -p $(BUILD_DIR)
	@cmake -S . -B $(BUILD_DIR) -DQH_WERROR=$(WERROR) > $(BUILD_DIR)/configure.log 2>&1 \
		|| { cat $(BUILD_DIR)/configure.log; exit 1; }

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-quellhort $(DIST)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	@scripts/install-quellhort $(BUILD_DIR) "$(PREFIX)"

uninstall:
	@scripts/install-quellhort --uninstall "$(PREFIX)"

# The whole suite again with the address and undefined-behaviour sanitizers, and the tests of
# the programs' threads with the thread sanitizer, each in a build folder of its own.
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
test-sanitize: bootstrap
	@mkdir -p $(ASAN_DIR)
	@cmake -S . -B $(ASAN_DIR) -DQH_SANITIZE=ON -DQH_WERROR=$(WERROR) > $(ASAN_DIR)/configure.log 2>&1 \
		|| { cat $(ASAN_DIR)/configure.log; exit 1; }
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

test-thread: bootstrap
	@mkdir -p $(TSAN_DIR)
	@cmake -S . -B $(TSAN_DIR) -DQH_SANITIZE=thread -DQH_WERROR=$(WERROR) > $(TSAN_DIR)/configure.log 2>&1 \
		|| { cat $(TSAN_DIR)/configure.log; exit 1; }
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target thread_tests
	@cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) -L threads

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks $(BUILD_DIR)

# The fuzz targets in a build folder of their own, each run for FUZZ_SECONDS.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	@mkdir -p $(FUZZ_DIR)
	@cmake -S . -B $(FUZZ_DIR) -DQH_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		> $(FUZZ_DIR)/configure.log 2>&1 || { cat $(FUZZ_DIR)/configure.log; exit 1; }
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

format: configure
	@cmake --build $(BUILD_DIR) --target format

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR) $(TSAN_DIR)
