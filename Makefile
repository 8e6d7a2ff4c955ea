# Front door. Every target installs what it needs first (scripts/setup is idempotent).
.PHONY: setup build run test format test-asan bench fuzz balance soak clean

ARGS ?=
# Run time of each fuzz target in `make fuzz` (s).
FUZZ_SECONDS ?= 60

setup:
	@bash scripts/setup

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

# The game alone: tests and benchmarks are built by `make test` / `make bench`.
run: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target halcyra_app
	@./build/dev/halcyra $(ARGS)

# Window and screenshot tests need a display: without one, the suite runs under Xvfb
# with Mesa's software OpenGL (both installed by scripts/setup).
XVFB = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1280x24")

test: build
	@$(XVFB) ctest --preset dev

# The suite includes the house-rule checks (include layering, formatting); this fixes the formatting.
format: setup
	@bash scripts/checks/format --fix

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@env -u DISPLAY ctest --preset asan
	@# The GL driver keeps allocations past its unload, out of reach of leak suppressions:
	@# the window and screenshot tests are checked for memory errors with leak checking off.
	@xvfb-run -a -s "-screen 0 1280x1280x24" env ASAN_OPTIONS=detect_leaks=0 \
		ctest --preset asan -R 'Window|Screenshot|ProbeColours|HeadlessRun|Hud'

# The balancing report with its defaults (8 seeds of the built-in economy, 60 simulated minutes)
# into build/balance; BALANCE_ARGS adds options or variant files (`halcyra balance --help`).
BALANCE_ARGS ?=
balance: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target halcyra_app
	@./build/dev/halcyra balance $(BALANCE_ARGS)

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target halcyra_bench
	@$(XVFB) ./build/release/halcyra_bench

fuzz: setup
	@CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DHALCYRA_FUZZ=ON -DHALCYRA_BENCH=OFF \
		-DHALCYRA_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build build/fuzz --target fuzz-run

# The soak, not in CI: the bot plays on a few data folders, killed at random moments and started
# again on them, every save checked (docs/RELIABILITY.md); about four cores. Results in SOAK_WORK.
SOAK_SEEDS ?= 1,2,3
SOAK_PACED_SEEDS ?= 101,102,103,104,105,106,107,108
SOAK_KILLS ?= 10000
SOAK_HOURS ?= 0
SOAK_MINUTES ?= 0
SOAK_JOBS ?= 3
SOAK_WORK ?= build/soak

soak: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev --target halcyra_app halcyra_soak
	@./build/dev/halcyra_soak --seeds $(SOAK_SEEDS) --paced-seeds $(SOAK_PACED_SEEDS) --kills $(SOAK_KILLS) \
		--hours $(SOAK_HOURS) --minutes $(SOAK_MINUTES) --jobs $(SOAK_JOBS) --work $(SOAK_WORK)

clean:
	@rm -rf build
