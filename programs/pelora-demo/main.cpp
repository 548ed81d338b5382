// pelora-demo: the engine's demo scene, in a window or headless.
//   pelora-demo [--headless [--seconds N] [--screenshot FILE.png]]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "demo/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/core/Director.h"

namespace {

const char* const kUsage =
    "usage: pelora-demo [--headless [--seconds N] [--screenshot FILE.png]]\n"
    "  --headless            no window; simulated clock at 1/60 s\n"
    "  --seconds N           headless: run N simulated seconds (default 2)\n"
    "  --screenshot FILE.png headless: write the last frame\n";

DemoScene::Content content() {
    DemoScene::Content c;
    c.sheet = "UIOthers.plist";
    c.sprites = {"ThemeBall_1.png", "ThemeBall_2.png", "ThemeBall_3.png", "ThemeBall_4.png", "ThemeBall_5.png"};
    c.button = "UIButton_Green.png";
    c.font = "fonts/AardvarkBold.fnt";
    c.title = "Engine demo";
    c.otherTitle = "Second page";
    c.buttonText = "Next";
    c.onPress = [] { eng::AudioEngine::getInstance().playEffect("click.wav", false); };
    return c;
}

// A bare ".png" is refused: the name needs at least one character before the extension. Only ASCII
// capitals are folded, by hand and so independent of the locale, which lets "Shot.PNG" pass.
bool isPngName(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 2;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        // strtod leaves `end` at the first character it did not use, so a negative number or
        // trailing text such as "2s" fails the --seconds condition below and drops to the usage
        // branch. The assignment inside that condition overwrites the default of 2 even then, but
        // the program exits at once.
        char* end = nullptr;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds" && hasValue && (seconds = std::strtod(argv[i + 1], &end)) >= 0 && !*end) {
            ++i;
        } else if (a == "--screenshot" && hasValue && argv[i + 1][0]) {
            screenshot = argv[++i];
            // As the game's own: "--screenshot --seconds" must not write a file named "--seconds".
            if (screenshot[0] == '-' || !isPngName(screenshot)) {
                std::fprintf(stderr, "pelora-demo: --screenshot needs a file name ending in .png, not \"%s\"\n%s",
                             screenshot.c_str(), kUsage);
                return 2;
            }
        } else {
            // Reached by --help and also by an unknown option, a missing value or a rejected
            // number. Only --help counts as success, so it alone prints to stdout and returns 0.
            std::fputs(kUsage, a == "--help" ? stdout : stderr);
            return a == "--help" ? 0 : 2;
        }
    }
    // Checked after the loop so that the two options can come in either order.
    if (!headless && !screenshot.empty()) {
        std::fprintf(stderr, "pelora-demo: --screenshot needs --headless\n%s", kUsage);
        return 2;
    }

    std::unique_ptr<eng::Application> app;
    // Borrowed from `app`, which owns the object. It stays null in a window run, and that is what
    // skips the screenshot at the end.
    eng::HeadlessApplication* shots = nullptr;
    if (headless) {
        eng::HeadlessApplication::Config c;
        c.seconds = seconds;
        auto h = std::make_unique<eng::HeadlessApplication>(c);
        shots = h.get();
        app = std::move(h);
    } else {
        eng::SdlApplication::Config c;
        c.title = "Engine demo";
        app = std::make_unique<eng::SdlApplication>(c);
    }
    std::string error;
    if (!app->open(&error)) {
        std::fprintf(stderr, "pelora-demo: %s\n", error.c_str());
        return 1;
    }
    eng::Director* d = eng::Director::getInstance();
    d->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    d->setAnimationInterval(1.0 / 60);
    DemoScene* scene = DemoScene::create(content(), 0);
    if (!scene) {
        std::fprintf(stderr, "pelora-demo: cannot make the demo scene\n");
        return 1;
    }
    d->runWithScene(scene);
    int rc = app->run();
    // Saved after run() returns and before the director is reset. A picture that cannot be written
    // makes the exit code 1 even when the run itself succeeded.
    if (shots && !screenshot.empty() && !shots->saveScreenshot(screenshot)) rc = 1;
    d->reset();
    return rc;
}
