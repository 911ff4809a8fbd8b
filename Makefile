# Two commands for a newcomer: `make run` and `make test`.
# PRESET picks the build: default (build/), debug (build-debug/), sanitize, fuzz or windows
# (build-<preset>/, as CMakePresets.json names them).
PRESET ?= default
BUILD_DIR := $(if $(filter default,$(PRESET)),build,build-$(PRESET))

.PHONY: all deps build run example test check lint lint-scripts package format format-check sanitize fuzz bench windows windows-test windows-installer install clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

# Opens the window of the preset's build: set the options, press Continue, pick the two files
# and the page to write. The windows preset's program runs under wine.
run: build
ifeq ($(PRESET),windows)
	@wine $(BUILD_DIR)/bin/quenvale.exe
else
	@$(BUILD_DIR)/bin/quenvale
endif

# Converts the example network with the command-line tool and prints the page's path.
example: build
	@$(BUILD_DIR)/bin/quenvale-convert examples/nodes.txt examples/links.txt $(BUILD_DIR)/example.htm
	@echo "$(CURDIR)/$(BUILD_DIR)/example.htm"

# Every test: the unit, window and browser tests, the Windows build's tests under wine, then the
# whole unit suite again under the address and undefined-behaviour sanitizers, then a short run
# of each fuzz target.
test: build format-check lint
	@ctest --preset $(PRESET) -j2
	@$(MAKE) --no-print-directory windows-test sanitize fuzz

# The fast loop while working on the code: builds, then runs the unit tests alone (no window,
# browser, package, valgrind, sanitizer or fuzz run), in seconds.
check: build
	@ctest --preset $(PRESET) -j6 --label-exclude 'window|browser|package|valgrind|bench'

# The Debian package: build/quenvale_2.0.0_amd64.deb (install it with apt, see the README).
package: build
	@cd $(BUILD_DIR) && cpack

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize -j2

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@ctest --preset fuzz -j2

# The conversion's speed: reading, building and writing the largest network, and the whole
# process against a copy of its input.
bench: build
	@$(BUILD_DIR)/bin/quenvale_bench
	@bench/convert-vs-copy.sh $(BUILD_DIR)

# The Windows converter, cross-compiled with mingw-w64: build-windows/bin/quenvale-convert.exe.
windows: deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

# Its tests under wine, headless, with a wine prefix of its own in build-windows/wine-prefix.
# The comparison with the Linux tool needs build/bin/quenvale-convert: make build first.
windows-test: windows
	@scripts/wine-ctest build-windows --preset windows -j4

# The Windows installer of both programs, the page scripts and the manual, built with NSIS:
# build-windows/quenvale-<version>-setup.exe.
windows-installer: windows
	@cmake --build --preset windows --target quenvale_installer
	@ls "$(CURDIR)"/build-windows/quenvale-*-setup.exe

# The faults a reader would miss: no folder of src/ includes one above it (scripts/check-layers);
# eslint's recommended rules over the widget, its tests, the browser tests and the benchmarks
# (eslint.config.mjs); TypeScript's check of the widget's modules against their declared
# contracts (web/widget/tsconfig.json, web/widget/src/contracts.js); shellcheck over the shell
# scripts (following what they source); clang-tidy's bugprone and performance checks over the C++
# of the Linux build (.clang-tidy). The Windows-only sources are left to the compiler's warnings.
# `make lint-scripts` checks the JavaScript and the shell scripts alone, with no C++ build.
ESLINT := node_modules/.bin/eslint
TSC := node_modules/.bin/tsc
SHELL_SCRIPTS = $(shell { git ls-files '*.sh'; git grep -l -I -E '^\#!.*\b(ba)?sh\b' -- ':!*.sh'; } | sort -u)
TIDY_SOURCES = $(shell git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' | grep -v -e '/win32/' -e '_win32')

lint: lint-scripts build
	@scripts/check-layers
	@run-clang-tidy -quiet -p $(BUILD_DIR) -j6 $(TIDY_SOURCES) >$(BUILD_DIR)/clang-tidy.log 2>&1 \
		|| { sed 's/\x1b\[[0-9;]*m//g' $(BUILD_DIR)/clang-tidy.log | grep -A3 ': error: '; \
		     echo "clang-tidy: see $(BUILD_DIR)/clang-tidy.log"; exit 1; }

lint-scripts: deps
	@$(ESLINT) web/widget tests/web tests/widget tests/package bench/page bench/raster bench/layout \
		fuzz/widget
	@$(TSC) -p web/widget
	@shellcheck --external-sources --source-path=SCRIPTDIR --severity=warning $(SHELL_SCRIPTS)

# C++ (and the C of the WebAssembly module) with clang-format, JavaScript with prettier (pinned
# in package-lock.json).
PRETTIER := node_modules/.bin/prettier

format: deps
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i
	@git ls-files '*.js' '*.mjs' | xargs -r $(PRETTIER) --log-level warn --write

format-check: deps
	@git ls-files '*.cpp' '*.h' '*.c' | xargs -r clang-format --dry-run --Werror
	@git ls-files '*.js' '*.mjs' | xargs -r $(PRETTIER) --log-level warn --check

clean:
	rm -rf build build-*
