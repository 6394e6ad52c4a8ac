#pragma once
// A fresh runtime whose Debugger (with the other plain singletons) starts over and writes
// Debug.log into the data folder (not the working folder), closed again before the test's
// scratch folders go.
#include "engine/core/application.h"
#include "game/framework/debugger.h"
#include "game/framework/singleton.h"
#include "support/runtime_fixture.h"

namespace testing_support {

class LoggingTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Application::SetIsEditor(false);
    BV::ResetSingletons();  // the Debugger starts over
  }
  void TearDown() override {
    BV::ResetSingletons();  // the Debugger starts over
    RuntimeTest::TearDown();
  }
};

}  // namespace testing_support
