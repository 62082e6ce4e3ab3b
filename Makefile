# The two commands of the README. Both install what is missing first.
.PHONY: run test bench setup

JOBS ?= $(shell nproc)

setup:
	bash scripts/setup

run: setup
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target vorpido
	./build/release/vorpido $(ARGS)

test: setup
	cmake --preset default
	cmake --build --preset default -j$(JOBS)
	ctest --preset default

bench: setup
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target bench
