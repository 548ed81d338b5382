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
        eng::FileUtils::getInstance().setResourceRoots({fixturePath("sheets")});
    }
};
