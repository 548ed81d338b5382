/*
 * Turns scenes into PNG files and counts those that could not be written. Sections register
 * themselves during static initialization; runGallerySections() later calls them in name order,
 * and each calls shoot(), which sets up a new scene, has it filled, runs the application and saves
 * the frame.
 */
#include "programs/pelora-gallery/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "programs/pelora-gallery/LayoutCheck.h"

bool Gallery::shoot(const std::string& name, const std::function<void(eng::Scene*)>& build, double seconds) {
    eng::Director* d = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({40, 44, 52, 255}), -100);
    if (!d->getRunningScene()) {
        d->runWithScene(scene);
    } else {
        d->replaceScene(scene);
        d->step(0);
    }
    build(scene);
    app_.runFor(seconds);
    std::string path = folder_ + name + ".png";
    bool ok = app_.saveScreenshot(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    if (check_) check_->checkShot(name, d->getRunningScene(), app_);
    failures_ += ok ? 0 : 1;
    return ok;
}

eng::Vec2 galleryCentre() {
    eng::Size s = eng::Director::getInstance()->getWinSize();
    return {s.width / 2, s.height / 2};
}

namespace {
struct Entry {
    std::string name;
    GallerySection section;
};
std::vector<Entry>& sections() {
    // A local static, so the list exists whichever file's registration happens to run first.
    static std::vector<Entry> all;
    return all;
}
}  // namespace

bool registerGallerySection(const char* name, GallerySection section) {
    sections().push_back({name, section});
    return true;
}

void runGallerySections(Gallery& gallery) {
    std::vector<Entry> all = sections();
    // Sorted because registration order across files is unspecified; sections of equal name keep
    // the order they registered in.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& e : all) e.section(gallery);
}
