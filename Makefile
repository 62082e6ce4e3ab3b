# The two commands of the README. Both install what is missing first.
.PHONY: run test bench setup

setup:
	bash scripts/setup

run: setup
	cmake --preset release
	cmake --build --preset release -j --target vorpido
	./build/release/vorpido $(ARGS)

test: setup
	cmake --preset default
	cmake --build --preset default -j
	ctest --preset default

bench: setup
	cmake --preset release
	cmake --build --preset release -j --target bench
