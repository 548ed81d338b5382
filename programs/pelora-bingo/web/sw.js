// Keeps the page's files so that the game starts with no network once visited. A file
// named by its content's hash never changes, so it comes from the cache; the page itself
// is asked of the network first (a cheap revalidation) and taken from the cache only when
// the network fails. A new build is thus picked up at the next visit, while a game already
// running keeps what it loaded.
var BUILD = /*PELORA_FILES*/;
var CACHE = 'pelora-bingo-page';
var HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(BUILD.files); })
    .then(function () { return self.skipWaiting(); }));
});

// Files of older builds go once this one is in charge.
self.addEventListener('activate', function (event) {
  var keep = BUILD.files.map(function (f) { return new URL(f, self.registration.scope).href; });
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.keys().then(function (requests) {
      return Promise.all(requests.filter(function (r) { return keep.indexOf(r.url) < 0; })
        .map(function (r) { return cache.delete(r); }));
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (HASHED.test(new URL(request.url).pathname)) {
    event.respondWith(caches.match(request).then(function (hit) { return hit || fetch(request); }));
    return;
  }
  event.respondWith(fetch(request).then(function (answer) {
    if (answer.ok) {
      var copy = answer.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return answer;
  }, function () {
    return caches.match(request, {ignoreSearch: true}).then(function (hit) {
      return hit || (request.mode === 'navigate' ? caches.match('./') : Response.error());
    });
  }));
});
