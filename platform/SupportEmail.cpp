/*
 * Builds the mailto link for support mail from the address in the settings, or the default one,
 * and a fixed subject and body. Each part is percent-encoded by itself, so the bare '?', '&' and
 * '=' in the link are the separators that mailtoLink writes.
 */
#include "platform/SupportEmail.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Mail wants CR LF; a lone LF (or CR) becomes one.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise become a second line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string SupportEmail::getAddress() {
    std::string stored = eng::SettingsStore::getInstance().getStringForKey(kAddressKey, "");
    if (stored.empty()) return kDefaultAddress;
    if (stored.find('@') == std::string::npos) {
        eng::log("support address \"%s\" is no e-mail address; using %s", stored.c_str(), kDefaultAddress);
        return kDefaultAddress;
    }
    return stored;
}

std::string SupportEmail::percentEncode(std::string_view text, std::string_view keep) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed, and c >> 4
        // would index before the table. Encoding goes byte by byte: a space becomes %20, and the
        // UTF-8 bytes C3 A9 become %C3%A9.
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Line breaks in the body are made CR LF before the encoding, so each one ends up as %0D%0A.
std::string SupportEmail::mailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
    // The '@' stays readable; '?', '&' or ',' in a stored address cannot start a header or
    // add a recipient.
    return "mailto:" + percentEncode(address, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(withCrLf(body));
}

std::string SupportEmail::supportLink() { return mailtoLink(getAddress(), kSubject, kBody); }
