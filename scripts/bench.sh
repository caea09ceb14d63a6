#!/usr/bin/env bash
# Runs every benchmark binary; each prints its figure beside its baseline.
set -euo pipefail
build=$1
status=0
for b in $(find "$build/bench" -maxdepth 3 -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
