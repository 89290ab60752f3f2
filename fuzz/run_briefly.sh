#!/usr/bin/env bash
# Every fuzz target for a few seconds (FUZZ_BRIEF_SECONDS, default 5): part
# of ./test.sh, failing on any finding. Longer sessions: fuzz/run.sh.
set -euo pipefail
exec "$(dirname "$0")/run.sh" -t "${FUZZ_BRIEF_SECONDS:-5}"
