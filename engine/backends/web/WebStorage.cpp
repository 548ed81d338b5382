#include "engine/backends/web/WebStorage.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"

namespace {

// The copy's state lives on the page (Module.peloraStorage), where a test or the page can
// see when the last change has reached storage. FS.syncfs lists the folder, then reads the
// storage's list (which takes a while, and the game saves meanwhile), then copies what
// the first list named: a file replaced in between would be missing. So the storage's list
// comes first here, and the folder is listed and copied in one go after it, with nothing
// of the game running between the two.
EM_JS(void, peloraPersistData, (), {
    var s = Module.peloraStorage || (Module.peloraStorage = {running : false, again : false, copies : 0, failures : 0});
    if (s.running) {
        s.again = true;
        return;
    }
    var finished = function(err) {
        s.running = false;
        if (err) {
            s.failures++;
            console.error('Pelora Bingo: the game could not be saved in this browser: ' + err +
                          (err.errno ? ' (errno ' + err.errno + ')' : ""));
        } else {
            s.copies++;
        }
        if (s.again) copy();
    };
    var copy = function() {
        s.running = true;
        s.again = false;
        var mount = FS.lookupPath(Module.peloraDataFolder || '/data').node.mount;
        IDBFS.getRemoteSet(
            mount, function(err, remote) {
                if (err) return finished(err);
                IDBFS.getLocalSet(
                    mount, function(err, local) {
                        if (err) return finished(err);
                        IDBFS.reconcile(local, remote, finished);
                    });
            });
    };
    copy();
});

// Why nothing written can last in this tab, as the page found before the program started
// (pre.js): another tab plays the profile, or the browser keeps no data for the page.
EM_JS(int, peloraStorageRefusal, (char* out, int size), {
    var why = Module.peloraStorageRefusal || "";
    if (!why) return 0;
    stringToUTF8(why, out, size);
    return 1;
});

}  // namespace

namespace eng {

void WebStorage::persistEachWrite() {
    char why[256];
    if (peloraStorageRefusal(why, sizeof why)) {
        // The game then tells the player as it would of a folder that takes no files, and
        // plays in memory; copying to storage here would wipe the other tab's progress.
        OwnedFile::setFolderRefusal(FileUtils::getInstance().getWritablePath(), why);
        log("WebStorage: %s; nothing of this game is kept", why);
        return;
    }
    setWriteObserver([](const std::string&) { persistNow(); });
}

void WebStorage::persistNow() { peloraPersistData(); }

}  // namespace eng
