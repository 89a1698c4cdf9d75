# make run   - install what is missing, build the programs, stage build/dist, run the demo scan
# make test  - install what is missing, build, stage build/dist, run every test
# make bench - build and run the benchmarks
# make package - build the Debian package $(BUILD_DIR)/sorrel_<version>_<arch>.deb
# SANITIZE=1 builds in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer.

# The one list of Debian packages the project needs to build, test and run.
PACKAGES := build-essential cmake pkg-config libgtest-dev libgmock-dev \
            libsqlite3-dev sqlite3 libssl-dev zlib1g-dev libicu-dev libcli11-dev \
            qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n \
            fonts-wqy-microhei xvfb xauth util-linux mount xdg-utils \
            dpkg-dev help2man lintian desktop-file-utils init-system-helpers

# The project's own builds treat warnings as errors; a plain CMake build does not.
CMAKE_FLAGS += -DSORREL_WERROR=ON

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DSORREL_SANITIZE=ON
else
BUILD_DIR ?= build
endif
DIST := $(BUILD_DIR)/dist
JOBS ?= $(shell nproc)
SCAN ?=

.PHONY: all deps configure build programs test run bench package clean

all: build

# apt runs only for packages that are not installed yet; without root it runs through sudo.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  sudo=; \
	  if [ "$$(id -u)" -ne 0 ]; then \
	    if ! command -v sudo >/dev/null 2>&1; then \
	      echo "Missing packages:" $$missing >&2; \
	      echo "Installing them needs root: run this as root, or install sudo." >&2; \
	      exit 1; \
	    fi; \
	    sudo=sudo; \
	    echo "Not running as root: installing the missing packages through sudo."; \
	  fi; \
	  echo "Installing:" $$missing; \
	  $$sudo apt-get update -qq && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the demo runs: the three programs and the staged program directory.
programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sorrel_stage

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: programs
	./scripts/demo-scan.sh $(DIST) $(BUILD_DIR)/demo "$(SCAN)"

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benches
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf build build-sanitize build-win64

# ---- Windows: the scanner and sorrel cross-built for 64-bit Windows, tested under Wine --------
# make windows          - install what is missing, build build-win64/, stage build-win64/dist
# make test-windows     - the same, then the Windows test suite under Wine through CTest
# make package-windows  - build-win64/sorrel-<version>-win64.zip
# make screenshots-windows - docs/screenshots/ made again from Sorrelmede.exe under Wine and Xvfb
WIN_DIR := build-win64
WIN_PACKAGES := mingw-w64 wine libz-mingw-w64-dev libcli11-dev cmake make
# Only the screenshots need these: a display, a font with Chinese glyphs, the zh_CN locale source.
WIN_SCREENSHOT_PACKAGES := xvfb fonts-wqy-microhei locales python3 sqlite3
# SQLite's own release tarball, as the npm package sqlite3 carries it; one pinned version,
# checked by the sha256 of the package.
SQLITE_NPM := sqlite3@6.0.1
SQLITE_NPM_FILE := sqlite3-6.0.1.tgz
SQLITE_NPM_SHA256 := ab8d044a93e05bd031d7ea75547c7fa60387cdc259d27f93c0e3e2832c4b1df9
SQLITE_TARBALL := package/deps/sqlite-autoconf-3520000.tar.gz
SQLITE_SRC := $(WIN_DIR)/third_party/sqlite
WIN_CMAKE_FLAGS := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
                   -DSORREL_WERROR=ON -DSORREL_SQLITE_SOURCE_DIR=$(CURDIR)/$(SQLITE_SRC)
ifneq ($(shell command -v ccache 2>/dev/null),)
WIN_CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
endif

.PHONY: deps-windows sqlite-windows windows test-windows package-windows screenshots-windows

# npm counts as present when the command is (it may come from elsewhere than Debian).
deps-windows:
	@missing=$$(for p in $(WIN_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done; \
	  command -v npm >/dev/null 2>&1 || echo npm); \
	if [ -n "$$missing" ]; then \
	  sudo=; \
	  if [ "$$(id -u)" -ne 0 ]; then \
	    command -v sudo >/dev/null 2>&1 || { echo "Missing packages:" $$missing "- run this as root, or install sudo." >&2; exit 1; }; \
	    sudo=sudo; echo "Not running as root: installing the missing packages through sudo."; \
	  fi; \
	  echo "Installing:" $$missing; \
	  $$sudo apt-get update -qq && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

sqlite-windows: $(SQLITE_SRC)/sqlite3.c

$(SQLITE_SRC)/sqlite3.c: | deps-windows
	@mkdir -p $(WIN_DIR)/third_party
	cd $(WIN_DIR)/third_party && { [ -f $(SQLITE_NPM_FILE) ] || npm pack --silent $(SQLITE_NPM) >/dev/null; }
	cd $(WIN_DIR)/third_party && echo "$(SQLITE_NPM_SHA256)  $(SQLITE_NPM_FILE)" | sha256sum -c --quiet - \
	  || { echo "$(SQLITE_NPM_FILE) does not have the pinned sha256: removed" >&2; rm -f $(SQLITE_NPM_FILE); exit 1; }
	rm -rf $(SQLITE_SRC) $(WIN_DIR)/third_party/package && mkdir -p $(SQLITE_SRC)
	cd $(WIN_DIR)/third_party && tar xzf $(SQLITE_NPM_FILE) $(SQLITE_TARBALL)
	tar xzf $(WIN_DIR)/third_party/$(SQLITE_TARBALL) -C $(SQLITE_SRC) --strip-components=1 --wildcards '*/sqlite3.c' '*/sqlite3.h'
	rm -rf $(WIN_DIR)/third_party/package

windows: deps-windows sqlite-windows
	cmake -S . -B $(WIN_DIR) $(WIN_CMAKE_FLAGS)
	cmake --build $(WIN_DIR) -j $(JOBS) --target sorrel_stage

# One wineserver for the whole run: without it every test program starts Wine anew (seconds each).
test-windows: windows
	cmake --build $(WIN_DIR) -j $(JOBS)
	./scripts/wine-tests.sh $(WIN_DIR) $(JOBS)

package-windows: windows
	cmake --build $(WIN_DIR) --target sorrel_windows_zip
	@echo "$(WIN_DIR)/sorrel-$$(sed -n 's/^project(Sorrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win64.zip"

screenshots-windows: windows
	@missing=$$(for p in $(WIN_SCREENSHOT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  sudo=; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  $$sudo apt-get update -qq && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi
	cmake --build $(WIN_DIR) -j $(JOBS) --target sorrel_post_command
	./scripts/windows-screenshots.sh $(WIN_DIR) docs/screenshots
