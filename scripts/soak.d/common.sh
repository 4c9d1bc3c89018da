# What every soak mode shares: argument checks, a pool of background runs (at most
# SOAK_JOBS at a time) with a progress line, and the clean-up of those runs on Ctrl-C.
# Sourced by scripts/soak, which sets $root.

soak_jobs="${SOAK_JOBS:-$(nproc)}"
soak_progress_seconds="${SOAK_PROGRESS_SECONDS:-30}"

# Stops the soak with a message and status 2 (a usage error, not a finding).
soak_refuse() {
  echo "soak: $*" >&2
  exit 2
}

# Succeeds when $1 is a whole number from 1 up.
is_count() {
  [[ "$1" =~ ^[0-9]+$ ]] && (( 10#$1 >= 1 ))
}

is_count "$soak_jobs" || soak_refuse "SOAK_JOBS must be a whole number from 1, not '$soak_jobs'"
is_count "$soak_progress_seconds" ||
  soak_refuse "SOAK_PROGRESS_SECONDS must be a whole number from 1, not '$soak_progress_seconds'"

# Prints one progress line: over the previous one on a terminal, as a new line in a log.
progress() {
  if [[ -t 1 ]]; then
    printf '\r\033[K%s' "$*"
  else
    printf '%s\n' "$*"
  fi
}

# Ends a progress line drawn over itself, so the next output starts on a line of its own.
progress_done() {
  [[ -t 1 ]] && printf '\n'
  return 0
}

# Minutes and seconds since the soak started.
elapsed() {
  printf '%d:%02d' $((SECONDS / 60)) $((SECONDS % 60))
}

# --- the pool --------------------------------------------------------------------------
# pool_start NAME LOG COMMAND... runs COMMAND in the background with its output in LOG;
# pool_finish waits for every run, calling the function named by $pool_progress every
# SOAK_PROGRESS_SECONDS; pool_rc[NAME] is each run's exit status afterwards.
declare -A pool_pid=() pool_rc=()
pool_progress=true
pool_next_progress=0

pool_stop_all() {
  local name
  for name in "${!pool_pid[@]}"; do
    kill "${pool_pid[$name]}" 2>/dev/null || true
  done
}
trap 'pool_stop_all; progress_done; echo "soak: interrupted" >&2; exit 130' INT TERM
# A soak that stops on an error of its own leaves no run behind either.
trap pool_stop_all EXIT

# Reaps the runs that have ended; succeeds when at least one did.
pool_reap() {
  local name rc reaped=1
  for name in "${!pool_pid[@]}"; do
    if ! kill -0 "${pool_pid[$name]}" 2>/dev/null; then
      rc=0
      wait "${pool_pid[$name]}" || rc=$?
      pool_rc[$name]=$rc
      unset "pool_pid[$name]"
      reaped=0
    fi
  done
  return $reaped
}

# Sleeps a second, reaps, and shows progress when it is due.
pool_tick() {
  sleep 1
  pool_reap || true
  if (( SECONDS >= pool_next_progress )); then
    "$pool_progress"
    pool_next_progress=$((SECONDS + soak_progress_seconds))
  fi
}

pool_start() {
  local name="$1" log="$2"
  shift 2
  while (( ${#pool_pid[@]} >= soak_jobs )); do pool_tick; done
  "$@" >"$log" 2>&1 &
  pool_pid[$name]=$!
}

pool_finish() {
  while (( ${#pool_pid[@]} > 0 )); do pool_tick; done
  "$pool_progress"
  progress_done
}

# Succeeds while NAME has not ended.
pool_running() {
  [[ -n "${pool_pid[$1]:-}" ]]
}
