#pragma once
// The widget tests run on the headless fixture with tests/fixtures/widgets/ as an extra
// resource root, so fixture fonts and pictures are found by plain content names.
#include <string>

#include "BuildPaths.h"
#include "engine/io/FileUtils.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontAliases.h"
#include "support/HeadlessTest.h"

class WidgetTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        std::vector<std::string> roots = files.getResourceRoots();
        roots.push_back(std::string(PELORA_TEST_FIXTURES) + "/widgets");
        files.setResourceRoots(roots);
        eng::BMFontConfiguration::purgeCache();
        eng::FontAliases::getInstance().reset();
    }
    void TearDown() override {
        eng::BMFontConfiguration::purgeCache();
        HeadlessTest::TearDown();
    }
};
