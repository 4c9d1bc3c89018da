# Kill soak: the headless player auto-spinning on a real profile is killed with SIGKILL at
# random moments (0.05 s to 40 s into each run), each level in turn on a profile of its own
# that carries on from kill to kill, the runs taking turns at plain auto-spin, the double-up
# and a boost. After each kill the crashed file is checked through a read-only copy (SQLite's
# integrity check, what it is worth against the player's last spin line), then the real
# player starts on the crashed file itself, and that start must settle what was under way
# without losing or paying anything twice, in coins or gems. The checks are the KillSoak
# test of tests/e2e (ctest runs it with a handful of kills): one line per kill, then the
# summary of kills, losses and tears.
# usage: scripts/soak kill [KILLS]     the player killed KILLS times (default 100)
# setting: SOAK_KILL_BUILD=DIR        the build tree (default: build, the one scripts/test makes)
# (SOAK_SEED, shared with asan, seeds the delays and the players' seeds; SOAK_JOBS is the
# build's jobs only: the kills follow one another on the same profiles)

kill_build="${SOAK_KILL_BUILD:-$root/build}"
kill_count=100

soak_kill() {
  if [[ $# -gt 0 ]]; then
    is_count "$1" || soak_refuse "kill takes the number of kills, not '$1'"
    kill_count=$((10#$1))
  fi
  local seed="${SOAK_SEED:-1}"
  [[ "$seed" =~ ^[0-9]+$ ]] || soak_refuse "SOAK_SEED must be a whole number, not '$seed'"
  "$root/scripts/setup"
  echo "soak: building the player and the end-to-end tests into $kill_build"
  JOBS="$soak_jobs" TARGETS="slots-orvane e2e_tests" "$root/scripts/build" "$kill_build" -DSLOTS_TESTS=ON
  echo "soak: $kill_count kills, seed $seed"
  SLOTS_KILL_SOAK_KILLS="$kill_count" SLOTS_KILL_SOAK_SEED="$seed" \
    "$kill_build/bin/e2e_tests" --gtest_filter='KillSoak.*' --gtest_brief=1
}
