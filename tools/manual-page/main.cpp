// Writes the game's manual page from its option table: pelora-manual-page DATE FILE.
#include <cstdio>
#include <fstream>

#include "platform/RunOptions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelora-manual-page DATE FILE\n");
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << runOptionsManualPage(argv[1]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "pelora-manual-page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
