#pragma once
#include <string>

// The jigsaw piece pictures of the cities' collections, for every screen that shows a piece
// on its own (the round rewards, the collections). Each piece in "AllCollects.plist" is
// trimmed with the offset of its place in the whole picture; the frame answered here is the
// same picture without that offset, so a sprite of it is centred on its own position.
class PuzzlePieces {
public:
    // The frame name of piece n (1 to 12) of a city's puzzle folder, registered the first
    // time it is asked for; "" when the sheet lacks the piece.
    static std::string loadPuzzleResources(const std::string& folder, int n);
};
