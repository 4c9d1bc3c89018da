# Sourced by the scripts: $jobs from JOBS (a whole number from 1), or every core.
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number from 1, not '$jobs'" >&2
  exit 2
fi
