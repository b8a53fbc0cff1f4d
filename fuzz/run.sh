#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (address and undefined-behaviour
# sanitizers) and runs each for SECONDS, at most FUZZ_JOBS targets at a time (default 4).
#   fuzz/run.sh SECONDS [TARGET...]
# FUZZ_RUNS=N stops each target after N executions instead (SECONDS still caps it).
# A target fails on a crash, a sanitizer report, an input slower than 1 s or an
# allocation above 256 MiB; its input is copied to fuzz/regressions/<target>/, which the
# tests replay. Logs and the grown corpora stay in build-fuzz/. Docs: docs/fuzzing.md.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
jobs=${FUZZ_JOBS:-4}
runs=${FUZZ_RUNS:-}

# clang's libFuzzer and sanitizer runtimes come with libclang-rt-14-dev.
missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

out=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DPROMINOR_FUZZ=ON \
    -DPROMINOR_SANITIZE=OFF -DPROMINOR_BUILD_GUI=OFF >/dev/null
cmake --build "$out" --target fuzz_targets -j4

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/*_fuzzer.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

run_one() {
    local t=$1 seeds=${1%_fuzzer}
    local work="$out/corpus/$seeds" crashes="$out/crashes/$seeds" log="$out/logs/$seeds.log"
    mkdir -p "$work" "$crashes" "$(dirname "$log")"
    rm -f "$crashes"/*
    local args=(-max_total_time="$seconds" -timeout=1 -malloc_limit_mb=256 -rss_limit_mb=4096
                -dict=fuzz/prominor.dict -artifact_prefix="$crashes/" -print_final_stats=1)
    [ -n "$runs" ] && args+=(-runs="$runs")
    if "$out/bin/$t" "${args[@]}" "$work" "fuzz/corpus/$seeds" >"$log" 2>&1; then
        local execs cov
        execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)
        printf '%-26s ok   %10s executions  coverage %6s edges\n' "$t" "$execs" "$cov"
    else
        mkdir -p "fuzz/regressions/$seeds"
        for a in "$crashes"/*; do if [ -f "$a" ]; then cp "$a" "fuzz/regressions/$seeds/"; fi; done
        printf '%-26s FAIL (see %s; input kept in fuzz/regressions/%s/)\n' "$t" "$log" "$seeds"
        grep -m3 -E 'ERROR|runtime error|check failed|timeout|malloc' "$log" || true
        return 1
    fi
}

failed=0
running=0
for t in "${targets[@]}"; do
    if [ $running -ge "$jobs" ]; then
        wait -n || failed=$((failed + 1))
        running=$((running - 1))
    fi
    run_one "$t" &
    running=$((running + 1))
done
while [ $running -gt 0 ]; do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ $failed -eq 0 ]
