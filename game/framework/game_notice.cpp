/*
 * Keeps the standing notices of a run in a runtime service and mirrors them into the engine's run
 * faults. Show and Hide both go through Drop, which holds the list to one entry per kind, and they
 * raise the version when the list changes.
 */
#include "game/framework/game_notice.h"

#include <vector>

#include "engine/base/one_line.h"
#include "engine/core/run_faults.h"
#include "engine/core/runtime.h"

namespace BV {
namespace {

struct Notice {
  std::string kind;
  std::string line;
};

// The notices of this run, newest last: a service, so a new runtime starts with none.
struct NoticeList : engine::Service {
  explicit NoticeList(engine::Runtime&) {}
  std::vector<Notice> notices;
  std::uint64_t version = 0;
};

NoticeList& List() {
  return engine::Runtime::Instance().GetService<NoticeList>();
}

void Drop(NoticeList& list, std::string_view kind) {
  for (auto it = list.notices.begin(); it != list.notices.end(); ++it)
    if (it->kind == kind) {
      list.notices.erase(it);
      return;
    }
}

}  // namespace

void GameNotice::Show(std::string_view kind, std::string_view line) {
  const std::string oneLine = engine::OneLine(line);
  engine::RunFaults::Report(kind, oneLine);
  NoticeList& list = List();
  // Dropping first moves a repeated kind to the end: with A and B standing, showing A again gives
  // B, A, and A's line is current.
  Drop(list, kind);
  list.notices.push_back({std::string(kind), oneLine});
  ++list.version;
}

void GameNotice::Hide(std::string_view kind) {
  engine::RunFaults::Clear(kind);
  NoticeList& list = List();
  // Hiding a kind that has no notice leaves the size, and so the version, unchanged.
  const std::size_t before = list.notices.size();
  Drop(list, kind);
  if (list.notices.size() != before) ++list.version;
}

std::string GameNotice::Current() {
  const NoticeList& list = List();
  return list.notices.empty() ? std::string() : list.notices.back().line;
}

std::uint64_t GameNotice::Version() {
  return List().version;
}

}  // namespace BV
