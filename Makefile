# Morvane: `make run` builds and opens the game, `make test` runs every test.
JOBS ?= $(shell nproc)

.PHONY: build run test fuzz soak bench killtest format format-check setup clean install uninstall package web web-run web-test

setup:
	@scripts/setup

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/morvane $(ARGS)

# make install [PREFIX=/usr/local] [DESTDIR=staging folder]
PREFIX ?= /usr/local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# make uninstall: removes every file the last make install listed in
# build/install_manifest.txt (and the app's folders left empty); never a profile.
uninstall:
	@cmake -DMANIFEST="$(CURDIR)/build/install_manifest.txt" -P dist/uninstall.cmake

# make package: build-package/morvane_VERSION_ARCH.deb, in Debian's layout
# (the binary in /usr/games), with Debian's build flags and every hardening
# feature the toolchain offers (bindnow among them).
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: setup
	@cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build build-package -j $(JOBS)
	@cd build-package && cpack -G DEB >/dev/null && ls -1 "$$PWD"/morvane_*.deb

test: setup format-check
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)
	cd build-fuzz && ctest --output-on-failure -j $(JOBS)
	@scripts/setup-web
	@JOBS=$(JOBS) scripts/build-web
	tests/web/run

# The web version: build-web/ holds the page (index.html, morvane.js/.wasm/.data).
# The libraries built for the web are cached outside the tree (scripts/web-env).
web:
	@scripts/setup-web
	@JOBS=$(JOBS) scripts/build-web

# Serves build-web/ on 127.0.0.1 (PORT=8080 unless given) and prints the address.
web-run: web
	@scripts/web-serve

# The browser test alone (make test runs it last): plays the page in headless chromium.
web-test: web
	@tests/web/run

# Long fuzz runs of every reader of outside input (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 300
fuzz: setup
	@cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@failed=; for f in build-fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  echo "== $$f"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus-$$(basename $$f) 2>build-fuzz/$$(basename $$f).log \
	    || failed="$$failed $$(basename $$f)"; \
	  grep -E '^Done [0-9]+ runs' build-fuzz/$$(basename $$f).log || tail -5 build-fuzz/$$(basename $$f).log; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz targets that found a fault:$$failed (logs in build-fuzz/)"; exit 1; fi

# Long bot runs of every game (many seeds), outside the test suite. A bot that
# fails keeps its games as replay files in build-test/soak-replays/ (the
# failure names them); then long bot games are played again by the app.
SOAK_REPLAYS = $(CURDIR)/build-test/soak-replays
soak: setup
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF >/dev/null
	@cmake --build build-test -j $(JOBS)
	@rm -rf $(SOAK_REPLAYS)
	@failed=; for t in build-test/tests/*_tests; do \
	  [ -x "$$t" ] || continue; \
	  MORVANE_SOAK=1 MORVANE_REPLAY_DIR=$(SOAK_REPLAYS) $$t --gtest_filter='*Bot*' \
	    || failed="$$failed $$(basename $$t)"; \
	done; \
	MORVANE_SOAK=1 MORVANE_TEST_PROGRAMS=$(CURDIR)/build-test/tests \
	  bash tests/cli/bot_replays.sh build-test/morvane || failed="$$failed bot_replays"; \
	if [ -n "$$failed" ]; then echo "bots that failed:$$failed (replays in $(SOAK_REPLAYS))"; exit 1; fi

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*_bench; do $$b; done

# SIGKILL at random moments of a desktop game under Xvfb (KILL_RUNS times), outside
# the test suite: no torn settings or save file, no best score lost.
KILL_RUNS ?= 200
killtest: build
	tests/kill_test.sh build/morvane $(KILL_RUNS)

# Every C++ file the repository holds, in the style of .clang-format.
FORMATTED = git ls-files -z -- '*.h' '*.cpp'

format:
	@$(FORMATTED) | xargs -0 clang-format -i

# Fails, naming the file and line, where a file differs from that style.
format-check:
	@$(FORMATTED) | xargs -0 clang-format --dry-run -Werror

clean:
	rm -rf build build-test build-fuzz build-bench build-package build-web build-web-shots
