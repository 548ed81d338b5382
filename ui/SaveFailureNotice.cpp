#include "ui/SaveFailureNotice.h"

#include <set>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "ui/PromptLayer.h"

namespace {
struct Told {
    std::set<std::string> logged;    // on stderr
    std::set<std::string> prompted;  // in the window
};
Told& told() {
    static Told t;
    static const bool joined = [] {
        eng::ResetRegistry::join("SaveFailureNotice", &SaveFailureNotice::resetForTests);
        return true;
    }();
    (void)joined;
    return t;
}
}  // namespace

void SaveFailureNotice::report(const std::string& reason, const std::string& where) {
    const std::string text = reason.empty() ? std::string("the files cannot be written") : reason;
    Told& t = told();
    if (t.logged.insert(text).second) {
        eng::log("%s%s (%s cannot be written); the game goes on without saving", kPrefix, text.c_str(), where.c_str());
    }
    prompt(text);
}

void SaveFailureNotice::prompt(const std::string& reason) {
    const std::string text = reason.empty() ? std::string("the files cannot be written") : reason;
    Told& t = told();
    // A save made while the first scene is being built has no scene to show a prompt over
    // yet: the next report of the reason shows it.
    if (t.prompted.count(text) || !eng::Director::getInstance()->getRunningScene()) return;
    if (PromptLayer* layer = PromptLayer::create(kPrefix + text)) {
        t.prompted.insert(text);
        layer->showTheDialog();
    }
}

void SaveFailureNotice::resetForTests() { told() = Told{}; }
