/*
 * Carries calls both ways between the game and the platform shell, using two pieces of
 * process-wide state: a bridge pointer for outgoing calls and a name-to-callback map for incoming
 * ones. Each is created on first use and joins ResetRegistry at that moment, with one shared
 * function that clears both. A posted callback goes through the director first and is looked up
 * when its task runs.
 */
#include "engine/shell/Shell.h"

#include <map>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/shell/LoggingShellBridge.h"

namespace eng {
namespace {
void forgetShell();

ShellBridge*& installedBridge() {
    static ShellBridge* bridge = [] {
        ResetRegistry::join("Shell", &forgetShell);
        return nullptr;
    }();
    return bridge;
}

std::map<std::string, ShellCallback>& callbacks() {
    static std::map<std::string, ShellCallback> map = [] {
        ResetRegistry::join("Shell", &forgetShell);
        return std::map<std::string, ShellCallback>();
    }();
    return map;
}

// The bridge and the callbacks belong to whoever installed them (a test's fake, a launch).
void forgetShell() {
    installedBridge() = nullptr;
    callbacks().clear();
}
}  // namespace

void setShellBridge(ShellBridge* bridge) { installedBridge() = bridge; }

ShellBridge& getShellBridge() {
    static LoggingShellBridge fallback;
    // While no bridge is installed the logging one answers, so callers can use the reference
    // unchecked.
    ShellBridge* b = installedBridge();
    return b ? *b : fallback;
}

ShellValue callShell(const std::string& className, const std::string& method, const std::string& signature,
                     const std::vector<ShellValue>& args) {
    return getShellBridge().call(className, method, signature, args);
}

void registerShellCallback(const std::string& name, ShellCallback callback) {
    // Invoking an empty std::function throws, so registering one removes the name instead.
    if (!callback) {
        callbacks().erase(name);
        return;
    }
    callbacks()[name] = std::move(callback);
}

void unregisterShellCallback(const std::string& name) { callbacks().erase(name); }

bool hasShellCallback(const std::string& name) { return callbacks().count(name) > 0; }

bool invokeShellCallback(const std::string& name, const std::vector<ShellValue>& args) {
    auto it = callbacks().find(name);
    if (it == callbacks().end()) {
        log("Shell: callback \"%s\" is not registered; ignored", name.c_str());
        return false;
    }
    // A callback may unregister itself, so call a copy.
    ShellCallback callback = it->second;
    callback(args);
    return true;
}

void postShellCallback(const std::string& name, std::vector<ShellValue> args) {
    // The task owns its name and arguments, because the caller's may be gone by the time it runs.
    Director::getInstance()->postShellTask([name, args = std::move(args)] { invokeShellCallback(name, args); });
}

}  // namespace eng
