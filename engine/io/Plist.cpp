/*
 * Turns property list text into a Value tree and a Value tree back into text. For reading, pugixml
 * first builds a document of the whole text, then a Reader walks down from the single top value,
 * calling itself for each nested one; the first failure stores its message and every level returns
 * false. The caller's tree is built from copies, so the document can go away once parsing ends.
 * Writing is a plain recursion that appends to one string.
 */
#include "engine/io/Plist.h"

#include <pugixml.hpp>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NumberText.h"

namespace eng {
namespace {
bool isBlank(const char* s) {
    for (; *s; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    }
    return true;
}

// The result is a view into s and must not outlive the text behind it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Serves one parse. Each read method returns true with out set, or false with error set, and
// assigns out as its last step, so a refused element leaves out as it was.
class Reader {
public:
    std::string error;

    // Returns false in every case, so that callers can write "return fail(...)". The first message
    // is kept and later ones are dropped.
    bool fail(const pugi::xml_node& node, const std::string& what) {
        if (error.empty()) {
            error = what + " at offset " + std::to_string(node.offset_debug());
        }
        return false;
    }

    // Text of a leaf element; nested elements are refused.
    bool leafText(const pugi::xml_node& node, std::string& out) {
        out.clear();
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            // The text may come in several nodes, for example around a CDATA section, so the
            // pieces are joined: "ab<![CDATA[<c>]]>" gives "ab<c>".
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                out += c.value();
            } else if (c.type() == pugi::node_element) {
                return fail(c, std::string("unexpected <") + c.name() + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    // Element children of a container; stray text is refused, blanks between elements are not.
    bool checkContainerText(const pugi::xml_node& c, const pugi::xml_node& parent) {
        // Blanks do reach this test: the parse options keep the text of "<dict> </dict>" as a
        // node, since it is the element's only content.
        if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !isBlank(c.value())) {
            return fail(c, std::string("stray text inside <") + parent.name() + ">");
        }
        return true;
    }

    bool read(const pugi::xml_node& node, Value& out, int depth) {
        // Bounds the recursion, and with it the stack that hostile or broken nesting could use.
        // The top value has depth 1 and a leaf counts as a level: 64 arrays inside one another
        // pass when the innermost is empty, but an integer in the innermost has depth 65 and is
        // refused.
        if (depth > Plist::getMaxDepth()) return fail(node, "nesting deeper than 64");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, out, depth);
        if (std::strcmp(name, "string") == 0) {
            std::string s;
            if (!leafText(node, s)) return false;
            // Taken as written, leading and trailing blanks included, unlike date and data below.
            out = Value(std::move(s));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            std::string s;
            if (!leafText(node, s)) return false;
            int64_t i = 0;
            // The quoted text is cut to 40 bytes so that a huge element cannot flood the log.
            if (!parseInt64Text(s, i)) return fail(node, "bad integer '" + s.substr(0, 40) + "'");
            out = Value(i);
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            std::string s;
            if (!leafText(node, s)) return false;
            double d = 0;
            if (!parseDoubleText(s, d)) return fail(node, "bad real '" + s.substr(0, 40) + "'");
            out = Value(d);
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            std::string s;
            if (!leafText(node, s)) return false;
            // "<true> </true>" is accepted like "<true/>", while "<true>1</true>" is refused.
            if (!trimmed(s).empty()) return fail(node, std::string("text inside <") + name + "/>");
            // The name is exactly "true" or "false" here, so its first letter decides.
            out = Value(name[0] == 't');
            return true;
        }
        if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
            std::string s;
            if (!leafText(node, s)) return false;
            // The text is not decoded or checked. As the result is a plain string, writing it
            // again gives a <string> element.
            out = Value(std::string(trimmed(s)));
            return true;
        }
        // A <key> outside a dictionary, such as one in an array, ends up here as well.
        return fail(node, std::string("unknown element <") + name + ">");
    }

    // Keys and values must alternate, and haveKey says which one is due. For
    // "<key>a</key><integer>1</integer>" the first pass stores "a" and sets haveKey; the second
    // reads 1, adds the pair and clears haveKey. An element of the wrong sort at either turn is
    // refused.
    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        Value::Dictionary dict;
        bool haveKey = false;
        // Remembered so that the message about a last key without a value gives the key's own
        // offset, as the loop has by then run past it.
        pugi::xml_node keyNode;
        std::string key;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) {
                if (!checkContainerText(c, node)) return false;
                continue;
            }
            if (!haveKey) {
                if (std::strcmp(c.name(), "key") != 0) {
                    return fail(c, std::string("<") + c.name() + "> without a key in <dict>");
                }
                if (!leafText(c, key)) return false;
                keyNode = c;
                haveKey = true;
                continue;
            }
            // read() would refuse a <key> too, but as an unknown element; this message names the
            // real mistake.
            if (std::strcmp(c.name(), "key") == 0) return fail(c, "two keys in a row in <dict>");
            Value v;
            if (!read(c, v, depth + 1)) return false;
            dict.add(std::move(key), std::move(v));
            // A string that was moved from holds unspecified text, so it is emptied before its
            // next use.
            key.clear();
            haveKey = false;
        }
        if (haveKey) return fail(keyNode, "key '" + key.substr(0, 40) + "' without a value");
        out = Value(std::move(dict));
        return true;
    }

    // Same walk as readDict without the keys. Each element is one level deeper than the array,
    // which is what makes the depth limit count.
    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        Value::Array array;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) {
                if (!checkContainerText(c, node)) return false;
                continue;
            }
            Value v;
            if (!read(c, v, depth + 1)) return false;
            array.push_back(std::move(v));
        }
        out = Value(std::move(array));
        return true;
    }
};

// Works byte by byte and in one pass, so an '&' it has added is not escaped again and UTF-8
// sequences go through unchanged: "a<b&c" becomes "a&lt;b&amp;c". Quotes are left alone, which is
// enough for element text but not for an attribute.
void escapeInto(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // An XML reader turns a raw carriage return into a line feed; as a character reference
            // it survives the round trip.
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
}

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth), '\t'); }

// Appends one value, from its indentation to its closing line feed, so a caller adds neither.
// Containers pass depth + 1 to their elements and indent their own closing tag at depth.
void writeValue(std::string& out, const Value& v, int depth) {
    indent(out, depth);
    switch (v.getType()) {
        case Value::Type::Null: out += "<string></string>\n"; break;
        case Value::Type::Bool: out += v.asBool() ? "<true/>\n" : "<false/>\n"; break;
        case Value::Type::Integer: out += "<integer>" + v.asString() + "</integer>\n"; break;
        case Value::Type::Real: out += "<real>" + v.asString() + "</real>\n"; break;
        case Value::Type::String:
            // No line break or indentation goes between the tags, because the reader would take it
            // as part of the string.
            out += "<string>";
            escapeInto(out, v.getString());
            out += "</string>\n";
            break;
        case Value::Type::Array:
            if (v.size() == 0) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const Value& e : v.getArray()) writeValue(out, e, depth + 1);
            indent(out, depth);
            out += "</array>\n";
            break;
        case Value::Type::Dictionary:
            if (v.size() == 0) {
                out += "<dict/>\n";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, e] : v.getDictionary()) {
                indent(out, depth + 1);
                out += "<key>";
                escapeInto(out, key);
                out += "</key>\n";
                writeValue(out, e, depth + 1);
            }
            indent(out, depth);
            out += "</dict>\n";
            break;
    }
}
}  // namespace

// On refusal the message goes to *error when the caller gave one; on success *error is not
// touched.
std::optional<Value> Plist::parse(std::string_view xml, std::string* error) {
    auto refuse = [error](std::string message) -> std::optional<Value> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    pugi::xml_document doc;
    // Whitespace-only text is kept when it is an element's only content, so "<string> </string>"
    // keeps its blank.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer works on its own copy, so xml stays unchanged and needs no terminating zero. The
    // encoding is fixed to UTF-8 rather than detected.
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result) {
        return refuse(std::string("not well-formed XML: ") + result.description() + " at offset " +
                      std::to_string(result.offset));
    }
    pugi::xml_node root = doc.document_element();
    if (!root) return refuse("no root element");
    Reader reader;
    pugi::xml_node valueNode = root;
    // The <plist> wrapper is optional: with any other root, the root is itself the value, so
    // "<dict/>" alone reads as an empty dictionary.
    if (std::strcmp(root.name(), "plist") == 0) {
        // A null node stands for "no value seen yet", which lets the loop tell a second value from
        // the first and the test after it notice an empty <plist>.
        valueNode = pugi::xml_node();
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) {
                if (!reader.checkContainerText(c, root)) return refuse(reader.error);
                continue;
            }
            if (valueNode) return refuse("more than one value in <plist>");
            valueNode = c;
        }
        if (!valueNode) return refuse("empty <plist>");
    }
    Value value;
    if (!reader.read(valueNode, value, 1)) return refuse(reader.error);
    return value;
}

std::optional<Value> Plist::readFile(const std::string& name) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        log("Plist: %s not found", name.c_str());
        return std::nullopt;
    }
    std::optional<std::string> data = files.getFileData(path);
    if (!data) {
        log("Plist: cannot read %s", path.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<Value> value = parse(*data, &error);
    if (!value) log("Plist: %s is malformed: %s", path.c_str(), error.c_str());
    return value;
}

// The top value is written at depth 0, so it stands at the margin, level with the <plist> tag.
std::string Plist::write(const Value& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace eng
