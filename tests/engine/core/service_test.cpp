// Services: one of each type per runtime, made on first use, found again without being made,
// gone with their runtime, newest first.
#include "engine/core/service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

struct Older : Service {
  explicit Older(Runtime&) { Events().push_back("make older"); }
  ~Older() override { Events().push_back("drop older"); }
};

// Asks for Older while it is being made, and looks at what is left while it goes.
struct Newer : Service {
  explicit Newer(Runtime& rt) : runtime(rt) {
    rt.GetService<Older>();
    Events().push_back("make newer");
  }
  ~Newer() override {
    Events().push_back(std::string("drop newer; older ") +
                       (runtime.FindService<Older>() ? "still there" : "gone") + "; newer " +
                       (runtime.FindService<Newer>() ? "listed" : "unlisted"));
  }
  Runtime& runtime;
};

struct NeverMade : Service {
  explicit NeverMade(Runtime&) {}
};

TEST(ServiceTest, OnePerRuntimeMadeOnFirstUseAndDroppedNewestFirst) {
  Runtime::Reset();
  Events().clear();
  Runtime& rt = Runtime::Instance();
  EXPECT_EQ(rt.FindService<Newer>(), nullptr);
  Newer& newer = rt.GetService<Newer>();
  EXPECT_EQ(&rt.GetService<Newer>(), &newer);
  EXPECT_EQ(rt.FindService<Newer>(), &newer);
  EXPECT_NE(rt.FindService<Older>(), nullptr);
  EXPECT_EQ(rt.FindService<NeverMade>(), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"make older", "make newer"}));

  Runtime::Reset();  // a fresh runtime starts with none
  EXPECT_EQ(Events(), (std::vector<std::string>{"make older", "make newer",
                                                "drop newer; older still there; newer unlisted",
                                                "drop older"}));
  EXPECT_EQ(Runtime::Instance().FindService<Newer>(), nullptr);
  EXPECT_EQ(Runtime::Instance().FindService<Older>(), nullptr);
}

}  // namespace
}  // namespace engine
