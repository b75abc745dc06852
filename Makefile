# The two commands of the README: `make run` and `make test`. Everything else is a step of them.
BUILD  ?= build
ASAN   ?= build-asan
FUZZDIR?= build-fuzz
JOBS   ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SMOKE_SECONDS ?= 20
PREFIX ?= /usr/local
CMAKE_COMMON = -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: all deps bench-deps build asan fuzz-build run test test-unit test-asan fuzz fuzz-smoke bench install deb clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/vetra

$(ASAN)/build.ninja: | deps
	cmake -S . -B $(ASAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DVETRA_SANITIZE=ON -DVETRA_BENCH=OFF

asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

$(FUZZDIR)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVETRA_QT=OFF -DVETRA_FUZZ=ON -DVETRA_BENCH=OFF

fuzz-build: deps $(FUZZDIR)/build.ninja
	cmake --build $(FUZZDIR) -j $(JOBS)

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS) -L unit

fuzz-smoke: fuzz-build
	@bash fuzz/run $(FUZZDIR)/bin $(SMOKE_SECONDS)

fuzz: fuzz-build
	@bash fuzz/run $(FUZZDIR)/bin $(FUZZ_SECONDS)

test: test-unit test-asan fuzz-smoke

bench-deps:
	@bash scripts/install-deps --bench

bench: bench-deps build
	@for b in $(BUILD)/bin/*_bench; do echo "== $$b"; $$b; done
	@echo "== bench/memory_at_rest.py"; python3 bench/memory_at_rest.py $(BUILD)
	@echo "== bench/web_memory.py"; python3 bench/web_memory.py $(BUILD)
	@echo "== bench/web_vs_chromium.py"; python3 bench/web_vs_chromium.py $(BUILD)
	@echo "== bench/zmodem_speed.py"; python3 bench/zmodem_speed.py $(BUILD)
	@echo "== bench/resize_vs_qterm.py"; python3 bench/resize_vs_qterm.py $(BUILD)

# DESTDIR is honoured as usual: make install PREFIX=/usr DESTDIR=/tmp/stage
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# build/vetra_<version>_<arch>.deb, installed under /usr.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZDIR)
