#pragma once
#include <string>
#include <string_view>

// The support e-mail that the settings screen's "Send Email" asks the shell for: a mailto:
// link to the support address with a subject and a body, every part percent-encoded so that
// no text of it can add a recipient or a header.
class SupportEmail {
public:
    // The settings-store key of the support address, and the address when it is unset.
    static constexpr const char* kAddressKey = "supportEmailAddress";
    static constexpr const char* kDefaultAddress = "support@pelora-bingo.invalid";
    static constexpr const char* kSubject = "Pelora Bingo support";
    static constexpr const char* kBody = "Hello,\n\nPlease tell us what happened & what you expected:\n\n";

    // The stored address, or the default when it is unset or is no address (no '@').
    static std::string getAddress();
    // Every byte but A-Z a-z 0-9 - . _ ~ and those in `keep` as %XX (upper-case hex), so
    // UTF-8 text comes out byte by byte.
    static std::string percentEncode(std::string_view text, std::string_view keep = {});
    // mailto:address?subject=...&body=...; line breaks in the body are sent as CR LF.
    static std::string mailtoLink(std::string_view address, std::string_view subject, std::string_view body);
    // The link to the support address with the standard subject and body.
    static std::string supportLink();
};
