// Every test starts from a clean process: the managers' static instances, the level flags and
// every other process-wide value go back to their first values before each test, so no test
// depends on which ran before it.

#include <gtest/gtest.h>

#include "engine/core/process_state.h"

namespace {

class ProcessReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*info*/) override { engine::ProcessState::resetAll(); }
};

// Registered before main runs; gtest owns the listener from then on.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessReset);
    return true;
}();

}  // namespace
