// Objects made with create() sit in the release pool until a frame ends. Tests that never
// step the director drain it after every test so that each test frees what it made.
#include <gtest/gtest.h>

#include "engine/core/ReleasePool.h"

namespace {

class PoolDrainListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::ReleasePool::getInstance().drain(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolDrainListener);
    return true;
}();

}  // namespace
