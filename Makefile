# Entry points: run, test, build, bench, format.
SHELL := /bin/bash
JOBS ?= 2
HOST_BUILD := host/build

.PHONY: all bootstrap build ui host run test test-host test-ui test-e2e bench format fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap ui host

ui:
	cd ui && npx vite build --logLevel warn

host: ui
	cmake -S host -B $(HOST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(HOST_BUILD) -j $(JOBS)

run: build
	scripts/run

test: build test-ui test-host test-e2e

test-ui:
	cd ui && npx tsc --noEmit
	cd ui && npx eslint .
	cd ui && npx prettier --check . >/dev/null
	cd ui && npx vitest run

test-host:
	cd $(HOST_BUILD) && ctest --output-on-failure -j $(JOBS)

test-e2e:
	cd e2e && npx playwright test

bench: build
	scripts/bench

format: bootstrap
	cd ui && npx prettier --write . >/dev/null
	find host/src host/tests -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(HOST_BUILD) ui/dist
