# Palisade: two commands set everything up.
#   make play  - install missing packages, build, start the game
#   make test  - install missing packages, build, run the whole suite
#   make install [PREFIX=/usr/local] [DESTDIR=]  - build and install
#   make package - build, then the Debian package palisade_VERSION_ARCH.deb in the build folder
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
PREFIX ?= /usr/local
DESTDIR ?=

# Debian packages the build and the content pipeline need.
PACKAGES := build-essential cmake pkg-config libpugixml-dev \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	librsvg2-bin sox libsox-fmt-all libvorbis-dev fluidsynth musescore-general-soundfont-small \
	fonts-dejavu-core xvfb xauth libx11-dev \
	xdotool openbox imagemagick x11-utils \
	libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 \
	desktop-file-utils appstream dpkg-dev lintian

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build play test bench clean fuzz test-sanitize install package monkey soak

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPALISADE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@./desktop/play.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The programs, the data tree, the desktop entry, the icons and the
# metainfo under $(DESTDIR)$(PREFIX); the installed programs find their data
# in share/palisade beside them.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# The Debian package, built by CPack from the install rules with prefix /usr
# (desktop/Package.cmake), into the build folder.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@$(BUILD_DIR)/bench/palisade_bench

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails its test.
SANITIZE_DIR ?= build-sanitize
# PALISADE_SANITIZE adds the sanitizer flags. -O1 with line tables: reports
# keep their file and line, and the build takes much less time than -O2 with
# full debug information.
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALISADE_WERROR=$(WERROR) -DPALISADE_SANITIZE=ON \
	  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# The monkey test as long as asked: MONKEY_RUNS seeds of MONKEY_FRAMES frames
# each, MONKEY_JOBS at once, under the sanitizer build when there is one
# (make test-sanitize makes it). Prints each finding with the command that
# repeats it (logs and saves kept in MONKEY_KEEP), then runs, frames, game
# hours and findings.
MONKEY_RUNS ?= 100
MONKEY_FRAMES ?= 20000
MONKEY_FIRST_SEED ?= 1
MONKEY_JOBS ?= 4
MONKEY_TIMEOUT ?= 900
MONKEY_KEEP ?= $(CURDIR)/monkey-findings

monkey: deps
	@if [ -d $(SANITIZE_DIR) ]; then dir=$(SANITIZE_DIR); else $(MAKE) --no-print-directory build; dir=$(BUILD_DIR); fi; \
	cmake --build $$dir -j $(JOBS) --target palisade palisade-tool palisade_data >/dev/null && \
	echo "monkey: $$dir/desktop/palisade, $(MONKEY_RUNS) runs of $(MONKEY_FRAMES) frames" && \
	$(SANITIZE_ENV) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  MONKEY_RUNS=$(MONKEY_RUNS) MONKEY_FRAMES=$(MONKEY_FRAMES) MONKEY_FIRST_SEED=$(MONKEY_FIRST_SEED) \
	  MONKEY_JOBS=$(MONKEY_JOBS) MONKEY_TIMEOUT=$(MONKEY_TIMEOUT) MONKEY_KEEP=$(MONKEY_KEEP) \
	  tests/desktop/monkey.sh $$dir/desktop/palisade $$dir/desktop/palisade-tool

# Round the campaign SOAK_TOURS times after a first tour in one process;
# fails when the resident memory grows by more than SOAK_LIMIT_KB.
SOAK_TOURS ?= 10
SOAK_LIMIT_KB ?= 5120

soak: build
	@SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  tests/desktop/soak.sh $(BUILD_DIR)/desktop/palisade $(SOAK_TOURS) $(SOAK_LIMIT_KB)

# libFuzzer targets (clang only), each run for FUZZ_SECONDS on corpora seeded
# from the shipped content and the fixtures; findings land in
# $(FUZZ_DIR)/artifacts/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CC ?= clang-14
FUZZ_CXX ?= clang++-14
FUZZ_TARGETS := $(shell grep -E '^[a-z_]+$$' fuzz/targets.txt)

fuzz: deps
	@command -v $(FUZZ_CXX) >/dev/null || { echo "make fuzz needs $(FUZZ_CXX) (packages clang-14 libclang-rt-14-dev)"; exit 1; }
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALISADE_SDL=OFF -DPALISADE_FUZZ=ON \
	  -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target palisade_fuzz
	@fuzz/collect_corpus.sh $(FUZZ_DIR)
	@mkdir -p $(FUZZ_DIR)/artifacts
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/artifacts/$$t- $(FUZZ_DIR)/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR)
