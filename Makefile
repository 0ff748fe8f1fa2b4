# The two commands: `make run` starts the program, `make test` runs every test.
.PHONY: run test build

run:
	scripts/setup
	scripts/build
	build/dravolin

test:
	scripts/run-tests

build:
	scripts/setup
	scripts/build
