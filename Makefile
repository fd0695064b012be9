# Entry points: run, test, build, bench, format.
SHELL := /bin/bash
JOBS ?= 2
HOST_BUILD := host/build
WINDOWS_BUILD := host/build-windows

.PHONY: all bootstrap build ui host windows run test test-host test-windows test-ui test-e2e bench \
  format fuzz clean package

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap ui host

ui:
	cd ui && npx vite build --logLevel warn

host: ui
	cmake -S host -B $(HOST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(HOST_BUILD) -j $(JOBS)

# The Windows program and its installer, cross-built with mingw-w64 (into $(WINDOWS_BUILD)).
windows: bootstrap ui
	cmake -S host -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/host/cmake/mingw-w64-x86_64.cmake >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

run: build
	scripts/run

# The Debian package of the desktop program, written into build/.
package: build
	scripts/package

test: build windows test-ui test-host test-windows test-e2e

test-ui:
	cd ui && npx tsc --noEmit
	cd ui && npx eslint .
	cd ui && npx prettier --check . >/dev/null
	cd ui && npx vitest run

test-host:
	cd ui && ORVANE_HARNESS_SEUL=store-harness npx vite build --config vite.harness.config.ts
	cd $(HOST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Windows test programs, the program and its installer, under Wine.
test-windows:
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

test-e2e:
	cd e2e && npx playwright test

bench: build
	scripts/bench

format: bootstrap
	cd ui && npx prettier --write . >/dev/null
	find host/src host/tests -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(HOST_BUILD) $(WINDOWS_BUILD) ui/dist

# libFuzzer runs (clang) of the LAN server's request reader and of its API handlers fed with
# request bodies; FUZZ_SECONDS sets the length of each.
FUZZ_BUILD := host/build-fuzz
FUZZ_SECONDS ?= 120
FUZZ_CXX := clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -Ihost/src
FUZZ_REQUEST_SOURCES := host/src/lan/http_request.cpp host/src/lan/text.cpp \
  host/src/lan/request_gate.cpp host/src/lan/routing.cpp host/src/lan/body_budget.cpp
FUZZ_API_SOURCES := host/src/lan/wifi_api.cpp host/src/lan/sessions.cpp \
  host/src/lan/shared_state.cpp host/src/lan/text.cpp host/src/lan/http_request.cpp \
  host/src/lan/secrets.cpp host/src/lan/clock.cpp host/src/lan/attempt_limiter.cpp \
  host/src/lan/login_throttle.cpp host/src/lan/applied_operations.cpp host/src/lan/routing.cpp
fuzz:
	@command -v clang++ >/dev/null || (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null)
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-api
	$(FUZZ_CXX) host/tests/fuzz/request_reader_fuzz.cpp $(FUZZ_REQUEST_SOURCES) \
	  -o $(FUZZ_BUILD)/request_reader_fuzz
	$(FUZZ_CXX) host/tests/fuzz/api_fuzz.cpp $(FUZZ_API_SOURCES) -lsodium -o $(FUZZ_BUILD)/api_fuzz
	$(FUZZ_BUILD)/request_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
	  -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus host/tests/fuzz/seeds
	$(FUZZ_BUILD)/api_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
	  -dict=host/tests/fuzz/api.dict -artifact_prefix=$(FUZZ_BUILD)/api- $(FUZZ_BUILD)/corpus-api
