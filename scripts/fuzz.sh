#!/usr/bin/env bash
# Runs each fuzz target of the fuzz build for SECONDS, up to PARALLEL at once. New corpus entries
# go to <build>/corpus/<target>, crash reproducers to <build>/crashes/<target>/; the seeds made at
# build time and the checked-in inputs are read, never written. Fails when a target found a crash.
# Usage: fuzz.sh BUILD SECONDS PARALLEL [TARGET...]
set -euo pipefail
# Absolute paths: a target may change its working folder.
build=$(cd "$1" && pwd) seconds=$2 parallel=$3
shift 3
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < "$build/fuzz/targets.txt"; fi

run_one() {
    local target=$1
    local corpus="$build/corpus/$target" crashes="$build/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/"
                -rss_limit_mb=2048 -timeout=25)
    [ -f "$source_dir/fuzz/dict/$target.dict" ] && args+=(-dict="$source_dir/fuzz/dict/$target.dict")
    local inputs=("$corpus")
    for dir in "$build/fuzz/seeds/$target" "$source_dir/fuzz/corpus/$target" \
               "$source_dir/fuzz/regressions/$target"; do
        [ -d "$dir" ] && inputs+=("$dir")
    done
    local log="$build/fuzz-$target.log" start=$SECONDS
    if "$build/fuzz/fuzz_$target" "${args[@]}" "${inputs[@]}" > "$log" 2>&1; then
        local runs elapsed=$((SECONDS - start))
        runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$log")
        echo "fuzz: $target: $runs executions in $elapsed s ($((runs / (elapsed > 0 ? elapsed : 1)))/s), no crash"
    else
        echo "fuzz: $target: FAILED, see $build/fuzz-$target.log and $crashes/" >&2
        return 1
    fi
}

failed=0
running=0
for target in "${targets[@]}"; do
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
