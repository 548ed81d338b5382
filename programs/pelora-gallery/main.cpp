// Draws every standard dialog, widget and screen of the game headless into PNG
// files, with the game's own code and pictures, so their look can be checked
// without playing. Each area of the game registers its shots in its own
// Gallery<Area>.cpp.
//   pelora-gallery [output folder]        (default: out/gallery/)

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "programs/pelora-gallery/Gallery.h"
#include "programs/pelora-gallery/LayoutCheck.h"

namespace {

const char* const kSheets[] = {"UIOthers.plist",  "LeveUpAndSettings.plist", "ShopAndPowerUp.plist",
                               "GameLayer.plist", "HomeLayer.plist",         "UIInHome.plist",
                               "CityLayer.plist", "MapLayer.plist",          "Avatars.plist"};

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: pelora-gallery [--help] [--layout-check] [FOLDER]\n"
                 "Draws every dialog, widget and screen of the game headless into FOLDER/<name>.png\n"
                 "(default: out/gallery/). The game's files are never touched: the gallery keeps\n"
                 "its record in a fresh temporary folder that it removes when it ends.\n");
}

// A fresh folder of the gallery's own under the system's temporary folder, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelora-gallery-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    // --layout-check reads every shot's node tree too and prints each hit as a line
    // beginning with "layout:" (tests/layout/layout-check compares them with the known ones).
    const bool check = argc > 1 && std::string(argv[1]) == "--layout-check";
    if (check) {
        --argc;
        ++argv;
    }
    if (argc > 2) {
        std::fprintf(stderr, "pelora-gallery: one folder at most, not \"%s\" and \"%s\"\n", argv[1], argv[2]);
        printUsage(stderr);
        return 2;
    }
    std::string arg = argc > 1 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        printUsage(stdout);
        return 0;
    }
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "pelora-gallery: unknown option \"%s\"\n", arg.c_str());
        printUsage(stderr);
        return 2;
    }
    std::string folder = arg.empty() ? "out/gallery/" : arg;
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // Nothing the gallery does should touch a player's files, nor an earlier run's.
    ScratchFolder data;
    if (data.path().empty()) {
        std::fprintf(stderr, "pelora-gallery: cannot make a temporary folder\n");
        return 1;
    }
    eng::FileUtils::getInstance().setWritablePath(data.path() + "/");
    // A fresh record draws its avatar, among others: the same pictures on every run.
    eng::seedRandom(1);

    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    eng::Director* d = eng::Director::getInstance();
    d->setRenderer(app.getRenderer());
    d->setFrameSize(static_cast<float>(app.getWidth()), static_cast<float>(app.getHeight()));
    d->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    for (const char* sheet : kSheets) {
        if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet))
            eng::log("gallery: %s missing", sheet);
    }

    Gallery g(app, folder);
    LayoutCheck layout;
    if (check) g.setLayoutCheck(&layout);
    runGallerySections(g);
    for (const LayoutHit& hit : layout.hits()) std::printf("layout: %s\n", hit.line().c_str());
    return g.failures() == 0 ? 0 : 1;
}
