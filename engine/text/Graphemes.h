#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Letters as a reader counts them (grapheme clusters): a base with its combining marks, an
// emoji with its modifiers and joined emoji, a flag's two regional indicators, a Hangul
// syllable typed as jamo. The rules are Unicode's extended grapheme clusters, without
// the rarely typed prepend class; the mark table comes from the Unicode database (see
// tools/text/grapheme_marks.py), so the page's build needs no library for it.
namespace graphemes {

// Where the letter that starts at byte `i` of a UTF-8 string ends.
size_t nextBoundary(std::string_view s, size_t i);
size_t count(std::string_view s);
// Removes the last letter whole; false when the string is empty.
bool popBack(std::string& s);
// utf8::insertLimited with the limit in letters: a mark or a joined emoji that belongs to
// the last letter is taken even when the box is full, since it adds no letter.
bool insertLimited(std::string& current, std::string_view input, int maxLetters);

}  // namespace graphemes
}  // namespace eng
