# The two set-up commands of a fresh Debian machine: `make run` and `make test`.
# Both install what is missing first (as root directly, otherwise through sudo).

PACKAGES := g++ make cmake pkg-config googletest libgtest-dev libgmock-dev \
            libbenchmark-dev libsdl1.2-dev libsdl-image1.2-dev \
            fonts-dejavu-core libfreetype-dev libpng-dev xvfb xdotool
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 4)
SUDO     := $(if $(filter 0,$(shell id -u)),,sudo)
GAME     ?= $(BUILD)/samples/game

.PHONY: all deps configure build test run clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/velmor $(GAME)/vcr1.dat $(GAME)

clean:
	rm -rf $(BUILD)
