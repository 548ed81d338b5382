#pragma once

// A cell of a 5 x 5 pattern grid: x the column (0 left ... 4 right), y the row (0 top ...
// 4 bottom).
struct MyPoint {
    int x = 0;
    int y = 0;
};
