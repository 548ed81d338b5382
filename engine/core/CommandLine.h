#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One option of a program's command line. One table of these drives the parser, --help and
// the manual page, so that the three never say different things.
struct CommandOption {
    enum class Kind { Switch, Text, Whole, Decimal };
    std::string name;  // "--seconds"
    Kind kind = Kind::Switch;
    std::string value;  // what the help calls the value: "N", "FILE.png"
    // What the value must be, for the line that refuses one: "a number of seconds". For a
    // number the range is added: "... from 0 to 86400".
    std::string need;
    std::string help;  // what the option does, one sentence or two
    uint64_t wholeLow = 0, wholeHigh = 0;
    double decimalLow = 0, decimalHigh = 0;
    std::string alias;  // "-h"
    // --help and --version: the rest of the line is not read, so they answer whatever
    // follows.
    bool endsLine = false;

    static CommandOption flag(std::string name, std::string help, std::string alias = {});
    // A switch that answers at once: help, version.
    static CommandOption answer(std::string name, std::string help, std::string alias = {});
    static CommandOption text(std::string name, std::string value, std::string need, std::string help);
    static CommandOption whole(std::string name, std::string value, std::string need, uint64_t low, uint64_t high,
                               std::string help);
    static CommandOption decimal(std::string name, std::string value, std::string need, double low, double high,
                                 std::string help);
    // "N (1 to 10000)", the value as --help and the manual page show it.
    std::string valueWithRange() const;
    // "a number of seconds from 0 to 86400".
    std::string needWithRange() const;
};

// Plain decimal digits from low to high: no sign, blank, base prefix or exponent, so that
// every number of every program is read one way.
std::optional<uint64_t> parseWholeNumber(const std::string& s, uint64_t low, uint64_t high);
// Digits with at most one point between digits ("2", "2.5"), from low to high.
std::optional<double> parseDecimalNumber(const std::string& s, double low, double high);

// A command line read against a table of options. Refused, with a line that names the word:
// an unknown word, an option given twice, a missing value, a text value that starts with
// '-' (most likely the next option), a number in another form or out of its range.
class CommandLine {
public:
    explicit CommandLine(std::vector<CommandOption> options);

    bool parse(const std::vector<std::string>& args, std::string& error);

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The value given, or "" (a switch's value is "").
    std::string text(const std::string& name) const;
    std::optional<uint64_t> whole(const std::string& name) const;
    std::optional<double> decimal(const std::string& name) const;

    const std::vector<CommandOption>& getOptions() const { return options_; }
    // --help's option lines: each option with its value and range, its help wrapped beside.
    std::string optionsText() const;

private:
    const CommandOption* find(const std::string& word) const;

    std::vector<CommandOption> options_;
    std::map<std::string, std::string> values_;
};

// What a manual page (man(7) roff) holds besides the options.
struct ManualPage {
    std::string program;  // "pelora-bingo"
    int section = 6;
    std::string version;   // "1.0.0"
    std::string date;      // "2027-01-04"
    std::string summary;   // the NAME line's text after the dash
    std::string synopsis;  // the usage without "usage: program"
    std::string description;
    // Further sections after OPTIONS: title, then paragraphs separated by blank lines.
    std::vector<std::pair<std::string, std::string>> sections;
};
std::string manualPageText(const ManualPage& page, const std::vector<CommandOption>& options);

}  // namespace eng
