/*
 * Answers the game's platform shell calls on the desktop. call() sorts them: a command with one
 * string goes to runCommand, which records it and acts on those it knows; calls that
 * HouseVideoShell recognises go to the video shell; the rest are logged and get an empty value.
 */
#include "platform/DesktopShell.h"

#include "engine/core/Log.h"
#include "engine/shell/UrlOpener.h"
#include "platform/ShellCommands.h"
#include "platform/SupportEmail.h"

eng::ShellValue DesktopShell::call(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<eng::ShellValue>& args) {
    if (className == ShellCommands::kClassName && method == ShellCommands::kMethod && args.size() == 1 &&
        args[0].isString()) {
        runCommand(args[0].asString());
        return {};
    }
    if (HouseVideoShell::handles(className, method)) return videos_.call(method, args);
    std::string described;
    for (const auto& a : args) described += (described.empty() ? "" : ", ") + a.describe();
    eng::log("shell: %s.%s%s (%s) is not handled on the desktop", className.c_str(), method.c_str(), signature.c_str(),
             described.c_str());
    return {};
}

void DesktopShell::runCommand(const std::string& command) {
    commands_.push_back(command);
    eng::logDebug("shell command \"%s\"", command.c_str());
    if (command == "sendsupportemail") {
        // Headless and in tests no opener is installed and the link is only logged.
        eng::openUrl(SupportEmail::supportLink());
        return;
    }
    if (command == "keybackclicked" && question_ && !asking_) {
        // Set before the question is put, because the answer may clear it at once. Clearing it on
        // "no" as well lets the next back key ask again.
        asking_ = true;
        question_(kQuitQuestion, [this](bool yes) {
            asking_ = false;
            if (yes && quit_) quit_();
        });
    }
}
