# The front door: `make run` builds and starts the launcher, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test install package sanitize soak bench format clean

all: build

deps:
	@scripts/install-deps

# Quiet unless it fails: the build's output goes to $(BUILD)/build.log, which is shown when it fails.
build: deps
	@mkdir -p $(BUILD)
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >$(BUILD)/build.log 2>&1 && \
	  cmake --build $(BUILD) -j $(JOBS) >>$(BUILD)/build.log 2>&1 || \
	  { cat $(BUILD)/build.log; echo "The build failed; its output is in $(BUILD)/build.log."; exit 1; }

run: build
	@scripts/run-demo $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The programs, the desktop entry, the icon and the manual pages under PREFIX (and DESTDIR when given).
PREFIX ?= /usr/local
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ] && command -v update-mime-database >/dev/null; then \
	  update-mime-database "$(PREFIX)/share/mime"; fi
	@if [ -z "$(DESTDIR)" ] && command -v update-desktop-database >/dev/null; then \
	  update-desktop-database -q "$(PREFIX)/share/applications"; fi

# The Debian package, as $(BUILD)/tolvex_VERSION_ARCH.deb.
package: build
	@cd $(BUILD) && cpack

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

# The monkey at length under the sanitizers: SOAK_SCRIPTS random scripts of SOAK_STEPS steps each through the
# replay tool, from seed SOAK_FIRST_SEED on. Failing scripts are kept in build-asan/soak-failures.
SOAK_SCRIPTS ?= 5000
SOAK_STEPS ?= 10000
SOAK_FIRST_SEED ?= 100000
soak: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS) --target tolvex-replay tolvex-monkey
	@build-asan/tolvex-monkey batch --replay build-asan/tolvex-replay --scripts $(SOAK_SCRIPTS) --steps $(SOAK_STEPS) \
	  --first-seed $(SOAK_FIRST_SEED) --jobs $(JOBS) --failures build-asan/soak-failures

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan
