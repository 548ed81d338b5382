// pelora-demo: the engine's demo scene, in a window or headless.
//   pelora-demo [--headless [--seconds N] [--screenshot FILE.png]]
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Director.h"

namespace {

// Read as the game reads its own: no repeats, plain digits, a range.
const std::vector<eng::CommandOption>& demoOptions() {
    // Built on the first call and kept until the program ends, so the reference returned here
    // stays valid for both the parser in main() and usage().
    static const std::vector<eng::CommandOption> table = {
        eng::CommandOption::flag("--headless", "No window; a simulated clock stepped at 1/60 s."),
        eng::CommandOption::decimal("--seconds", "N", "a number of seconds", 0, 86400,
                                    "Headless: run N simulated seconds (default 2)."),
        eng::CommandOption::text("--screenshot", "FILE.png", "a file name", "Headless: write the last frame."),
        eng::CommandOption::answer("--help", "Print this text and exit.", "-h"),
    };
    return table;
}

// The synopsis is written out by hand while the option lines come from demoOptions(), so a change
// to the table reaches the list below but not the first line.
std::string usage() {
    return "usage: pelora-demo [--headless [--seconds N] [--screenshot FILE.png]]\n" +
           eng::CommandLine(demoOptions()).optionsText();
}

// Returns its exit code so that main() can leave with it in one statement: 2 is a command line
// that was turned down, 1 a failure after it was accepted.
int refuse(const std::string& why) {
    std::fprintf(stderr, "pelora-demo: %s\n%s", why.c_str(), usage().c_str());
    return 2;
}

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

bool isPngName(const std::string& name) {
    // Four characters or fewer cannot hold a name and the ending, so a bare ".png" is turned down;
    // the test also keeps size() - 4 from wrapping round below.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // Only A to Z are lowered, whatever the locale: "Shot.PNG" gives ".png" and passes. The name
    // itself is left as typed.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

int main(int argc, char** argv) {
    eng::CommandLine line(demoOptions());
    std::string error;
    if (!line.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return refuse(error);
    if (line.has("--help")) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    const bool headless = line.has("--headless");
    // The 2 here repeats the default promised in the help text of --seconds; change both together.
    const double seconds = line.decimal("--seconds").value_or(2);
    const std::string screenshot = line.text("--screenshot");
    if (!screenshot.empty() && !isPngName(screenshot))
        return refuse("--screenshot writes a PNG: the name must end in .png, not \"" + screenshot + "\"");
    // Asks whether the options were given, not what they hold, so even "--seconds 2" needs
    // --headless although 2 is the default.
    if (!headless && (line.has("--seconds") || line.has("--screenshot")))
        return refuse("--seconds and --screenshot need --headless");

    std::unique_ptr<eng::Application> app;
    // A second, non-owning pointer to the headless application, taken before ownership moves into
    // app, because the screenshot is asked of the concrete type. It stays null with a window.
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
    // The picture is taken after the run but before reset(), while the last scene is still there.
    // A failed write turns the exit code to 1 even if the run went well.
    if (shots && !screenshot.empty() && !shots->saveScreenshot(screenshot)) rc = 1;
    d->reset();
    return rc;
}
