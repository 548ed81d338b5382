// Runs before the program: the player's data folder lives on the browser's lasting storage
// (IndexedDB) and is loaded from there before main reads the record. The program copies it
// back after each save (engine/backends/web/WebStorage).
var Module = typeof Module !== 'undefined' ? Module : {};
// The page's address may seed the game's random source (?seed=N), as --seed does on the
// desktop, so that a page and a desktop run can show the same picture.
var peloraSeed = new URLSearchParams(location.search).get('seed');
Module.peloraDataFolder = '/data';
Module.arguments = (Module.arguments || []).concat(['--data-dir', Module.peloraDataFolder],
                                                   peloraSeed ? ['--seed', peloraSeed] : []);
// One tab at a time plays the profile: each copies the whole folder back, so a second one
// would wipe the first one's progress. A tab that cannot have the lock loads nothing, and
// the game tells the player (Module.peloraStorageRefusal, read by engine/backends/web).
Module.preRun = (Module.preRun || []).concat([function () {
  var folder = Module.peloraDataFolder;
  var started = false;
  FS.mkdir(folder);
  addRunDependency('pelora-data');
  var refuse = function (why) {
    Module.peloraStorageRefusal = why;
    removeRunDependency('pelora-data');
  };
  var load = function () {
    if (started) return;
    started = true;
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (err) {
      // Without lasting storage (site data blocked, a private window) the game still runs;
      // the record then lasts as long as the page.
      if (err) {
        console.warn('Pelora Bingo: no saved game can be kept in this browser: ' + err);
        Module.peloraStorageRefusal = 'this browser keeps no data for this page';
      }
      Module.peloraDataLoaded = !err;
      removeRunDependency('pelora-data');
    });
  };
  if (!navigator.locks) return load();
  navigator.locks.request('pelora-bingo-profile:' + folder, {ifAvailable: true}, function (lock) {
    if (!lock) {
      started = true;
      return refuse('the game is open in another tab or window of this browser');
    }
    load();
    // Held for as long as the page lives.
    return new Promise(function () {});
  }).catch(function () {
    // A browser that refuses the lock (site data blocked) refuses the storage too: load
    // says so.
    load();
  });
}]);
