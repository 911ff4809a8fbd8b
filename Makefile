# Two commands for a newcomer: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := build

.PHONY: all deps build run example test format format-check sanitize fuzz bench install clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

# Opens the window: set the options, press Continue, pick the two files and the page to write.
run: build
	@$(BUILD_DIR)/bin/quenvale

# Converts the example network with the command-line tool and prints the page's path.
example: build
	@$(BUILD_DIR)/bin/quenvale-convert examples/nodes.txt examples/links.txt $(BUILD_DIR)/example.htm
	@echo "$(CURDIR)/$(BUILD_DIR)/example.htm"

test: build format-check
	@ctest --preset $(PRESET) --output-on-failure

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf build build-*
