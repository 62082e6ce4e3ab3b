# The two commands of the README. Both install what is missing first.
.PHONY: run test bench package

JOBS ?= $(shell nproc)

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
