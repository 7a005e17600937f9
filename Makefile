# make run   - build and start Vorn on the current display
# make test  - build everything (sanitizers on) and run every test
# make windows - cross-build the core, vorn-selftest.exe, vorn-measure.exe, its tests and benchmarks for Windows (build/windows)
# make bench - build optimised and run the benchmarks
# make screenshots - pictures of Vorn's windows under a private Xvfb, in build/screenshots
# make fuzz  - every fuzz target for FUZZ_SECONDS (default 120) with clang, libFuzzer, ASan+UBSan
# make e2e-busy - every end-to-end set E2E_RUNS times (default 3) with a busy loop on every core (E2E_FILTER, a ctest regular expression, picks cases)
# make soak  - the release build typed at for SOAK_SECONDS (default 600) under Xvfb, checked for lost, doubled and stuck keys and memory growth
# make data  - rebuild the built-in lists in data/ from their pinned sources
# make model - rebuild only the context model (data/en-US/*/contextModel.bin)
# make tables - rebuild only the tables of the big lists (data/en-US/*/*.tbl) from the lists in data/
# make package - build the Debian package build/package/vorn_*.deb
# make package-test - install that package into a fresh Debian root and start it there
JOBS    ?= $(shell nproc)
DEBUG   := build/debug
FUZZ    := build/fuzz
FUZZ_SECONDS ?= 120
SOAK_SECONDS ?= 600
SOAK_SEED    ?= $(shell date +%s)
SOAK_VORN    ?= $(abspath $(RELEASE)/src/app/vorn)
E2E_RUNS     ?= 3
E2E_FILTER   ?= .
RELEASE := build/release
WINDOWS := build/windows
PACKAGE := build/package
DATA    := build/data
ARGS    ?=

.PHONY: all deps windows windows-deps test bench run clean data model tables screenshots package package-test fuzz soak e2e-busy

all: $(RELEASE)/.configured
	cmake --build $(RELEASE) -j$(JOBS)

deps:
	@scripts/install-deps

$(DEBUG)/.configured: CMakeLists.txt | deps
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF
	@touch $@

$(RELEASE)/.configured: CMakeLists.txt | deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=OFF
	@touch $@

# The Windows build and its tests run beside the Linux tests (scripts/run-tests).
test: deps $(DEBUG)/.configured $(WINDOWS)/.configured
	cmake --build $(DEBUG) -j$(JOBS)
	scripts/run-tests $(DEBUG) $(WINDOWS) $(JOBS)

# The Windows build: MinGW-w64 and Wine, and the libraries built for Windows
# in a cache folder outside the tree (scripts/windows-sysroot).
windows-deps:
	@scripts/install-deps windows

# Its tests compare the Windows programs with those of the Linux test build.
$(WINDOWS)/.configured: CMakeLists.txt cmake/mingw-w64.cmake | windows-deps
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVORN_LINUX_TESTS=$(abspath $(DEBUG))/tests
	@touch $@

windows: deps $(WINDOWS)/.configured
	cmake --build $(WINDOWS) -j$(JOBS)

# Its own build with clang: libFuzzer and the sanitizers instrument the whole core.
fuzz: deps
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_SANITIZE=ON -DVORN_FUZZ=ON \
	  -DVORN_BUILD_APP=OFF -DVORN_BUILD_BENCH=OFF
	cmake --build $(FUZZ) -j$(JOBS) --target fuzz_all
	scripts/fuzz $(FUZZ) $(FUZZ_SECONDS)

# The soak of the end-to-end tests (ctest runs it for 30 s), for as long as asked.
# It types at the release build, whose resident size is what users see (the
# sanitized test build's grows by the sanitizer's own books); SOAK_VORN= types
# at the test build.
soak: deps $(DEBUG)/.configured $(RELEASE)/.configured
	cmake --build $(DEBUG) -j$(JOBS) --target test_e2e_app
	cmake --build $(RELEASE) -j$(JOBS) --target vorn
	SOAK_VORN=$(SOAK_VORN) SOAK_SECONDS=$(SOAK_SECONDS) SOAK_SEED=$(SOAK_SEED) \
	  $(DEBUG)/tests/e2e/app/test_e2e_app --gtest_filter='VornSoak.*'

# Timing faults show when the machine is busy: every core kept busy meanwhile.
e2e-busy: deps $(DEBUG)/.configured $(WINDOWS)/.configured
	cmake --build $(DEBUG) -j$(JOBS)
	cmake --build $(WINDOWS) -j$(JOBS)
	scripts/e2e-busy $(DEBUG) $(WINDOWS) $(E2E_RUNS) '$(E2E_FILTER)'

bench: deps $(RELEASE)/.configured
	cmake --build $(RELEASE) -j$(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

run: deps $(RELEASE)/.configured
	cmake --build $(RELEASE) -j$(JOBS) --target vorn
	@if [ "$$XDG_SESSION_TYPE" = wayland ]; then \
	  echo "Wayland session: Vorn types through IBus. Choose it with 'ibus engine vorn' (back: 'ibus engine xkb:us::eng')."; \
	  echo "To list it under Settings > Keyboard > Input Sources, install it (make package) and log in again."; \
	fi
	$(RELEASE)/src/app/vorn $(ARGS)

package: deps
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF
	cmake --build $(PACKAGE) -j$(JOBS)
	cd $(PACKAGE) && cpack -G DEB
	@ls $(PACKAGE)/vorn_*.deb

# Installs the package into a fresh Debian root (debootstrap, needs root and
# Debian's servers) and starts it there; kept out of `make test` for its downloads.
package-test: package
	command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
	scripts/test-package $$(ls $(PACKAGE)/vorn_*.deb | tail -n1) build/package-root

screenshots: deps $(DEBUG)/.configured
	cmake --build $(DEBUG) -j$(JOBS) --target vorn vorn_e2e_driver
	scripts/screenshots $(DEBUG) build/screenshots

# The builder types on the lists through the real engine: its tools come first.
data: deps
	cmake -S . -B $(DATA) -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_APP=OFF -DVORN_BUILD_BENCH=OFF
	cmake --build $(DATA) -j$(JOBS) --target vorn-optshift vorn-chordorders vorn-listtables
	python3 tools/build_data.py --engine-tools $(DATA)/tests/listtools

# The tables alone, from the lists already in data/ (make data builds them last).
tables: deps
	cmake -S . -B $(DATA) -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_APP=OFF -DVORN_BUILD_BENCH=OFF
	cmake --build $(DATA) -j$(JOBS) --target vorn-listtables
	python3 tools/build_tables.py --engine-tools $(DATA)/tests/listtools

# The context model alone, from the word lists already in data/ (make data runs it too).
model:
	python3 tools/build_model.py

clean:
	rm -rf build
