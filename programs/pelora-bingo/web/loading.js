// The page's own loading screen, in the game's colours, and its word when the game cannot
// start; then, after the first frame, the fetch of the files the round needs and the
// service worker that keeps the page for offline play. Runs before the program's script.
var peloraLoading = (function () {
  var screen = document.getElementById('status');
  var bar = document.getElementById('loading-bar');
  var line = document.getElementById('loading-line');
  var failed = false;

  function show(share) {
    var pct = Math.max(0, Math.min(100, Math.round(share * 100)));
    bar.style.width = pct + '%';
    line.textContent = 'Loading… ' + pct + '%';
  }

  function fail(title, detail) {
    failed = true;
    screen.style.display = 'flex';
    screen.className = 'failed';
    line.textContent = '';
    document.getElementById('loading-title').textContent = title;
    var d = document.getElementById('loading-detail');
    d.textContent = detail;
    d.style.display = 'block';
  }

  // The data download says "Downloading data... (done/total)"; the player sees the share.
  function status(text) {
    if (failed || (window.Module && Module.peloraFirstFrameAt)) return;
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && +m[2] > 0) show(+m[1] / +m[2]);
    else if (!text) show(1);
  }

  function aborted(what) {
    var text = String(what);
    if (failed) return;
    if (/memory|OOM|enlarge/i.test(text)) {
      fail('Not enough memory', 'This browser could not give Pelora Bingo the memory it needs. ' +
           'Close some tabs or apps and reload the page.');
    } else {
      fail('Pelora Bingo stopped', 'Something went wrong while starting the game (' + text + '). ' +
           'Reload the page to try again.');
    }
  }

  function hasWebGL() {
    try {
      var c = document.createElement('canvas');
      var gl = c.getContext('webgl') || c.getContext('experimental-webgl');
      var lose = gl && gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return !!gl;
    } catch (e) {
      return false;
    }
  }

  function canRun() {
    if (typeof WebAssembly !== 'object') {
      fail('This browser cannot run Pelora Bingo', 'It needs WebAssembly, which this browser lacks or has ' +
           'turned off. Try an up-to-date Chrome, Firefox, Safari or Edge.');
      return false;
    }
    if (!hasWebGL()) {
      fail('This browser cannot draw Pelora Bingo', 'It needs WebGL, which this browser lacks or has ' +
           'turned off. Turn on hardware acceleration, or try another browser.');
      return false;
    }
    return true;
  }

  // The round's files come as a second package once the home scene is up; the round's
  // loading scene waits for them (Module.peloraDeferredReady).
  function fetchDeferred() {
    var files = window.peloraDeferred;
    if (!files || !files.script) return;
    var ready = function () {
      try {
        return FS.analyzePath(files.marker).exists;
      } catch (e) {
        return false;
      }
    };
    var check = function () {
      if (ready()) {
        Module.peloraDeferredReady = true;
        Module.peloraDeferredAt = performance.now();
        keepOffline();
      } else {
        setTimeout(check, 100);
      }
    };
    var script = document.createElement('script');
    script.src = files.script;
    script.onload = check;
    script.onerror = function () { setTimeout(fetchDeferred, 2000); };
    document.body.appendChild(script);
  }

  // After everything is in (and so in the browser's cache), the worker copies the build for
  // offline play without moving its bytes again.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').then(function () {
      Module.peloraOffline = 'registered';
    }, function (e) {
      console.warn('Pelora Bingo: the page cannot be kept for offline play: ' + e);
    });
  }

  function firstFrame() {
    screen.style.display = 'none';
    fetchDeferred();
  }

  show(0);
  return {status: status, aborted: aborted, canRun: canRun, firstFrame: firstFrame};
})();
