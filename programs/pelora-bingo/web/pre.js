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
Module.preRun = (Module.preRun || []).concat([function () {
  FS.mkdir(Module.peloraDataFolder);
  FS.mount(IDBFS, {}, Module.peloraDataFolder);
  addRunDependency('pelora-data');
  FS.syncfs(true, function (err) {
    // Without lasting storage (a private window may refuse it) the game still runs; the
    // record then lasts as long as the page.
    if (err) console.warn('Pelora Bingo: no saved game can be kept in this browser: ' + err);
    Module.peloraDataLoaded = !err;
    removeRunDependency('pelora-data');
  });
}]);
