# The commands of the README: make play, make test, make bench, make install.
BUILD ?= build
BENCH_BUILD ?= build-bench
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all play test build bench install uninstall clean

all: build

# The game alone needs only cmake and a C++ compiler.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target duqitan -j $(JOBS)
	@./$(BUILD)/duqitan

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
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bench/run.sh $(BENCH_BUILD)

# PREFIX and DESTDIR as usual: make install PREFIX=$$HOME/.local, make install DESTDIR=/tmp/stage.
install: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target duqitan -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes the three things `make install` put in place (same PREFIX and DESTDIR).
uninstall:
	rm -f $(DESTDIR)$(PREFIX)/bin/duqitan $(DESTDIR)$(PREFIX)/share/man/man6/duqitan.6
	rm -rf $(DESTDIR)$(PREFIX)/share/doc/duqitan

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
