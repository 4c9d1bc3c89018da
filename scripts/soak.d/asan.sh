# Sanitizer soak: every level auto-spun headless, in the address + undefined-behaviour
# sanitizer build that .ci/run makes (build-asan, same options, so the two share one tree).
# A level's spins are split into runs of SOAK_SPINS_PER_RUN on fresh profiles, run side by
# side; each run ends between two spins, and the ledger line of its summary must close.
# Any sanitizer report, a player failure, missing spins or a ledger that does not close
# fails the soak.
# usage: scripts/soak asan [SPINS]     every level auto-spun SPINS times (default 10000)
# setting: SOAK_ASAN_BUILD=DIR        the sanitizer build tree (default: build-asan)
# setting: SOAK_SPINS_PER_RUN=N       spins of one player run on a fresh profile (default 2000)
# setting: SOAK_LEVELS="1 2 3 4 5"    the levels to soak
# setting: SOAK_SEED=N                seed of a soak's first run (default 1); seeds follow from it

asan_build="${SOAK_ASAN_BUILD:-$root/build-asan}"
asan_player="$asan_build/bin/slots-orvane"
asan_work="$asan_build/soak-asan"
asan_spins=10000
asan_per_run="${SOAK_SPINS_PER_RUN:-2000}"
asan_seed="${SOAK_SEED:-1}"
read -r -a asan_levels <<<"${SOAK_LEVELS:-1 2 3 4 5}"
asan_runs=()            # run names, "<level>-<index>"
declare -A asan_want=()  # spins each run is asked for
declare -A asan_seed_of=()

# A run that stalls ends after this much game time per spin asked (a spin takes 3.5-5 s).
asan_seconds_per_spin=15

# Sanitizer reports as they start in a log: AddressSanitizer / LeakSanitizer errors and
# undefined-behaviour findings.
asan_report_pattern='^==[0-9]+==ERROR: |^==[0-9]+==WARNING: AddressSanitizer|runtime error: '

# --- The ledger check ------------------------------------------------------------------
# The one place that knows how a run's money is read. The player's summary ends with
#   "ledger: start S + won W + ... - staked K = end E (closes)"
# ("does not close" otherwise), which sums every coin source of the profile's meters
# against the balance. Prints the line it judged; succeeds when the ledger closes.
ledger_closes() {
  local log="$1" line
  line="$(grep -a -m1 '^ledger: ' "$log" || true)"
  if [[ -z "$line" ]]; then
    echo "no ledger line in $log"
    return 1
  fi
  echo "$line"
  [[ "$line" == *" (closes)" ]]
}
# --- end of the ledger check -----------------------------------------------------------

asan_build_player() {
  "$root/scripts/setup"
  echo "soak: building the sanitizer player into $asan_build"
  cmake -S "$root" -B "$asan_build" -G Ninja -DSLOTS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$asan_build" --parallel "$(nproc)" --target slots-orvane
}

asan_log() { echo "$asan_work/$1.log"; }

# Lines of a run's log matching an extended pattern (0 before the run has started).
asan_count_in() {
  local log
  log="$(asan_log "$1")"
  if [[ -f "$log" ]]; then
    grep -a -c -E "$2" "$log" || true
  else
    echo 0
  fi
}

# Spins a run has finished so far.
asan_spins_done() { asan_count_in "$1" '^spin [0-9]+: '; }

asan_reports_in() { asan_count_in "$1" "$asan_report_pattern"; }

asan_show_progress() {
  local level run text="" done_spins reports=0
  for level in "${asan_levels[@]}"; do
    done_spins=0
    for run in "${asan_runs[@]}"; do
      [[ "$run" == "$level"-* ]] || continue
      done_spins=$((done_spins + $(asan_spins_done "$run")))
      reports=$((reports + $(asan_reports_in "$run")))
    done
    text+=" | level $level $done_spins/$asan_spins"
  done
  progress "asan $(elapsed)${text} | reports $reports"
}


soak_asan() {
  if [[ $# -gt 0 ]]; then
    is_count "$1" || soak_refuse "asan takes the spins per level, not '$1'"
    asan_spins=$((10#$1))
  fi
  is_count "$asan_per_run" || soak_refuse "SOAK_SPINS_PER_RUN must be a whole number from 1, not '$asan_per_run'"
  [[ "$asan_seed" =~ ^[0-9]+$ ]] || soak_refuse "SOAK_SEED must be a whole number, not '$asan_seed'"
  local level
  [[ ${#asan_levels[@]} -gt 0 ]] || soak_refuse "SOAK_LEVELS names no level"
  for level in "${asan_levels[@]}"; do
    [[ "$level" =~ ^[1-5]$ ]] || soak_refuse "SOAK_LEVELS holds levels 1 to 5, not '$level'"
  done
  asan_build_player
  rm -rf "$asan_work"
  mkdir -p "$asan_work"
  # Stack use after return is off by default; a view that outlived its test's flag was
  # found that way. Options already set come last, so they win.
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

  local index left spins run
  for level in "${asan_levels[@]}"; do
    index=0
    for ((left = asan_spins; left > 0; left -= spins)); do
      spins=$((left < asan_per_run ? left : asan_per_run))
      index=$((index + 1))
      asan_runs+=("$level-$index")
      asan_want["$level-$index"]=$spins
      asan_seed_of["$level-$index"]=$((asan_seed + 1000 * level + index - 1))
    done
  done
  echo "soak: ${asan_spins} spins on each of levels ${asan_levels[*]}, in runs of up to ${asan_per_run}," \
       "${soak_jobs} at a time; logs in $asan_work"

  pool_progress=asan_show_progress
  for run in "${asan_runs[@]}"; do
    level="${run%%-*}"
    pool_start "$run" "$(asan_log "$run")" "$asan_player" --headless --fast --autoplay --level "$level" \
      --seed "${asan_seed_of[$run]}" --spins "${asan_want[$run]}" \
      --seconds $((${asan_want[$run]} * asan_seconds_per_spin)) --profile "$asan_work/$run.db"
  done
  pool_finish
  asan_summary
}

# The table per level, then what went wrong run by run. Fails on any finding.
asan_summary() {
  local level run spins reports runs ledger findings=0 total_reports=0 problems=() verdict done_spins
  echo "asan soak summary (address + undefined sanitizers, ${asan_spins} spins asked per level):"
  printf '  %-6s %8s %5s %8s  %s\n' level spins runs reports ledger
  for level in "${asan_levels[@]}"; do
    spins=0 reports=0 runs=0 ledger=closes
    for run in "${asan_runs[@]}"; do
      [[ "$run" == "$level"-* ]] || continue
      runs=$((runs + 1))
      done_spins="$(asan_spins_done "$run")"
      spins=$((spins + done_spins))
      reports=$((reports + $(asan_reports_in "$run")))
      if [[ "${pool_rc[$run]}" != 0 ]]; then
        problems+=("run $run (level $level, seed ${asan_seed_of[$run]}) ended with status ${pool_rc[$run]}: $(asan_log "$run")")
      fi
      if (( done_spins < ${asan_want[$run]} )); then
        problems+=("run $run (level $level, seed ${asan_seed_of[$run]}) played $done_spins of ${asan_want[$run]} spins")
      fi
      if ! verdict="$(ledger_closes "$(asan_log "$run")")"; then
        ledger="OPEN"
        problems+=("run $run (level $level, seed ${asan_seed_of[$run]}) ledger: $verdict")
      fi
    done
    total_reports=$((total_reports + reports))
    printf '  %-6s %8s %5s %8s  %s\n' "$level" "$spins" "$runs" "$reports" "$ledger"
  done
  echo "sanitizer reports: $total_reports (goal 0)"
  for run in "${asan_runs[@]}"; do
    if (( $(asan_reports_in "$run") > 0 )); then
      echo
      echo "run $run: $(asan_log "$run")"
      grep -a -m3 -E "$asan_report_pattern|^SUMMARY: " "$(asan_log "$run")" | sed 's/^/  /'
    fi
  done
  findings=$((total_reports + ${#problems[@]}))
  if (( ${#problems[@]} > 0 )); then
    echo
    printf '%s\n' "${problems[@]}"
  fi
  (( findings == 0 ))
}
