/*
 * Keeps one process-wide opener and passes links to it; while it is empty, openUrl only logs the
 * link and answers false.
 */
#include "engine/shell/UrlOpener.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace eng {
namespace {
UrlOpener& installed() {
    static UrlOpener opener = [] {
        // setUrlOpener assigns through installed(), so this empties the same object.
        ResetRegistry::join("UrlOpener", [] { setUrlOpener({}); });
        return UrlOpener();
    }();
    return opener;
}
}  // namespace

void setUrlOpener(UrlOpener opener) { installed() = std::move(opener); }

bool openUrl(const std::string& url) {
    if (!installed()) {
        logDebug("open link (no opener, logged only): %s", url.c_str());
        return false;
    }
    return installed()(url);
}

}  // namespace eng
