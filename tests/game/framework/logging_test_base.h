#pragma once
// A fresh runtime whose Debugger starts over and writes Debug.log into the data folder (not the
// working folder), closed again before the test's scratch folders go.
#include "engine/core/application.h"
#include "game/framework/debugger.h"
#include "support/runtime_fixture.h"

namespace testing_support {

class LoggingTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Application::SetIsEditor(false);
    BV::Debugger::ResetForTests();
  }
  void TearDown() override {
    BV::Debugger::ResetForTests();
    RuntimeTest::TearDown();
  }
};

}  // namespace testing_support
