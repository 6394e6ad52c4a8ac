#!/bin/bash
# The shipped tables read once per fresh process, our reader against protoc's generated parser:
# every program given is run RUNS times in turns (ours, protoc, next program, ...) on one core,
# then the median time and page faults of each, and from one callgrind run each the instructions
# inside the read and the distinct 64-byte lines of code they came from (what a fresh process
# has to fetch: the read's cold cost follows these more than the instructions).
#   bench/tables_fresh.sh [-n RUNS] [-c CORE] [-d DATA_DIR] [NAME=PROGRAM ...]
# Without programs: new=build/bin/tables_fresh. To compare with an older tree, build
# tables_fresh there and give both, e.g. old=/work/wt/x-base/build/bin/tables_fresh new=...
set -u
runs=31
core=3
data=""
while getopts "n:c:d:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) core=$OPTARG ;;
    d) data=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [-c CORE] [-d DATA_DIR] [NAME=PROGRAM ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- new=build/bin/tables_fresh
for pair in "$@"; do
  prog=${pair#*=}
  if [ "$prog" = "$pair" ] || [ ! -x "$prog" ]; then
    echo "$0: $pair is not NAME=PROGRAM with PROGRAM built" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each on core $core"
for i in $(seq "$runs"); do
  for pair in "$@"; do
    name=${pair%%=*} prog=${pair#*=}
    for mode in ours protoc; do
      line=$(taskset -c "$core" "$prog" $mode $data) || { echo "$0: $prog $mode failed" >&2; exit 1; }
      read -r _ ns records faults <<< "$line"
      echo "$ns" >> "$scratch/$name.$mode"
      echo "$faults" >> "$scratch/$name.$mode.faults"
      echo "$records" > "$scratch/$name.$mode.records"
    done
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
profile() {  # PROGRAM MODE FUNCTION: prints "INSTRUCTIONS CODE_LINES"
  valgrind --tool=callgrind --dump-instr=yes --compress-pos=no --callgrind-out-file="$scratch/cg" \
    "--toggle-collect=tables_fresh::$3*" "$1" "$2" $data > /dev/null 2> "$scratch/cg.log" ||
    { echo "? ?"; return; }
  python3 - "$scratch/cg" <<'PY'
import re, sys
lines, obj, total = set(), None, "?"
for row in open(sys.argv[1]):
    named = re.match(r"ob=\((\d+)\)", row)  # the object the costs below belong to
    if named:
        obj = named.group(1)
    elif row.startswith("summary:"):
        total = row.split()[1]
    elif row.startswith("0x"):
        lines.add((obj, int(row.split()[0], 16) >> 6))
print(total, len(lines))
PY
}

printf "%-8s %10s %10s %6s %12s %12s %6s %9s %9s %7s\n" program "ours ns" "protoc ns" ratio \
  "ours instr" "protoc instr" ratio "lines" faults records
for pair in "$@"; do
  name=${pair%%=*} prog=${pair#*=}
  ours=$(median "$scratch/$name.ours")
  protoc=$(median "$scratch/$name.protoc")
  read -r ours_i ours_l <<< "$(profile "$prog" ours ReadWithOurs)"
  read -r protoc_i protoc_l <<< "$(profile "$prog" protoc ReadWithProtoc)"
  printf "%-8s %10s %10s %6s %12s %12s %6s %9s %9s %7s\n" "$name" "$ours" "$protoc" \
    "$(awk -v a="$protoc" -v b="$ours" 'BEGIN { printf "%.2f", a / b }')" "$ours_i" "$protoc_i" \
    "$(awk -v a="$protoc_i" -v b="$ours_i" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }')" \
    "$ours_l/$protoc_l" \
    "$(median "$scratch/$name.ours.faults")/$(median "$scratch/$name.protoc.faults")" \
    "$(cat "$scratch/$name.ours.records")/$(cat "$scratch/$name.protoc.records")"
done
