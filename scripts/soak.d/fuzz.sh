# Fuzzing: every libFuzzer target of fuzz/ (each fuzz_*.cpp, so a new one joins by itself)
# runs for the given time from its checked-in corpus, in the clang fuzz build whose engine
# and game are instrumented for coverage and built with address + undefined sanitizers.
# What a run learns stays in <build>/fuzz-corpus/<target>/, so the next soak goes on from
# there; an input that fails a target is kept under <build>/fuzz-artifacts/<target>/.
# usage: scripts/soak fuzz [SECONDS]   every fuzz target for SECONDS each (default 600)
# setting: SOAK_FUZZ_BUILD=DIR        the clang fuzz build tree (default: build-fuzz)

fuzz_build="${SOAK_FUZZ_BUILD:-$root/build-fuzz}"
fuzz_seconds=600
fuzz_names=()

# Every target, by the names of fuzz/fuzz_*.cpp (the targets CMake builds from them).
fuzz_list_targets() {
  local src
  for src in "$root"/fuzz/fuzz_*.cpp; do
    [[ -e "$src" ]] && basename "$src" .cpp
  done
}

fuzz_build_targets() {
  "$root/scripts/setup"
  command -v clang++ >/dev/null || soak_refuse "fuzzing needs clang++ (scripts/packages.txt lists it)"
  echo "soak: building the fuzz targets into $fuzz_build"
  cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DSLOTS_FUZZ=ON >/dev/null
  cmake --build "$fuzz_build" --parallel "$(nproc)" --target fuzz_targets
}

fuzz_log() { echo "$fuzz_build/fuzz-logs/$1.log"; }

# The newest status line libFuzzer printed for a target ("#<runs> <event> cov: <edges> ...").
fuzz_status_line() {
  local log
  log="$(fuzz_log "$1")"
  [[ -f "$log" ]] && tac "$log" | grep -a -m1 '^#[0-9]' || true
}

# Executions so far: the final count when the run printed one, else the newest status.
fuzz_executions() {
  local log final line
  log="$(fuzz_log "$1")"
  final="$(grep -a -m1 '^stat::number_of_executed_units:' "$log" 2>/dev/null | awk '{print $2}' || true)"
  if [[ -n "$final" ]]; then
    echo "$final"
    return
  fi
  line="$(fuzz_status_line "$1")"
  line="${line%%[[:space:]]*}"
  echo "${line:-#0}" | tr -d '#'
}

# Edges of the code under test that the target has reached.
fuzz_edges() {
  fuzz_status_line "$1" | sed -n 's/.* cov: \([0-9]*\).*/\1/p' | grep . || echo 0
}

# The inputs this run wrote as failing (crash-, leak-, timeout-, oom-...).
fuzz_failing_inputs() {
  sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$(fuzz_log "$1")" 2>/dev/null || true
}

fuzz_show_progress() {
  local name text=""
  for name in "${fuzz_names[@]}"; do
    if pool_running "$name"; then
      text+=" | $name $(fuzz_edges "$name") edges $(fuzz_executions "$name") runs"
    elif [[ -n "${pool_rc[$name]:-}" ]]; then
      text+=" | $name done"
    fi
  done
  progress "fuzz $(elapsed) (${fuzz_seconds} s per target)${text}"
}

# How to look at a failing input and how it joins the corpus once the fault is fixed.
fuzz_explain_failure() {
  local name="$1" bin="$fuzz_build/bin/$1" input
  echo
  echo "$name failed; its log: $(fuzz_log "$name")"
  grep -a -m1 -E '^==[0-9]+==(ERROR|WARNING)|runtime error:|^SUMMARY:|libFuzzer: ' "$(fuzz_log "$name")" |
    sed 's/^/  /' || true
  while IFS= read -r input; do
    [[ -n "$input" ]] || continue
    echo "  failing input: $input"
    echo "  see it fail:   $bin $input"
    echo "  shrink it:     $bin -minimize_crash=1 -runs=100000 -exact_artifact_path=/tmp/$name.min $input"
    echo "  once the fault is fixed at its root, keep the input as a regression case, named for"
    echo "  what it holds (every build's ctest replays fuzz/corpus/$name/):"
    echo "                 cp $input $root/fuzz/corpus/$name/<what-it-holds>"
  done < <(fuzz_failing_inputs "$name")
}

soak_fuzz() {
  if [[ $# -gt 0 ]]; then
    is_count "$1" || soak_refuse "fuzz takes the seconds each target runs, not '$1'"
    fuzz_seconds=$((10#$1))
  fi
  mapfile -t fuzz_names < <(fuzz_list_targets)
  [[ ${#fuzz_names[@]} -gt 0 ]] || soak_refuse "no fuzz targets under $root/fuzz"
  fuzz_build_targets
  mkdir -p "$fuzz_build/fuzz-logs"
  echo "soak: fuzzing ${fuzz_names[*]} for ${fuzz_seconds} s each, ${soak_jobs} at a time"

  local name seeds
  pool_progress=fuzz_show_progress
  for name in "${fuzz_names[@]}"; do
    mkdir -p "$fuzz_build/fuzz-corpus/$name" "$fuzz_build/fuzz-artifacts/$name"
    seeds=()
    [[ -d "$root/fuzz/corpus/$name" ]] && seeds=("$root/fuzz/corpus/$name")
    # -timeout: an input taking 10 s is a hang; -rss_limit_mb: one using 2 GB is a blow-up.
    pool_start "$name" "$(fuzz_log "$name")" "$fuzz_build/bin/$name" \
      -max_total_time="$fuzz_seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$fuzz_build/fuzz-artifacts/$name/" "$fuzz_build/fuzz-corpus/$name" "${seeds[@]}"
  done
  pool_finish

  local failed=0 result total=0 runs
  echo "fuzz summary (${fuzz_seconds} s per target):"
  printf '  %-20s %14s %7s %8s  %s\n' target executions edges corpus result
  for name in "${fuzz_names[@]}"; do
    result=ok
    if [[ "${pool_rc[$name]}" != 0 ]]; then
      result="FAILED (status ${pool_rc[$name]})"
      failed=$((failed + 1))
    fi
    runs="$(fuzz_executions "$name")"
    total=$((total + runs))
    printf '  %-20s %14s %7s %8s  %s\n' "$name" "$runs" "$(fuzz_edges "$name")" \
      "$(find "$fuzz_build/fuzz-corpus/$name" -type f | wc -l)" "$result"
  done
  echo "executions: $total; targets failed: $failed"
  for name in "${fuzz_names[@]}"; do
    [[ "${pool_rc[$name]}" == 0 ]] || fuzz_explain_failure "$name"
  done
  (( failed == 0 ))
}
