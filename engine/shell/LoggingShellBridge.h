#pragma once
#include "engine/shell/ShellBridge.h"

namespace eng {

// The bridge in use until the platform layer installs its own: every call is logged and
// answers none, so the game runs without a shell.
class LoggingShellBridge : public ShellBridge {
public:
    ShellValue call(const std::string& className, const std::string& method, const std::string& signature,
                    const std::vector<ShellValue>& args) override;
    int getCallCount() const { return callCount_; }

private:
    int callCount_ = 0;
};

}  // namespace eng
