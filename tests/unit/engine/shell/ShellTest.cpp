/*
 * Exercises the traffic between the engine and its shell in both directions. Calls go out through
 * whichever bridge is installed, callbacks come in by name, either at once or at the director's
 * next step, and ShellValue carries the arguments and results. The installed bridge and the
 * registered callbacks are global, so the tests remove what they add.
 */
#include "engine/shell/Shell.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/shell/LoggingShellBridge.h"
#include "support/IoTestSupport.h"

namespace {

// Joins class, method and signature into one string per call, but keeps the arguments of the last
// call only. The fixed 42 shows that the bridge's answer gets back to the caller.
struct RecordingBridge : eng::ShellBridge {
    eng::ShellValue call(const std::string& className, const std::string& method, const std::string& signature,
                         const std::vector<eng::ShellValue>& args) override {
        calls.push_back(className + "." + method + signature);
        lastArgs = args;
        return eng::ShellValue(int64_t{42});
    }
    std::vector<std::string> calls;
    std::vector<eng::ShellValue> lastArgs;
};

TEST(ShellTest, CallsGoToTheInstalledBridgeAndBackToTheLoggingDefault) {
    RecordingBridge bridge;
    eng::setShellBridge(&bridge);
    eng::ShellValue r = eng::callShell("org/pelora/Shell", "command", "(Ljava/lang/String;I)V",
                                       {eng::ShellValue("checkservercmd"), eng::ShellValue(3)});
    // The bridge is a local object, so it is uninstalled before an ASSERT can leave the test. Null
    // brings back the logging default used below.
    eng::setShellBridge(nullptr);
    EXPECT_EQ(r.asInt64(), 42);
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0], "org/pelora/Shell.command(Ljava/lang/String;I)V");
    EXPECT_EQ(bridge.lastArgs[0].asString(), "checkservercmd");

    iotest::LogCapture logs;
    EXPECT_TRUE(
        eng::callShell("org/pelora/Shell", "command", "(Ljava/lang/String;)V", {eng::ShellValue("keybackclicked")})
            .isNone());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("org/pelora/Shell.command(Ljava/lang/String;)V(\"keybackclicked\")"),
              std::string::npos)
        << logs.lines[0];
}

TEST(ShellTest, CallbacksAreFoundByNameAndUnknownNamesAreLogged) {
    std::vector<eng::ShellValue> got;
    eng::registerShellCallback("onPurchased", [&got](const std::vector<eng::ShellValue>& a) { got = a; });
    EXPECT_TRUE(eng::invokeShellCallback("onPurchased", {eng::ShellValue("coins_1"), eng::ShellValue(true)}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].asBool());

    // A callback that removes itself while running is safe.
    eng::registerShellCallback("once",
                               [](const std::vector<eng::ShellValue>&) { eng::unregisterShellCallback("once"); });
    // The result is true because the name was found, even though the callback is gone by the time
    // the call returns.
    EXPECT_TRUE(eng::invokeShellCallback("once"));
    EXPECT_FALSE(eng::hasShellCallback("once"));

    iotest::LogCapture logs;
    EXPECT_FALSE(eng::invokeShellCallback("once"));
    EXPECT_EQ(logs.countContaining("\"once\""), 1u);
    // The callback holds a reference to the local vector and must not outlive it.
    eng::unregisterShellCallback("onPurchased");
}

TEST(ShellTest, APostedNoticeReachesItsCallbackAtTheNextFrameEvenWhilePaused) {
    std::vector<int64_t> got;
    eng::postShellCallback("onLoaded", {eng::ShellValue(1)});
    // Registered after the post: the name is looked up when the notice is delivered.
    eng::registerShellCallback("onLoaded",
                               [&got](const std::vector<eng::ShellValue>& a) { got.push_back(a[0].asInt64()); });
    // Posting only queues the notice; nothing is delivered before the step.
    EXPECT_TRUE(got.empty());
    eng::Director::getInstance()->pause();
    eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(got, (std::vector<int64_t>{1}));
    eng::unregisterShellCallback("onLoaded");
    eng::Director::getInstance()->reset();
}

TEST(ShellTest, ValuesConvertSafelyBetweenKinds) {
    EXPECT_EQ(eng::ShellValue(2.9).asInt64(), 2);
    // 1e300 does not fit in 64 bits and the text "7" is not parsed, so both give the caller's
    // fallback, while 2.9 above is cut to 2.
    EXPECT_EQ(eng::ShellValue(1e300).asInt64(-1), -1);
    EXPECT_EQ(eng::ShellValue("7").asInt64(-1), -1);
    EXPECT_EQ(eng::ShellValue(true).asInt64(), 1);
    EXPECT_EQ(eng::ShellValue(int64_t{3}).asString(), "");
    EXPECT_EQ(eng::ShellValue().describe(), "none");
}

}  // namespace
