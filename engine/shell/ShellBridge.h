#pragma once
#include <string>
#include <vector>

#include "engine/shell/ShellValue.h"

namespace eng {

// The one way into the platform shell: a static method named by class, method and a
// JNI-style signature ("(Ljava/lang/String;I)V"). The platform layer supplies the bridge;
// the engine only carries the calls.
class ShellBridge {
public:
    virtual ~ShellBridge() = default;
    virtual ShellValue call(const std::string& className, const std::string& method, const std::string& signature,
                            const std::vector<ShellValue>& args) = 0;
};

}  // namespace eng
