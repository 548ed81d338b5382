#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/ShellBridge.h"
#include "engine/shell/ShellValue.h"

namespace eng {

// Process-wide bridge to the platform shell. The bridge is not owned; nullptr returns to the
// logging default. getShellBridge() never answers nullptr.
void setShellBridge(ShellBridge* bridge);
ShellBridge& getShellBridge();

// Shorthand for getShellBridge().call(...).
ShellValue callShell(const std::string& className, const std::string& method, const std::string& signature,
                     const std::vector<ShellValue>& args = {});

// Entries the shell calls back into the game by name (purchase events, video events). The
// shell must invoke them on the main loop. Registering a name again replaces its callback.
using ShellCallback = std::function<void(const std::vector<ShellValue>&)>;
void registerShellCallback(const std::string& name, ShellCallback callback);
void unregisterShellCallback(const std::string& name);
bool hasShellCallback(const std::string& name);
// Answers false, after one log line, when nothing is registered under the name.
bool invokeShellCallback(const std::string& name, const std::vector<ShellValue>& args = {});
// What a shell does with its notices: invokes the callback at the start of the next frame,
// on the main loop, even while the director is paused (Director::postShellTask). The name
// is looked up then, so a callback registered in between is the one that hears it.
void postShellCallback(const std::string& name, std::vector<ShellValue> args = {});

}  // namespace eng
