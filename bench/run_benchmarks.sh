#!/bin/sh
# Builds the benchmark programs in Release into build-bench and runs each of
# them; every program prints its figures beside the raw SQLite baselines
# measured in the same run. Extra arguments go to every program, for example
#   bench/run_benchmarks.sh --benchmark_filter=Filter
# The outputs are also kept in build-bench/bench/results/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
build=${ORBECK_BENCH_BUILD:-$src/build-bench}

if ! dpkg -s libbenchmark-dev >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then apt-get install -y libbenchmark-dev
  else sudo apt-get install -y libbenchmark-dev
  fi
fi

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORBECK_BUILD_TESTS=OFF -DORBECK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target orbeck_benchmarks -j"$(nproc)"

results=$build/bench/results
mkdir -p "$results"
# a private runtime folder: Qt's default one may belong to another user or hold stale files
runtime=$(mktemp -d "${TMPDIR:-/tmp}/orbeck-bench-runtime.XXXXXX")
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT INT TERM
export XDG_RUNTIME_DIR="$runtime"
status=0
for prog in "$build"/bench/bench_*; do
  [ -f "$prog" ] && [ -x "$prog" ] || continue
  name=$(basename "$prog")
  echo "=== $name"
  # sh has no pipefail: the program's own exit code goes through a file
  { rc=0; QT_QPA_PLATFORM=offscreen "$prog" "$@" 2>&1 || rc=$?; echo "$rc" >"$results/$name.rc"; } |
    tee "$results/$name.txt"
  [ "$(cat "$results/$name.rc")" = 0 ] || { echo "$name failed" >&2; status=1; }
done
exit $status
