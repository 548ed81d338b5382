/*
 * Checks how the support mail link is built and how a shell command brings it to the URL opener.
 * Encoding is tested first, then the whole link, then the address read from the settings, and last
 * the dispatch through DesktopShell. The opener and the shell bridge are global to the engine, so
 * the fixture clears both after each test.
 */
#include "platform/SupportEmail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/shell/Shell.h"
#include "engine/shell/UrlOpener.h"
#include "platform/DesktopShell.h"
#include "platform/ShellCommands.h"
#include "support/DataFolderTest.h"

namespace {

class SupportEmailTest : public datatest::DataFolderTest {
protected:
    // A test may leave an opener that captures its local vector by reference and a bridge that
    // points at a shell on its stack. Both are gone by now, so the globals are reset before the
    // next test can reach them.
    void TearDown() override {
        eng::setUrlOpener({});
        eng::setShellBridge(nullptr);
        datatest::DataFolderTest::TearDown();
    }
};

TEST_F(SupportEmailTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    // Escaping works on UTF-8 bytes, not on characters: ü is the bytes C3 BC and the euro sign is
    // three bytes, so they give two and three escapes.
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"Pelora Bingo support", "Pelora%20Bingo%20support"},
        {"coins & cash", "coins%20%26%20cash"},
        {"a=b?c#d%e+f,g;h/i", "a%3Db%3Fc%23d%25e%2Bf%2Cg%3Bh%2Fi"},
        {"Grüße, ünd €", "Gr%C3%BC%C3%9Fe%2C%20%C3%BCnd%20%E2%82%AC"},
        {"safe-._~AZaz09", "safe-._~AZaz09"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupportEmail::percentEncode(c.text), c.encoded) << c.text;
    }
}

TEST_F(SupportEmailTest, LinkEncodesEveryPartAndSendsLineBreaksAsCrLf) {
    // A lone \n and a ready \r\n both come out as one %0D%0A, so an existing carriage return is
    // not doubled.
    EXPECT_EQ(SupportEmail::mailtoLink("help@example.invalid", "Bingo & Co", "Hi,\nGrüße\r\nend"),
              "mailto:help@example.invalid?subject=Bingo%20%26%20Co&body=Hi%2C%0D%0AGr%C3%BC%C3%9Fe%0D%0Aend");
    // A stored address cannot smuggle in a header or a second recipient.
    EXPECT_EQ(SupportEmail::mailtoLink("a@b.invalid?bcc=x@y.invalid,z@w", "s", "b"),
              "mailto:a@b.invalid%3Fbcc%3Dx@y.invalid%2Cz@w?subject=s&body=b");
}

TEST_F(SupportEmailTest, AddressComesFromTheSettingsWithTheProjectsOwnDefault) {
    EXPECT_EQ(SupportEmail::getAddress(), "support@pelora-bingo.invalid");
    // A stored value that is no address falls back to the default.
    eng::SettingsStore::getInstance().setStringForKey(SupportEmail::kAddressKey, "not an address");
    EXPECT_EQ(SupportEmail::getAddress(), "support@pelora-bingo.invalid");
    eng::SettingsStore::getInstance().setStringForKey(SupportEmail::kAddressKey, "help@pelora.invalid");
    EXPECT_EQ(SupportEmail::getAddress(), "help@pelora.invalid");
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // body open.
    EXPECT_EQ(SupportEmail::supportLink().rfind("mailto:help@pelora.invalid?subject=Pelora%20Bingo%20support&body=", 0),
              0u);
}

TEST_F(SupportEmailTest, ShellCommandOpensTheLinkOrOnlyLogsItWithoutAnOpener) {
    DesktopShell shell;
    eng::setShellBridge(&shell);
    {
        // No opener is set yet, so the command must leave exactly one log line with the full link.
        datatest::LogCapture log;
        ShellCommands::send("sendsupportemail");
        EXPECT_EQ(log.countContaining("logged only): " + SupportEmail::supportLink()), 1u);
    }
    std::vector<std::string> opened;
    eng::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ShellCommands::send("sendsupportemail");
    ShellCommands::send("checkservercmd");
    // Only the mail command may open a link; the assertion also guards the index below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], SupportEmail::supportLink());
    // The shell also recorded the command sent before there was an opener, hence the two equal
    // entries.
    EXPECT_EQ(shell.getCommands(),
              (std::vector<std::string>{"sendsupportemail", "sendsupportemail", "checkservercmd"}));
}

}  // namespace
