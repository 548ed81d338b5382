#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/ShellBridge.h"
#include "platform/HouseVideoShell.h"

// The desktop stand-in for a phone's platform shell. It answers the back key with an exit
// question "Do you want to quit the game?" (in a window), hands the support e-mail to the desktop's mail program
// through the engine's link opener, and logs every other command; headless it only logs. Reward videos are its house
// video (HouseVideoShell). Calls it does not know are logged and answer none.
class DesktopShell : public eng::ShellBridge {
public:
    static constexpr const char* kQuitQuestion = "Do you want to quit the game?";

    // Asks a yes/no question and calls answer(true) for yes, answer(false) for no, later,
    // once. In a window the game asks in its own dialog (GameApp::askToQuit).
    using Question = std::function<void(const std::string& message, std::function<void(bool)> answer)>;

    eng::ShellValue call(const std::string& className, const std::string& method, const std::string& signature,
                         const std::vector<eng::ShellValue>& args) override;

    // No question means headless: commands are only logged.
    void setQuestion(Question q) { question_ = std::move(q); }
    // Runs when the player confirms quitting; the game saves and stops there.
    void setQuitHandler(std::function<void()> h) { quit_ = std::move(h); }

    const std::vector<std::string>& getCommands() const { return commands_; }
    HouseVideoShell& getVideos() { return videos_; }

private:
    void runCommand(const std::string& command);

    Question question_;
    std::function<void()> quit_;
    // An exit question is on screen: the back key asks no second one.
    bool asking_ = false;
    std::vector<std::string> commands_;
    HouseVideoShell videos_;
};
