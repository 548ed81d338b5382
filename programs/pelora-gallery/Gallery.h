#pragma once
// The gallery's shots, registered by one file per area of the game.
#include <functional>
#include <string>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Geometry.h"

namespace eng {
class Scene;
}

class LayoutCheck;

class Gallery {
public:
    Gallery(eng::HeadlessApplication& app, std::string folder) : app_(app), folder_(std::move(folder)) {}

    // A fresh scene on a dark grey backdrop (so transparent edges show), filled
    // by `build`, stepped for `seconds` and saved as <name>.png.
    bool shoot(const std::string& name, const std::function<void(eng::Scene*)>& build, double seconds = 0.5);
    int failures() const { return failures_; }
    // Every shot from now on is also read by the check.
    void setLayoutCheck(LayoutCheck* check) { check_ = check; }
    eng::HeadlessApplication& app() { return app_; }

private:
    eng::HeadlessApplication& app_;
    std::string folder_;
    int failures_ = 0;
    LayoutCheck* check_ = nullptr;
};

// The middle of the window in design points.
eng::Vec2 galleryCentre();

// One area's shots; areas run in the order of their names.
using GallerySection = void (*)(Gallery&);
bool registerGallerySection(const char* name, GallerySection section);
void runGallerySections(Gallery& gallery);

#define PELORA_GALLERY_SECTION(name, function) \
    static const bool gallerySection_##function = registerGallerySection(name, function)
