# The two commands of the README: `make run` and `make test`; `make fuzz` runs
# each fuzz target for FUZZ_SECONDS seconds.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60

.PHONY: run test build deps clean fuzz

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/hexquill

test: build
	./scripts/run-tests.sh $(BUILD_DIR)

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz.sh

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz
