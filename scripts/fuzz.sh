#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz and runs each for
# a bounded time (seconds, default 30) over the corpus in tests/fuzz/corpus.
# New inputs found go to build-fuzz/corpus, a crash input to build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake --preset fuzz >/dev/null
targets=(fuzz_like:like fuzz_numbermask:numbermask fuzz_reportfile:reportfile fuzz_languageset:languageset
  fuzz_enginetexts:enginetexts)
cmake --build --preset fuzz -j"$(nproc)" --target "${targets[@]%%:*}"
for t in "${targets[@]}"; do
  exe="${t%%:*}" corpus="${t##*:}"
  mkdir -p "build-fuzz/corpus/$corpus"
  echo "== $exe for ${seconds}s"
  ( cd build-fuzz && "./tests/fuzz/$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "corpus/$corpus" "../tests/fuzz/corpus/$corpus" )
done
