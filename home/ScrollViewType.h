#pragma once

// The two configurations of the paging scroll view.
enum ScrollViewType : int {
    // The round's cards: two side by side on each page, pages stacked vertically.
    kScrollViewCardPages = 0,
    // One item per page, pages side by side (the collections screen).
    kScrollViewHorizontalPages = 1,
};
