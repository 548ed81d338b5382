/*
 * Passes a command string to the shell as its method's single argument.
 */
#include "platform/ShellCommands.h"

#include "engine/shell/Shell.h"

void ShellCommands::send(const std::string& command) {
    eng::callShell(kClassName, kMethod, kSignature, {eng::ShellValue(command)});
}
