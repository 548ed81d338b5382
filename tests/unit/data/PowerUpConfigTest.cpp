// The art tool draws the power-up icons from its own list; it must name the catalogue's
// rows, in their order, with the catalogue's pictures.
#include "data/PowerUpConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "engine/io/RapidJson.h"

namespace {

TEST(PowerUpConfigTest, TheArtListNamesEveryRowWithItsPicture) {
    std::ifstream in(std::string(PELORA_SOURCE_DIR) + "/content/art/power_ups.json");
    ASSERT_TRUE(in) << "content/art/power_ups.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    ASSERT_FALSE(doc.HasParseError()) << "content/art/power_ups.json does not parse";
    // The order of the checks matters: RapidJSON asserts when a missing member is looked up with
    // [], so HasMember has to come before the lookup.
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("powerUps") && doc["powerUps"].IsArray());
    const auto& rows = doc["powerUps"];
    // A fatal check, because the loop below indexes rows up to kPowerUpCount - 1 and would run
    // past a shorter list.
    ASSERT_EQ(rows.Size(), static_cast<rapidjson::SizeType>(kPowerUpCount)) << "one art row per power-up";
    // The catalogue counts from 1 and the JSON array from 0, so PowerUpConfig[1] is compared with
    // rows[0].
    for (int index = 1; index <= kPowerUpCount; ++index) {
        const auto& row = rows[static_cast<rapidjson::SizeType>(index - 1)];
        SCOPED_TRACE(PowerUpConfig[index].key);
        // GetString() may only be called on a string value, so the types are settled before the
        // comparisons.
        ASSERT_TRUE(row.IsObject() && row.HasMember("key") && row["key"].IsString() && row.HasMember("picture") &&
                    row["picture"].IsString());
        EXPECT_STREQ(row["key"].GetString(), PowerUpConfig[index].key);
        EXPECT_STREQ(row["picture"].GetString(), PowerUpConfig[index].icon);
    }
}

}  // namespace
