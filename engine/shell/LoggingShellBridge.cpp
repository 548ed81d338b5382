/*
 * Stands in for a platform shell: counts each call, writes its target and its arguments as
 * readable text to the debug log, and answers an empty value.
 */
#include "engine/shell/LoggingShellBridge.h"

#include "engine/core/Log.h"

namespace eng {

ShellValue LoggingShellBridge::call(const std::string& className, const std::string& method,
                                    const std::string& signature, const std::vector<ShellValue>& args) {
    ++callCount_;
    std::string list;
    for (const ShellValue& a : args) {
        if (!list.empty()) list += ", ";
        list += a.describe();
    }
    logDebug("Shell: %s.%s%s(%s) has no shell to go to", className.c_str(), method.c_str(), signature.c_str(),
             list.c_str());
    return {};
}

}  // namespace eng
