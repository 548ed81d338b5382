#pragma once
#include <string>

// The platform shell's command entry: one call that takes a command string
// ("checkservercmd", "keybackclicked", "showmoregame", "sendsupportemail") and returns
// nothing. What the shell does with it is the shell's business.
class ShellCommands {
public:
    static constexpr const char* kClassName = "com/brightrun/pelora/Shell";
    static constexpr const char* kMethod = "runCommand";
    static constexpr const char* kSignature = "(Ljava/lang/String;)V";

    static void send(const std::string& command);
};
