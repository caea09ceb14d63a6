# The two set-up commands are `make run` and `make test`; the rest serve development.
PRESET ?= dev
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
LARKSPIN_WERROR ?= OFF
CTEST_FLAGS ?= --output-on-failure --timeout 300
RUN_DATA ?= build/run-data
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
FUZZ_TARGETS ?=

.PHONY: deps configure build test run bench asan tsan fuzz format format-check clean

deps:
	@scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) -DLARKSPIN_WERROR=$(LARKSPIN_WERROR) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build format-check
	@cd $(BUILD) && ctest -j $(JOBS) $(CTEST_FLAGS) -LE 'tsan|bench'
	@$(MAKE) --no-print-directory asan LARKSPIN_WERROR=$(LARKSPIN_WERROR)
	@$(MAKE) --no-print-directory tsan LARKSPIN_WERROR=$(LARKSPIN_WERROR)

run: build
	@cmake --build $(BUILD) --target content_v1 content_v2 > /dev/null
	@scripts/run.sh $(BUILD) $(RUN_DATA)

bench:
	@$(MAKE) --no-print-directory PRESET=release configure
	@cmake --build build/release -j $(JOBS) --target bench_all
	@scripts/bench.sh build/release

# The whole suite again under the address and undefined-behaviour sanitizers, built with clang so
# its thread-safety analysis checks the lock annotations; then the main job (what `make run`
# does) under them, where LeakSanitizer fails the run on a leak at exit.
asan:
	@$(MAKE) --no-print-directory PRESET=asan build
	@cd build/asan && ctest -j $(JOBS) $(CTEST_FLAGS) -LE 'tsan|bench'
	@cmake --build build/asan --target content_v1 content_v2 > /dev/null
	@scripts/run.sh build/asan build/asan/run-data > build/asan/main-job.log 2>&1 \
		|| { tail -n 40 build/asan/main-job.log >&2; echo "asan: the main job failed; see build/asan/main-job.log" >&2; exit 1; }
	@echo "asan: the main job ran without a sanitizer report"

# Only the threaded suites run under the thread sanitizer; they carry the tsan label.
tsan:
	@$(MAKE) --no-print-directory PRESET=tsan configure
	@scripts/tsan.sh build/tsan $(JOBS)

# Each fuzz target for FUZZ_SECONDS (FUZZ_PARALLEL at once; FUZZ_TARGETS picks some), keeping
# new corpus entries under build/fuzz/corpus. `make test` replays only the checked-in inputs.
fuzz:
	@$(MAKE) --no-print-directory PRESET=fuzz build
	@scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails on any tracked source that `make format` would change.
format-check:
	@files=$$(git ls-files '*.h' '*.cpp') && echo "$$files" | xargs clang-format --dry-run -Werror \
		|| { echo "format: sources differ from .clang-format; run make format" >&2; exit 1; }

clean:
	@rm -rf build
