#pragma once
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "support/HeadlessTest.h"

// Finds the fixture sheets and images by bare name, the way the game asks for content.
class RenderTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        savedRoots_ = eng::FileUtils::getInstance().getResourceRoots();
        eng::FileUtils::getInstance().setResourceRoots({fixturePath("sheets")});
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        eng::FileUtils::getInstance().setResourceRoots(savedRoots_);
    }

private:
    std::vector<std::string> savedRoots_;
};
