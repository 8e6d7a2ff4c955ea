# Front door. Every target installs what it needs first (scripts/setup is idempotent).
.PHONY: setup build run test test-asan bench fuzz clean

ARGS ?=

setup:
	@bash scripts/setup

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev

run: build
	@./build/dev/halcyra $(ARGS)

test: build
	@ctest --preset dev

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target halcyra_bench
	@./build/release/halcyra_bench

fuzz: setup
	@CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DHALCYRA_FUZZ=ON -DHALCYRA_BENCH=OFF >/dev/null
	@cmake --build build/fuzz --target fuzz-run

clean:
	@rm -rf build
