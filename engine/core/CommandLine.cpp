/*
 * Checks a program's arguments against a table of options and writes the same table out as help
 * text and as a roff manual page. parse() stores each accepted value as text, and the typed
 * getters convert that text again when asked, so they have nothing to answer before it has run.
 * The checks, the error messages and both documents read their limits from the same entries, so a
 * range changed in the table changes in all of them.
 */
#include "engine/core/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace eng {

namespace {

// Keeps out what the C conversions would accept by themselves: strtoull takes leading spaces and
// signs, and turns "-1" into a huge number.
bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::string numberText(uint64_t v) {
    return v == std::numeric_limits<uint64_t>::max() ? "2^64 - 1" : std::to_string(v);
}

// The stream's default format drops trailing zeros, so 0.5 reads "0.5" and 2.0 reads "2".
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// roff reads a leading dot or quote as a request, and a backslash as an escape.
std::string roffEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // roff may set a plain dash as a hyphen; the escaped one stays the minus sign that an
            // option is typed with.
            out += "\\-";
        } else {
            out += c;
        }
    }
    // \& prints nothing but keeps the dot from standing first: .rc becomes \&.rc. Only the start
    // of s is tested, so s has to be a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

}  // namespace

CommandOption CommandOption::flag(std::string name, std::string help, std::string alias) {
    CommandOption o;
    o.name = std::move(name);
    o.help = std::move(help);
    o.alias = std::move(alias);
    return o;
}

CommandOption CommandOption::answer(std::string name, std::string help, std::string alias) {
    CommandOption o = flag(std::move(name), std::move(help), std::move(alias));
    // Makes parse() succeed at this option without looking at the arguments after it.
    o.endsLine = true;
    return o;
}

CommandOption CommandOption::text(std::string name, std::string value, std::string need, std::string help) {
    CommandOption o = flag(std::move(name), std::move(help));
    o.kind = Kind::Text;
    o.value = std::move(value);
    o.need = std::move(need);
    return o;
}

// Both low and high are themselves allowed values.
CommandOption CommandOption::whole(std::string name, std::string value, std::string need, uint64_t low, uint64_t high,
                                   std::string help) {
    CommandOption o = text(std::move(name), std::move(value), std::move(need), std::move(help));
    o.kind = Kind::Whole;
    o.wholeLow = low;
    o.wholeHigh = high;
    return o;
}

CommandOption CommandOption::decimal(std::string name, std::string value, std::string need, double low, double high,
                                     std::string help) {
    CommandOption o = text(std::move(name), std::move(value), std::move(need), std::move(help));
    o.kind = Kind::Decimal;
    o.decimalLow = low;
    o.decimalHigh = high;
    return o;
}

std::string CommandOption::valueWithRange() const {
    switch (kind) {
        case Kind::Switch: return "";
        case Kind::Text: return value;
        case Kind::Whole: return value + " (" + numberText(wholeLow) + " to " + numberText(wholeHigh) + ")";
        case Kind::Decimal: return value + " (" + numberText(decimalLow) + " to " + numberText(decimalHigh) + ")";
    }
    return value;
}

// Worded to follow "needs" in parse()'s message: a need of "a number" with limits 1 and 99 gives
// "a number from 1 to 99".
std::string CommandOption::needWithRange() const {
    switch (kind) {
        case Kind::Whole: return need + " from " + numberText(wholeLow) + " to " + numberText(wholeHigh);
        case Kind::Decimal: return need + " from " + numberText(decimalLow) + " to " + numberText(decimalHigh);
        default: return need;
    }
}

std::optional<uint64_t> parseWholeNumber(const std::string& s, uint64_t low, uint64_t high) {
    if (!allDigits(s)) return std::nullopt;
    // strtoull reports a number too large for it only through errno, so an error left by an
    // earlier call has to be cleared or it would refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno || *end != '\0' || v < low || v > high) return std::nullopt;
    return static_cast<uint64_t>(v);
}

// Both sides of the point must be digits, which shuts out forms strtod would take, such as 1e5,
// inf and hexadecimal. 7 and 7.5 pass; "7." and ".5" fail for an empty side, and 1.2.3 fails
// because its fraction is "2.3".
std::optional<double> parseDecimalNumber(const std::string& s, double low, double high) {
    const size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    const std::string fraction = point == std::string::npos ? "0" : s.substr(point + 1);
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end != '\0' || !std::isfinite(v) || v < low || v > high) return std::nullopt;
    return v;
}

CommandLine::CommandLine(std::vector<CommandOption> options) : options_(std::move(options)) {}

// Without the test for an empty alias, an empty argument would match the first option that has
// none.
const CommandOption* CommandLine::find(const std::string& word) const {
    for (const CommandOption& o : options_)
        if (word == o.name || (!o.alias.empty() && word == o.alias)) return &o;
    return nullptr;
}

// Stops at the first problem and describes it in error; values_ then still holds the options read
// before it.
bool CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    values_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const CommandOption* o = find(args[i]);
        if (!o) {
            error = "unknown option " + quoted(args[i]);
            return false;
        }
        // Values are kept under the full name, so an option given once by its alias and once by
        // its name counts as twice.
        if (values_.count(o->name)) {
            error = o->name + " is given twice";
            return false;
        }
        if (o->kind == CommandOption::Kind::Switch) {
            values_[o->name] = "";
            if (o->endsLine) return true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = o->name + " needs a value";
            return false;
        }
        // Moving i on takes the value out of the loop, so it is not looked up as an option itself.
        const std::string& v = args[++i];
        bool ok = true;
        switch (o->kind) {
            // A leading dash is refused so that a forgotten value is reported instead of the next
            // option being taken for it.
            case CommandOption::Kind::Text: ok = !v.empty() && v[0] != '-'; break;
            case CommandOption::Kind::Whole: ok = parseWholeNumber(v, o->wholeLow, o->wholeHigh).has_value(); break;
            case CommandOption::Kind::Decimal:
                ok = parseDecimalNumber(v, o->decimalLow, o->decimalHigh).has_value();
                break;
            case CommandOption::Kind::Switch: break;
        }
        if (!ok) {
            error = o->name + " needs " + o->needWithRange() + ", not " + quoted(v);
            return false;
        }
        values_[o->name] = v;
    }
    return true;
}

// A switch that was given has an empty value, so it looks the same here as an option left out.
std::string CommandLine::text(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

// parse() has already applied the option's own limits, so the widest range is enough here.
std::optional<uint64_t> CommandLine::whole(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return parseWholeNumber(it->second, 0, std::numeric_limits<uint64_t>::max());
}

std::optional<double> CommandLine::decimal(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return parseDecimalNumber(it->second, 0, std::numeric_limits<double>::max());
}

std::string CommandLine::optionsText() const {
    constexpr size_t kColumn = 28, kWidth = 92;
    std::string out;
    for (const CommandOption& o : options_) {
        std::string head = "  " + o.name;
        if (!o.alias.empty()) head = "  " + o.alias + ", " + o.name;
        if (o.kind != CommandOption::Kind::Switch) head += " " + o.valueWithRange();
        // The help wraps at word ends beside the names; a long name gets a line of its own.
        std::istringstream words(o.help);
        // At least two spaces must fit between the names and the help: a head of 26 characters is
        // padded to column 28, while one of 27 goes on its own line.
        std::string word, line = head.size() + 1 < kColumn ? head + std::string(kColumn - head.size(), ' ') : head;
        bool first = true;
        if (head.size() + 1 >= kColumn) {
            out += line + "\n";
            line = std::string(kColumn, ' ');
        }
        while (words >> word) {
            // first is true at the start of each line, so a word too long for the width is still
            // put there and leaves no blank line before it.
            if (!first && line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line = std::string(kColumn, ' ');
                first = true;
            }
            line += (first ? "" : " ") + word;
            first = false;
        }
        out += line + "\n";
    }
    return out;
}

std::string manualPageText(const ManualPage& page, const std::vector<CommandOption>& options) {
    std::string upper;
    // Only ASCII letters are raised, by hand, so the locale plays no part.
    for (char c : page.program) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    std::string out = ".TH " + upper + " " + std::to_string(page.section) + " \"" + page.date + "\" \"" + page.program +
                      " " + page.version + "\" \"Games\"\n";
    out += ".SH NAME\n" + roffEscape(page.program) + " \\- " + roffEscape(page.summary) + "\n";
    out += ".SH SYNOPSIS\n.B " + roffEscape(page.program) + "\n" + roffEscape(page.synopsis) + "\n";
    // Text is escaped line by line because a leading dot matters on each one; an empty line starts
    // a new paragraph.
    auto paragraphs = [&](const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) out += line.empty() ? ".PP\n" : roffEscape(line) + "\n";
    };
    out += ".SH DESCRIPTION\n";
    paragraphs(page.description);
    out += ".SH OPTIONS\n";
    for (const CommandOption& o : options) {
        const std::string name = roffEscape(o.alias.empty() ? o.name : o.alias + ", " + o.name);
        if (o.kind == CommandOption::Kind::Switch) {
            out += ".TP\n.B " + name + "\n";
        } else {
            // .BI alternates bold and italic between its arguments, so the name is bold and the
            // value italic; the quotes hold each together across its spaces.
            out += ".TP\n.BI \"" + name + " \" \"" + roffEscape(o.valueWithRange()) + "\"\n";
        }
        out += roffEscape(o.help) + "\n";
    }
    for (const auto& [title, text] : page.sections) {
        out += ".SH " + roffEscape(title) + "\n";
        paragraphs(text);
    }
    return out;
}

}  // namespace eng
