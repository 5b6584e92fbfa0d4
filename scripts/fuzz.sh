#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs them side by side for a
# bounded time each, on a scratch corpus beside the committed one (fuzz/corpus stays as it is).
#   scripts/fuzz.sh [SECONDS [TARGET...]]     default: 30 seconds, fuzz_compute, fuzz_version
#                                             and fuzz_channellist
# An input that breaks a check is kept in build-fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_compute fuzz_version fuzz_channellist)
dir=${FUZZ_BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$dir" \
    -DDIODENMATRIX_FUZZ=ON >/dev/null
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$dir/findings"
findings=$(cd "$dir/findings" && pwd)

pids=()
for t in "${targets[@]}"; do
    mkdir -p "$scratch/$t"
    # New inputs go to the first folder, the scratch one; the committed corpus is only read.
    "$dir/bin/$t" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/$t-" "$scratch/$t" "fuzz/corpus/$t" \
        >"$scratch/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log")
        time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$scratch/$t.log")
        cov=$(grep -o 'DONE *cov: [0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$' || true)
        echo "$t: ${runs:-?} runs in ${time:-?} s, ${cov:-?} edges covered, no finding"
    else
        failed=1
        echo "$t: FINDING" >&2
        tail -n 40 "$scratch/$t.log" >&2
        echo "The input is kept in $findings/; reproduce with $dir/bin/$t <input>" >&2
    fi
done
exit "$failed"
