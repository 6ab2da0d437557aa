# Velmor: top-level commands. `make run` and `make test` do all the set-up.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
ARGS    ?=

.PHONY: all deps configure build run test bench check-generated check-layers fuzz sanitize tsan clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/velmor-thermofluids $(ARGS)

check-generated: deps
	@bash scripts/check-generated.sh

check-layers:
	@bash scripts/check-layers.sh

test: build check-generated check-layers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmark programs, then the reader's instruction budget (callgrind;
# skipped where valgrind is not installed).
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks vo-run
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/reader_instructions.sh"
	@if command -v valgrind >/dev/null 2>&1; then bash bench/reader_instructions.sh $(BUILD)/vo-run; \
	else echo "valgrind is not installed: the reader's instruction budget is not measured"; fi

# Fuzzing: builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in $(FUZZ_BUILD) and runs each for FUZZ_TIME
# seconds, FUZZ_JOBS at once (FUZZ_TARGETS picks some: `make fuzz FUZZ_TARGETS="json unit"`).
FUZZ_BUILD   ?= build-fuzz
FUZZ_TIME    ?= 180
FUZZ_JOBS    ?= 1
FUZZ_TARGETS ?=

fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOR_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@bash scripts/fuzz-run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The sanitizer build and its tests plus short fuzz runs, as CI runs them.
sanitize: deps
	@bash scripts/ci-sanitize.sh

# The ThreadSanitizer build and its tests, as CI runs them.
tsan: deps
	@bash scripts/ci-tsan.sh

clean:
	rm -rf $(BUILD)
