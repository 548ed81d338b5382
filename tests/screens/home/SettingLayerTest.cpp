/*
 * Checks the settings dialog: its two switches, the music it restarts and its support mail item. A
 * tap on a switch goes straight into the shared TarnConfig, which stores "off" flags, and the
 * tests reopen the dialog after a data restart to see that the setting was kept. The base
 * fixture's `music` list records which place's music was asked for, which depends on the type
 * given to the dialog. The mail item works through the shell bridge, so that test installs a shell
 * first.
 */
#include "home/SettingLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/shell/Shell.h"
#include "home/DialogControlSwitch.h"
#include "platform/DesktopShell.h"
#include "platform/SupportEmail.h"
#include "screens/home/HomeDialogsTestSupport.h"
#include "ui/PromptLayer.h"

namespace {

class SettingLayerTest : public HomeDialogTest {
protected:
    void TearDown() override {
        // The mail test points the bridge at a shell that is a local variable of its body, so the
        // pointer must not stay for the base teardown or the next test.
        eng::setShellBridge(nullptr);
        HomeDialogTest::TearDown();
    }
    SettingLayer* openSettings(SettingLayerType type) {
        SettingLayer* s = SettingLayer::create();
        // The type is set before the dialog opens, as it decides which music a later tap restarts.
        s->setType(type);
        return open(s);
    }
    // The switches as they stand in a freshly opened dialog after a restart.
    std::pair<bool, bool> switchesAfterRestart(SettingLayerType type) {
        restartData();
        SettingLayer* s = openSettings(type);
        // Music comes first in the pair, effects second.
        std::pair<bool, bool> shown{s->getMusicSwitch()->isOn(), s->getEffectSwitch()->isOn()};
        s->closeLayer();
        step(0.5);
        return shown;
    }
    eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }
};

TEST_F(SettingLayerTest, SwitchesAreStoredAndMusicRestartsForWhereTheDialogWasOpened) {
    struct Case {
        SettingLayerType type;
        const char* music;
        const char* other;
    } cases[] = {
        {kSettingLayerInHome, "home", "game"},
        {kSettingLayerInGame, "game", "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("opened in ") + c.music);
        // Empties the log of the previous case. Starting the track directly on the engine adds no
        // entry, so anything found later comes from the dialog.
        music.clear();
        audio().playBackgroundMusic("BgMusic_Home.mp3");
        SettingLayer* s = openSettings(c.type);
        EXPECT_TRUE(s->getMusicSwitch()->isOn());
        EXPECT_TRUE(s->getEffectSwitch()->isOn());
        EXPECT_TRUE(music.empty());  // opening changes nothing

        ASSERT_TRUE(tapNode(s->getMusicSwitch()));
        ASSERT_TRUE(tapNode(s->getEffectSwitch()));
        EXPECT_TRUE(TarnConfig::sharedConfig()->getMusicOff());
        EXPECT_TRUE(TarnConfig::sharedConfig()->getEffectOff());
        // Switching music off also stops the running track, and asks for no new one.
        EXPECT_EQ(audio().getStats().currentMusic, "");
        EXPECT_TRUE(music.empty());
        s->closeLayer();
        step(0.5);
        EXPECT_EQ(switchesAfterRestart(c.type), std::make_pair(false, false));

        // The dialog opens with both switches off this time, so the tap turns music on and must
        // ask for "home" or "game" according to the type.
        s = openSettings(c.type);
        ASSERT_TRUE(tapNode(s->getMusicSwitch()));
        EXPECT_EQ(music, std::vector<std::string>{c.music});
        ASSERT_TRUE(tapNode(s->getEffectSwitch()));
        EXPECT_EQ(music, std::vector<std::string>{c.music});  // effects start no music
        EXPECT_FALSE(TarnConfig::sharedConfig()->getMusicOff());
        s->closeLayer();
        step(0.5);
        // Both settings end switched on again, which is the state the next case expects at its
        // start.
        EXPECT_EQ(switchesAfterRestart(c.type), std::make_pair(true, true));
    }
}

TEST_F(SettingLayerTest, EachSwitchKeepsItsOwnSetting) {
    SettingLayer* s = openSettings(kSettingLayerInHome);
    ASSERT_TRUE(tapNode(s->getEffectSwitch()));
    EXPECT_FALSE(TarnConfig::sharedConfig()->getMusicOff());
    EXPECT_TRUE(TarnConfig::sharedConfig()->getEffectOff());
    s->closeLayer();
    step(0.5);
    // Only effects were tapped, so after the restart music must still be on and effects off.
    EXPECT_EQ(switchesAfterRestart(kSettingLayerInHome), std::make_pair(true, false));
}

TEST_F(SettingLayerTest, SendEmailAsksTheShellForTheSupportMail) {
    DesktopShell shell;
    eng::setShellBridge(&shell);
    SettingLayer* s = openSettings(kSettingLayerInGame);
    ASSERT_TRUE(tapNode(s->getSupportItem()));
    // Exactly one command reaches the shell for one tap.
    EXPECT_EQ(shell.getCommands(), std::vector<std::string>{"sendsupportemail"});
    // Headless there is no mail program to start: the link is logged.
    EXPECT_TRUE(logContains(SupportEmail::supportLink()));
    EXPECT_TRUE(onScreen(s));
    // A machine without a mail program shows nothing of the mail: the game says where to write.
    step(0.3);
    // The hint with the address comes up as a prompt of its own over the settings, which stay
    // open.
    std::vector<PromptLayer*> prompts = childrenOf<PromptLayer>();
    ASSERT_EQ(prompts.size(), 1u);
    const std::vector<std::string> texts = textsUnder(prompts[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No mail program? Write to " + SupportEmail::getAddress()),
              texts.end());
}

}  // namespace
