/*
 * Follows a particle effect through three stages: plist text is parsed into a ParticleConfig or
 * refused with a reason, a ParticleEmitter steps that config through time, and a ParticleSystem
 * loads an effect by file name and runs it as a node in a scene. The parser and emitter tests need
 * no scene; emitters are stepped by hand at 1/60 s. The system tests run a scene and advance its
 * frames, and also cover which load results are remembered.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "support/IoTestSupport.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

// The body goes in unescaped, so it must already be well-formed key and value pairs.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(ParticleConfigTest, MissingKeysTakeTheDocumentedDefaults) {
    auto c =
        ParticleConfigParser::parse(plist("<key>maxParticles</key><integer>50</integer>"
                                          "<key>life</key><real>2</real>"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 50);
    // This fallback is worked out from the two keys given, 50 / 2 = 25, so changing either one in
    // the text changes it.
    EXPECT_FLOAT_EQ(c->emissionRate, 25.0f);  // maxParticles / life
    EXPECT_FLOAT_EQ(c->duration, -1.0f);
    EXPECT_FLOAT_EQ(c->angle, 90.0f);
    EXPECT_FLOAT_EQ(c->startSize, 8.0f);
    EXPECT_FLOAT_EQ(c->endSize, -1.0f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0.0f);
    EXPECT_FALSE(c->additive);
    EXPECT_TRUE(c->texture.empty());
}

TEST(ParticleConfigTest, ReadsEveryShippedEffect) {
    for (const char* name :
         {"AchieveParticle.plist", "CashParticle.plist", "CoinParticle.plist", "DaubParticle2.plist",
          "SnowParticle1_Taller.plist", "SnowParticle2_Taller.plist", "SnowParticle3_Taller.plist"}) {
        auto text = FileUtils::getInstance().getFileData(name);
        // The text is dereferenced below, so a file that cannot be read ends the whole test; a
        // parse failure only marks its own effect and the loop goes on.
        ASSERT_TRUE(text) << name;
        std::string error;
        EXPECT_TRUE(ParticleConfigParser::parse(*text, &error)) << name << ": " << error;
    }
}

TEST(ParticleConfigTest, RefusesMalformedEffectsWithAReason) {
    // Each row holds a label and a text. Missing keys are legal, so a row with a single key can be
    // refused only for that key's value.
    const char* cases[][2] = {
        {"not a plist", "<dict>"},
        {"wrong root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"text for a number", "<key>life</key><string>long</string>"},
        {"real max", "<key>maxParticles</key><real>3.5</real>"},
        {"zero max", "<key>maxParticles</key><integer>0</integer>"},
        {"huge max", "<key>maxParticles</key><integer>100000000</integer>"},
        {"negative life", "<key>life</key><real>-1</real>"},
        {"three-part colour", "<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>"},
        {"text in a colour",
         "<key>endColor</key><array><real>1</real><string>x</string><real>1</real><real>1</real></array>"},
        {"unknown blend", "<key>blend</key><string>multiply</string>"},
        {"unknown format", "<key>format</key><string>other-2</string>"},
        {"texture not a string", "<key>texture</key><integer>4</integer>"},
        {"negative rate", "<key>emissionRate</key><real>-4</real>"},
    };
    for (const auto& c : cases) {
        std::string body = c[1];
        // Rows that start with a key are wrapped into a full document; the first two go in as they
        // stand, because their outer structure is what is wrong.
        std::string text = body.rfind("<key>", 0) == 0 ? plist(body) : body;
        // Declared afresh for each row, so a reason left by an earlier one cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(ParticleConfigParser::parse(text, &error)) << c[0];
        EXPECT_FALSE(error.empty()) << c[0];
    }
}

TEST(ParticleEmitterTest, FiniteEffectStopsEmittingAndRunsOut) {
    ParticleConfig c;
    c.maxParticles = 20;
    c.duration = 0.5f;
    c.emissionRate = 40;
    c.life = 0.3f;
    ParticleEmitter e(c);
    int most = 0;
    // Emission lasts 0.5 s and a particle about 0.3 s, so the effect should be over near frame 48;
    // the limit of 60 keeps an emitter that never finishes from hanging the test. About 40 * 0.3 =
    // 12 particles live at once, well above the 5 asked for below.
    for (int i = 0; i < 60 && !e.isFinished(); ++i) {
        e.update(1.0f / 60, {});
        most = std::max(most, e.getParticleCount());
    }
    EXPECT_TRUE(e.isFinished());
    EXPECT_GT(most, 5);
    EXPECT_LE(most, 20);
}

TEST(ParticleEmitterTest, NeverHoldsMoreThanItsPoolAndMovesUnderGravity) {
    ParticleConfig c;
    c.maxParticles = 10;
    c.emissionRate = 1000;
    c.life = 5;
    c.gravity = {0, -100};
    ParticleEmitter e(c);
    // Half a second at 1000 a second asks for about 500 particles, and a life of 5 s lets none
    // make room, so the pool of 10 stays full. It fills in the first frame (1000 / 60 is over 16),
    // which gives gravity nearly the whole time to act on each particle.
    for (int i = 0; i < 30; ++i) e.update(1.0f / 60, {});
    EXPECT_EQ(e.getParticleCount(), 10);
    for (int i = 0; i < e.getParticleCount(); ++i) EXPECT_LT(e.particles()[i].pos.y, 0.0f);
}

TEST(ParticleEmitterTest, DrawsFromTheEffectStreamNotTheGameOne) {
    seedRandom(1234);
    // A braced list is evaluated left to right, so the draws are stored in the order they are
    // made.
    uint32_t expected[3] = {random32(), random32(), random32()};
    // Seeding again rewinds the game stream; a single draw from it by the emitter would shift the
    // values compared at the end.
    seedRandom(1234);
    ParticleConfig c;
    c.maxParticles = 50;
    c.emissionRate = 500;
    c.angleVariance = 180;
    ParticleEmitter e(c);
    for (int i = 0; i < 10; ++i) e.update(1.0f / 60, {});
    // Without particles the emitter might have drawn no random numbers, and the comparison below
    // would prove nothing.
    ASSERT_GT(e.getParticleCount(), 0);
    for (uint32_t v : expected) EXPECT_EQ(random32(), v);
}

class ParticleSystemTest : public WidgetTest {};

TEST_F(ParticleSystemTest, FiniteEffectWithAutoRemoveLeavesItsParent) {
    Scene* scene = Scene::create();
    runScene(scene);
    ParticleSystem* p = ParticleSystem::create("CoinParticle.plist");
    ASSERT_NE(p, nullptr);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(100, 100);
    scene->addChild(p);
    // Ten frames are about 0.17 s, still inside the emission time, so particles must be alive and
    // the node still attached.
    stepFrames(10);
    EXPECT_GT(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene);
    step(3);  // 0.25 s of emission, lives under a second
    // Nothing here holds a reference to p once it has left its parent, so the scene is asked
    // instead.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessEffectStaysAndMissingOrBadFilesAreRefusedWithALogLine) {
    Scene* scene = Scene::create();
    runScene(scene);
    ParticleSystem* p = ParticleSystem::create("SnowParticle1_Taller.plist");
    ASSERT_NE(p, nullptr);
    // Removal is switched on so that staying in the scene shows the effect has not finished, not
    // that removal was off.
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p);
    step(3);
    EXPECT_EQ(p->getParent(), scene);

    EXPECT_EQ(ParticleSystem::create("NoSuchEffect.plist"), nullptr);
    EXPECT_TRUE(logContains("NoSuchEffect.plist"));
    EXPECT_EQ(ParticleSystem::create("fonts/tiny.fnt"), nullptr);
    EXPECT_TRUE(logContains("refused"));
}

// An effect is read from its file once; one that could not be read is tried again, so a
// file that appears or is mended later is found.
TEST_F(ParticleSystemTest, AnEffectIsReadOnceAndAFailedOneIsTriedAgain) {
    iotest::TempDir dir;
    const std::string good = plist("<key>maxParticles</key><integer>7</integer><key>duration</key><real>0.5</real>");
    const std::string path = dir.file("Effect.plist", good);
    ParticleSystem* first = ParticleSystem::create(path);
    ASSERT_NE(first, nullptr);
    // With the file gone, the second create can succeed only from what the first one kept.
    std::filesystem::remove(path);
    ParticleSystem* again = ParticleSystem::create(path);
    ASSERT_NE(again, nullptr) << "the second one reads no file";
    EXPECT_EQ(again->getConfig().maxParticles, 7);

    const std::string mended = dir.file("Mended.plist", "<dict>");
    EXPECT_EQ(ParticleSystem::create(mended), nullptr);
    // The create above has already failed on this path, so this also shows that preload does not
    // take a failed effect for a loaded one.
    EXPECT_FALSE(ParticleSystem::preload(mended));
    // Writes to the same path as before; had the failure been remembered under it, the preload
    // below would still return false.
    dir.file("Mended.plist", good);
    EXPECT_TRUE(ParticleSystem::preload(mended));
    EXPECT_NE(ParticleSystem::create(mended), nullptr);
    EXPECT_FALSE(ParticleSystem::preload(dir.str() + "/Missing.plist"));
}
