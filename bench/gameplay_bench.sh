#!/usr/bin/env bash
# The gameplay benchmarks as whole-process runs: each benchmark (the fight frame, each
# level's load, the ten levels' memory) runs alone in a process of its own, RUNS times in
# turn, and each of its figures is printed as the median over those runs, with the
# smallest and the largest. Every figure pairs its own baseline inside the same run
# (bench/gameplay_bench.cpp, bench/game_memory_bench.cpp).
#   bench/gameplay_bench.sh [RUNS [BENCH_BINARY]]    defaults: 5, build/bench/duelwise_bench
# DW_CONTENT_DIR chooses another content folder.
set -euo pipefail
runs=${1:-5}
binary=${2:-$(dirname "${BASH_SOURCE[0]}")/../build/bench/duelwise_bench}
if [[ ! -x $binary ]]; then
  echo "gameplay_bench.sh: no benchmark binary at $binary: build the target duelwise_bench first" >&2
  exit 2
fi
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "gameplay_bench.sh: RUNS must be a whole number above 0, not '$runs'" >&2
  exit 2
fi

benchmarks=(BM_GameplayFightFrameOverEmpty)
for level in $(seq 1 12); do benchmarks+=("BM_GameplayLevelLoadOverEmpty/$level"); done
benchmarks+=(BM_GameTenLevelsPeakMemory)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
# In turn, run by run, so a slow spell of the machine touches every benchmark alike.
for ((run = 1; run <= runs; ++run)); do
  for name in "${benchmarks[@]}"; do
    file="$out/$(tr / _ <<<"$name").csv"
    if ! "$binary" --benchmark_filter="^$name/" --benchmark_format=csv >"$out/run.csv" 2>"$out/run.err"; then
      echo "gameplay_bench.sh: $name failed in run $run:" >&2
      cat "$out/run.err" >&2
      status=1
      continue
    fi
    [[ -s $file ]] || head -n 1 "$out/run.csv" >"$file"
    tail -n +2 "$out/run.csv" >>"$file"
  done
done

# Per benchmark: each counter (the columns after error_message): median [min … max].
for name in "${benchmarks[@]}"; do
  file="$out/$(tr / _ <<<"$name").csv"
  [[ -s $file ]] || continue
  awk -F, -v name="$name" '
    NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_message") first = i + 1; cols = NF
              for (i = first; i <= NF; ++i) { head[i] = $i; gsub(/"/, "", head[i]) } next }
    $9 == "true" { errors = errors " " $10; next }
    { ++n; for (i = first; i <= cols; ++i) v[i, n] = $i }
    END {
      printf "%s (%d runs)\n", name, n
      for (i = first; i <= cols; ++i) {
        for (a = 1; a <= n; ++a) s[a] = v[i, a] + 0
        for (a = 2; a <= n; ++a) { x = s[a]; for (b = a - 1; b >= 1 && s[b] > x; --b) s[b + 1] = s[b]; s[b + 1] = x }
        med = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        printf "  %-22s %10.4g  [%.4g … %.4g]\n", head[i], med, s[1], s[n]
      }
      if (errors != "") print "  errors:" errors
    }' "$file"
done
exit $status
