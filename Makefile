# The two commands of the README: `make run` and `make test`; `make fuzz` runs
# each fuzz target for FUZZ_SECONDS seconds.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60

.PHONY: run display test build deps clean package fuzz windows

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_OPTIONS)
	cmake --build $(BUILD_DIR)

# The first run also writes the demo map and a hexquill.ini for it into the build folder.
run: display build
	./scripts/run-hexquill.sh $(BUILD_DIR)

# Checked before building: without a display there is nothing to show the window on.
display:
	$(if $(DISPLAY)$(WAYLAND_DISPLAY)$(QT_QPA_PLATFORM),,$(error No display to open Hexquill's window on: use 'xvfb-run make run' instead))

# The tests build with every compiler warning an error, in all three builds.
test: CMAKE_OPTIONS += -DHEXQUILL_WARNINGS_AS_ERRORS=ON
test: build
	./scripts/run-tests.sh $(BUILD_DIR)

# The Debian package, from a Release build of its own with Debian's hardening flags (no tests,
# no benchmarks), checked by lintian.
PACKAGE_DIR ?= build-package
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DHEXQUILL_BUILD_TESTS=OFF -DHEXQUILL_BUILD_BENCHMARKS=OFF
	cmake --build $(PACKAGE_DIR)
	cd $(PACKAGE_DIR) && cpack -G DEB
	lintian --fail-on error $(PACKAGE_DIR)/hexquill_*.deb

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./scripts/fuzz.sh

# Hexquill for Windows as a zip in build-windows/ (see docs/windows.md); the
# first run builds the Qt for Windows it needs into a cache outside the clone.
windows: build
	./scripts/build-windows-qt.sh
	HEXQUILL_LINUX_TOOL="$(abspath $(BUILD_DIR))/src/tool/hexquill-tool" \
		./scripts/build-windows.sh windows-zip

clean:
	rm -rf $(BUILD_DIR) $(PACKAGE_DIR) build-asan build-fuzz build-windows
