# The commands of the README: make play, make test, make bench, make install.
BUILD ?= build
BENCH_BUILD ?= build-bench
WINDOWS_BUILD ?= build-windows
DEB_BUILD ?= build-deb
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all play test build bench install uninstall deb clean web serve-web test-web windows windows-test

all: build

# The game alone needs only cmake and a C++ compiler.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target duqitan -j $(JOBS)
	@$(BUILD)/duqitan

# Configured again every time, so that a package installed since the last run
# (libvterm-dev, say) brings its tests in; at the end, what was left out and why.
test:
	cmake -S . -B $(BUILD) -DDUQITAN_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@status=0; ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || status=$$?; \
	  cat $(BUILD)/left_out.txt; exit $$status

# The figures of the README's Performance section, from an optimised build of its own.
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target duqitan key_script session_replay \
	  spawn_timer minimal_title answer_keys
	bench/run.sh $(BENCH_BUILD)

# PREFIX and DESTDIR as usual: make install PREFIX=$$HOME/.local, make install DESTDIR=/tmp/stage.
# The game goes in stripped: the build keeps its debugging symbols, a player needs none.
install: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target duqitan -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Removes what `make install` put in place (same PREFIX and DESTDIR).
uninstall:
	rm -f $(DESTDIR)$(PREFIX)/bin/duqitan $(DESTDIR)$(PREFIX)/share/man/man6/duqitan.6 \
	  $(DESTDIR)$(PREFIX)/share/applications/duqitan.desktop \
	  $(DESTDIR)$(PREFIX)/share/icons/hicolor/scalable/apps/duqitan.svg
	rm -rf $(DESTDIR)$(PREFIX)/share/doc/duqitan

# $(DEB_BUILD)/duqitan_VERSION_ARCH.deb: an optimised build of its own with
# Debian's hardening flags, the game in /usr/games as Debian has its games,
# packed by CPack (cmake/deb.cmake).
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_FLAGS = -DCMAKE_BUILD_TYPE=Release -DDUQITAN_TESTS=OFF -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(shell $(DEB_BUILDFLAGS) CPPFLAGS) $(shell $(DEB_BUILDFLAGS) CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(shell $(DEB_BUILDFLAGS) LDFLAGS)"
deb:
	@command -v dpkg-shlibdeps >/dev/null || { echo "make deb needs dpkg-dev (apt-get install dpkg-dev)"; exit 1; }
	cmake -S . -B $(DEB_BUILD) $(DEB_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(DEB_BUILD) --target duqitan -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# The game in a web page: a static folder, $(WEB_BUILD)/site, that any static file
# server serves, and the same packed as $(WEB_BUILD)/duqitan-VERSION-site.tar.gz. Debian's emscripten finds its acorn through node's search path.
# Built for size, whole (-Oz, -flto): less WebAssembly to fetch and compile before the title.
WEB_BUILD ?= build-web
WEB_ENV = NODE_PATH=$(shell dpkg -L node-acorn 2>/dev/null | grep -m1 '/nodejs$$')

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund

web: web/node_modules/.package-lock.json
	@command -v emcmake >/dev/null || { echo "make web needs emscripten (apt-get install emscripten)"; exit 1; }
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  "-DCMAKE_CXX_FLAGS=-fexceptions -flto" "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" -DDUQITAN_TESTS=OFF
	$(WEB_ENV) cmake --build $(WEB_BUILD) --target site site_archive -j $(JOBS)

serve-web: web
	python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The page in headless Chromium (Debian's chromium, driven by puppeteer-core),
# against the desktop game built in $(BUILD); screenshots go to $(WEB_BUILD).
# Each test has a time of its own (tests/web/helpers.js); a file that has not
# ended ten minutes after it started, a test of it or something left open, fails.
test-web: web $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target duqitan -j $(JOBS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) --target gbk_table -j $(JOBS)
	$(CXX) -std=c++20 -O1 -Isrc tests/web/gbk_table.cpp src/platform/posix/iconv_gbk_codec.cpp \
	  -o $(WEB_BUILD)/gbk_table_linux
	$(WEB_BUILD)/gbk_table_linux > $(WEB_BUILD)/gbk_table_linux.txt
	DUQITAN_TABLES=$(WEB_BUILD) DUQITAN_SITE=$(WEB_BUILD)/site DUQITAN_NATIVE=$(BUILD)/duqitan DUQITAN_SHOTS=$(WEB_BUILD) \
	  node --test --test-timeout=600000 tests/web/

# duqitan.exe for Windows 10 and later, cross-built with MinGW-w64: one static
# file, and $(WINDOWS_BUILD)/duqitan-VERSION-windows.zip holding it and a README.txt
# for the player. windows-test runs its tests and the exe under wine, against the Linux
# build in $(BUILD) (tests/windows/run.sh).
WINDOWS_FLAGS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
windows:
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_FLAGS) -DDUQITAN_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) --target duqitan windows_zip -j $(JOBS)

windows-test:
	JOBS=$(JOBS) tests/windows/run.sh $(BUILD) $(WINDOWS_BUILD) "$(CMAKE_FLAGS)"

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) $(DEB_BUILD)
