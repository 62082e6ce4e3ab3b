# The two commands of the README. Both install what is missing first.
.PHONY: run test bench package economy-picture

JOBS ?= $(shell nproc)
# CMake's own makefiles call make again for every target; their directory lines
# would bury the game's output.
MAKEFLAGS += --no-print-directory

run:
	bash scripts/setup run
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target vorpido
	./build/release/vorpido $(ARGS)

test:
	bash scripts/setup test
	cmake --preset default
	cmake --build --preset default -j$(JOBS)
	ctest --preset default

bench:
	bash scripts/setup bench
	cmake --preset bench
	cmake --build --preset bench -j$(JOBS) --target bench

# A Debian package of the release build, in build/release.
package:
	bash scripts/setup run
	cmake --preset release
	cmake --build --preset release -j$(JOBS)
	cd build/release && cpack

# The pictures of docs/economy-report.md: 48 hours of greedy play, and three
# tap rates compared, drawn by the game itself.
economy-picture:
	bash scripts/setup run
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target vorpido vorpido-simulate
	rm -rf build/economy-picture
	./build/release/vorpido --simulate 48 --report build/economy-picture
	cp build/economy-picture/report.png docs/economy-report.png
	rm -rf build/economy-compare
	./build/release/vorpido --simulate 48 --compare taps-per-second=1,5,20 --report build/economy-compare
	cp build/economy-compare/report.png docs/economy-compare.png
