# The frame every whole-program check starts from, sourced first: the program and the source tree
# from the check's arguments (CTest passes both), a scratch folder `work` removed on exit, and
# fail(), which ends the check with one line. A check that needs more on exit sets its own trap.
set -u
bin="$1"
src="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Ends the check unless a source check refused one planted case: exit status 1 and exactly one
# line matching the glob `pattern`. Usage: expect_one_refusal WHAT STATUS OUTPUT PATTERN.
expect_one_refusal() {
  [ "$2" -eq 1 ] || fail "$1: exit $2, expected 1 ($3)"
  [ "$(printf '%s\n' "$3" | wc -l)" -eq 1 ] || fail "$1: more than one line: $3"
  # shellcheck disable=SC2254 # the pattern is a glob on purpose
  case "$3" in
    $4) ;;
    *) fail "$1: '$3' does not match '$4'" ;;
  esac
}
