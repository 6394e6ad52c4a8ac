#!/usr/bin/env bash
# How long a balance sweep takes against its slowest single run: the sweep of SWEEP_FILE with
# --jobs at the machine's core count, then the slowest of its runs played again alone.
#
#     bench/sweep_speed.sh [SWEEP_FILE] [JOBS]
#
# Default: bench/sweep_3x6.json (3 variants x 6 seeds of all three levels), JOBS = nproc.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/bin/idle-factory"
sweep="${1:-$here/sweep_3x6.json}"
jobs="${2:-$(nproc)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that a rebuild while it measures does not swap the program under the runs.
cp "$bin" "$work/idle-factory"
bin="$work/idle-factory"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
start=$(date +%s.%N)
"$bin" autoplay --sweep "$sweep" --jobs "$jobs" --sweep-dir "$work/sweep" --report "$work/cmp.json" \
  >"$work/table" 2>"$work/progress"
sweep_wall=$(echo "$(date +%s.%N) - $start" | bc)

# The slowest run of the sweep, again on its own.
read -r variant seed assets level <<<"$(python3 - "$work/cmp.json" "$work/sweep/plan.json" <<'PY'
import json, sys
cmp, plan = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
slowest = max(((v, r) for v in range(len(cmp["variants"])) for r in cmp["variants"][v]["runs"]),
              key=lambda vr: vr[1]["wallSeconds"])
print(slowest[0], slowest[1]["seed"], plan["variants"][slowest[0]]["assets"], plan["level"])
PY
)"
[ "$level" = all ] && which="--all" || which="--level $level"
start=$(date +%s.%N)
# shellcheck disable=SC2086
"$bin" autoplay $which --seed "$seed" --assets "$assets" --data-dir "$work/alone" --report "$work/alone.json" >/dev/null
alone_wall=$(echo "$(date +%s.%N) - $start" | bc)
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

runs=$(python3 -c "import json,sys; c=json.load(open(sys.argv[1])); print(sum(len(v['runs']) for v in c['variants']))" "$work/cmp.json")
printf 'sweep: %s runs, --jobs %s: %.1f s wall\n' "$runs" "$jobs" "$sweep_wall"
printf 'slowest run alone (variant %s, seed %s): %.1f s wall\n' "$variant" "$seed" "$alone_wall"
printf 'sweep / slowest run: %.2f\n' "$(echo "$sweep_wall / $alone_wall" | bc -l)"
grep "^sweep: .* runs in\|ready in" "$work/progress"
python3 - "$work/cmp.json" <<'PY'
import json, sys
runs = [r for v in json.load(open(sys.argv[1]))["variants"] for r in v["runs"]]
cpu = [r["cpuSeconds"] for r in runs]
print(f"processor time a run: {min(cpu):.1f}-{max(cpu):.1f} s, {sum(cpu):.1f} s in all")
PY
