#!/usr/bin/env bash
# Every piece of process-wide mutable state of engine/ and game/ is named in
# engine/base/launch_settings.h (tools/process_statics.py): the tree passes; copies with one
# such static planted are refused with a line naming the file, the line and the variable; what
# holds no mutable state is let through; and an entry naming state that is gone is reported.
. "$(dirname "$0")/lib/check.sh"

out=$(python3 "$src/tools/process_statics.py" "$src" 2>&1) || fail "the tree has unlisted statics: $out"
[ -z "$out" ] || fail "a clean tree printed: $out"

fresh_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools"
  cp -r "$src/engine" "$src/game" "$work/tree/"
  cp "$src/tools/process_statics.py" "$src/tools/folder_rules.py" "$work/tree/tools/"
}

# Appends the text (with \n for new lines) to a file of the tree, made when missing.
plant() {
  mkdir -p "$(dirname "$work/tree/$1")"
  printf '%b\n' "$2" >>"$work/tree/$1"
}

# file | planted text | the variable the report names
refused=(
  "engine/core/time.cpp|namespace engine {\nint HitCount() {\n  static int hits = 0;\n  return ++hits;\n}\n}|hits"
  "engine/base/rect.h|namespace engine { namespace {\nstd::string g_lastName;\n} }|g_lastName"
  "game/data/planted.cpp|namespace game {\nstruct Counter {\n  static inline int made = 0;\n  int Next() { return ++made; }\n};\n}|made"
  "game/ui/planted.cpp|namespace game {\nvoid Greet() {\n  static const char* greeting = \"hi\";\n  greeting = \"bye\";\n}\n}|greeting"
  "engine/log/planted.cpp|thread_local std::vector<int> t_lines{1, 2};|t_lines"
  "engine/core/planted.cpp|namespace engine {\nauto g_hook = [] { return 1; };\n}|g_hook"
  "game/flow/planted.cpp|namespace game {\nstd::map<std::string, std::function<void(int)>, std::less<>> g_handlers;\n}|g_handlers"
)
for entry in "${refused[@]}"; do
  IFS='|' read -r file text name <<<"$entry"
  fresh_tree
  plant "$file" "$text"
  out=$(python3 "$work/tree/tools/process_statics.py" "$work/tree" 2>&1)
  expect_one_refusal "$file with $name" $? "$out" \
    "$file:[0-9]*: \`$name\` lives as long as the process but engine/base/launch_settings.h does not name it*"
done

# Constants, functions, members, locals, comments and strings hold no process-wide state.
fresh_tree
plant "engine/core/planted.cpp" 'namespace engine {
constexpr int kLimit = 3;
const std::string kName = "x";
const char* const kTitle = "t";
static int Twice(int x);
inline const std::vector<int> kOrder{1, 2};
enum class Mode { A, B };
struct Holder {
  static constexpr double kScale = 2.0;
  static const int kCount;
  static Holder& Get();
  int value = 0;
  std::function<void()> hook;
};
int Twice(int x) {
  static constexpr int kTwo = 2;
  static const std::string label = "twice";
  int result = x * kTwo;
  for (int i = 0; i < 2; ++i) result += i;
  auto add = [&](int y) { return result + y; };
  return add(static_cast<int>(label.size()));
}
// static int notCode = 0;
const char* const kText = R"(static int inString = 0;)";
}'
out=$(python3 "$work/tree/tools/process_statics.py" "$work/tree" 2>&1) || fail "constants and locals were refused: $out"

# An entry whose state is gone is reported, and so is the state an entry stops naming.
fresh_tree
sed -i 's/^\/\/  - engine\/core\/runtime.cpp `made`:/\/\/  - engine\/core\/runtime.cpp `madeBefore`:/' \
  "$work/tree/engine/base/launch_settings.h"
out=$(python3 "$work/tree/tools/process_statics.py" "$work/tree" 2>&1)
case "$out" in
  *"engine/core/runtime.cpp:"*"\`made\` lives as long as the process"*) ;;
  *) fail "an unlisted runtime count was not reported: $out" ;;
esac
case "$out" in
  *"engine/base/launch_settings.h:"*"lists engine/core/runtime.cpp \`madeBefore\`, which holds no such state"*) ;;
  *) fail "a stale entry was not reported: $out" ;;
esac
echo "ok: the tree lists its process-wide state and ${#refused[@]} planted statics are refused"
