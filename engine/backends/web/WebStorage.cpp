#include "engine/backends/web/WebStorage.h"

#include <emscripten.h>

#include "engine/io/AtomicFile.h"

namespace {

// The copy's state lives on the page (Module.peloraStorage), where a test or the page can
// see when the last change has reached storage.
EM_JS(void, peloraPersistData, (), {
    var s = Module.peloraStorage || (Module.peloraStorage = {running : false, again : false, copies : 0, failures : 0});
    if (s.running) {
        s.again = true;
        return;
    }
    var copy = function() {
        s.running = true;
        s.again = false;
        FS.syncfs(false, function(err) {
            s.running = false;
            if (err) {
                s.failures++;
                console.error('Pelora Bingo: the game could not be saved in this browser: ' + err);
            } else {
                s.copies++;
            }
            if (s.again) copy();
        });
    };
    copy();
});

}  // namespace

namespace eng {

void WebStorage::persistEachWrite() {
    setWriteObserver([](const std::string&) { persistNow(); });
}

void WebStorage::persistNow() { peloraPersistData(); }

}  // namespace eng
