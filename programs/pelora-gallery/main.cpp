// Draws every standard dialog, widget and screen of the game headless into PNG
// files, with the game's own code and pictures, so their look can be checked
// without playing. Each area of the game registers its shots in its own
// Gallery<Area>.cpp.
//   pelora-gallery [output folder]        (default: out/gallery/)

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "programs/pelora-gallery/Gallery.h"

namespace {

const char *const kSheets[] = {"UIOthers.plist",  "LeveUpAndSettings.plist", "ShopAndPowerUp.plist",
                               "GameLayer.plist", "HomeLayer.plist",         "UIInHome.plist",
                               "CityLayer.plist", "MapLayer.plist",          "Avatars.plist"};

}  // namespace

int main(int argc, char **argv) {
    std::string folder = argc > 1 ? argv[1] : "out/gallery/";
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // Nothing the gallery does should touch a player's files.
    auto data = std::filesystem::temp_directory_path() / "pelora-gallery-data";
    std::filesystem::create_directories(data, ec);
    eng::FileUtils::getInstance().setWritablePath(data.string() + "/");

    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    eng::Director *d = eng::Director::getInstance();
    d->setRenderer(app.getRenderer());
    d->setFrameSize(static_cast<float>(app.getWidth()), static_cast<float>(app.getHeight()));
    d->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    for (const char *sheet : kSheets) {
        if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet))
            eng::log("gallery: %s missing", sheet);
    }

    Gallery g(app, folder);
    runGallerySections(g);
    return g.failures() == 0 ? 0 : 1;
}
