# The frame every whole-program check starts from, sourced first: the program and the source tree
# from the check's arguments (CTest passes both), a scratch folder `work` removed on exit, and
# fail(), which ends the check with one line. A check that needs more on exit sets its own trap.
set -u
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
