#!/usr/bin/env bash
# Builds and runs every test: a plain build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, a ThreadSanitizer build of the threaded
# tests, and a bounded libFuzzer run. Prints one closing summary line.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh || exit 1

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
passed=0
failed=0
status=0
failures=()

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON "$@" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j"$jobs"
}

run_ctest() {
    local dir=$1
    shift
    local out
    out=$(ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" 2>&1)
    local rc=$?
    # The whole run is kept beside the build, failures' output included.
    echo "$out" >"$dir.ctest.log"
    echo "$out" | tail -n 40
    local line
    line=$(echo "$out" | grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' | tail -n 1)
    if [[ -n "$line" ]]; then
        local f t
        f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
        t=$(echo "$line" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')
        passed=$((passed + t - f))
        failed=$((failed + f))
    fi
    [[ $rc -eq 0 ]] || status=1
    # Names of the failed tests, kept for the closing lines.
    local name
    while read -r name; do
        [[ -n "$name" ]] && failures+=("$dir $name")
    done < <(echo "$out" | sed -n '/The following tests FAILED:/,$p' |
        sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p')
}

# Each failed test again on its own, with the end of its output, so the
# closing lines say what failed and whether it fails alone too.
report_failures() {
    [[ ${#failures[@]} -gt 0 ]] || return 0
    echo "== failed tests"
    local entry dir name shown=0
    for entry in "${failures[@]}"; do
        echo "  $entry"
    done
    for entry in "${failures[@]}"; do
        [[ $shown -lt 4 ]] || break
        shown=$((shown + 1))
        dir=${entry%% *}
        name=${entry#* }
        echo "-- $name ($dir), run again alone:"
        ctest --test-dir "$dir" --output-on-failure -R "^${name}\$" 2>&1 | tail -n 25
    done
}

echo "== plain build"
if configure_and_build build; then
    run_ctest build
else
    status=1
    failed=$((failed + 1))
fi

echo "== address and undefined-behaviour sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if configure_and_build build-asan -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF; then
    run_ctest build-asan
else
    status=1
    failed=$((failed + 1))
fi

if find tests -name "*_threaded_test.cpp" | grep -q .; then
    echo "== thread sanitizer"
    if configure_and_build build-tsan -DSANITIZE_THREAD=ON -DBUILD_BENCHMARKS=OFF; then
        run_ctest build-tsan -L threaded_tests
    else
        status=1
        failed=$((failed + 1))
    fi
fi

if ls tests/fuzz/*_fuzz.cpp >/dev/null 2>&1; then
    echo "== fuzzing (${fuzz_seconds}s a target)"
    if CC=clang CXX=clang++ configure_and_build build-fuzz -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF \
        -DBUILD_TESTS=OFF; then
        for target in build-fuzz/tests/fuzz/*_fuzz; do
            name=$(basename "$target")
            corpus=tests/fuzz/corpus/${name%_fuzz}
            work=$(mktemp -d)
            cp -r "$corpus"/. "$work"/ 2>/dev/null || true
            if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" >"build-fuzz/$name.log" 2>&1; then
                echo "fuzz $name: clean"
                passed=$((passed + 1))
            else
                tail -n 40 "build-fuzz/$name.log"
                echo "fuzz $name: FAILED"
                failed=$((failed + 1))
                status=1
            fi
            rm -rf "$work"
        done
    else
        status=1
        failed=$((failed + 1))
    fi
fi

report_failures
echo "tests: $passed passed, $failed failed"
exit $status
