// The page's record of games, kept in the browser for the page's origin and
// read by results.html: an IndexedDB store, one value per game with the
// record's keys. localStorage holds the device's id and the adult's switch
// ("off" keeps nothing). Their names are the suite's (suiteFacts, which the
// page loads from suite_facts.js, written by the build from the C++).
mergeInto(LibraryManager.library, {
  $suiteRecord: {
    storage: function() {
      try {
        return window.localStorage;
      } catch (e) {
        return null;  // storage turned off in the browser: no switch, and no id to keep
      }
    },

    warn: function(why) { console.warn('arithmetic-suite: the game was not kept: ' + why); },

    keep: function(game) {
      if (!window.indexedDB) return suiteRecord.warn('this browser has no IndexedDB');
      var opening;
      try {
        opening = indexedDB.open(suiteFacts.database.name, suiteFacts.database.version);
      } catch (e) {
        return suiteRecord.warn(e);
      }
      // results.html makes the store the same way, whichever page opens it first.
      opening.onupgradeneeded = function() {
        if (!opening.result.objectStoreNames.contains(suiteFacts.database.store))
          opening.result.createObjectStore(suiteFacts.database.store, {autoIncrement: true});
      };
      opening.onerror = function() { suiteRecord.warn(opening.error); };
      opening.onsuccess = function() {
        var db = opening.result;
        try {
          var adding = db.transaction(suiteFacts.database.store, 'readwrite');
          adding.objectStore(suiteFacts.database.store).add(game);
          adding.oncomplete = function() { db.close(); };
          adding.onerror = adding.onabort = function() {
            suiteRecord.warn(adding.error);
            db.close();
          };
        } catch (e) {
          suiteRecord.warn(e);
          db.close();
        }
      };
    },
  },

  suite_record_keeps__deps: ['$suiteRecord'],
  suite_record_keeps: function() {
    var storage = suiteRecord.storage();
    return storage && storage.getItem(suiteFacts.storage.recordSwitch) === suiteFacts.storage.recordOff ? 0 : 1;
  },

  suite_record_device__deps: ['$suiteRecord'],
  suite_record_device: function() {
    var storage = suiteRecord.storage(), id = storage && storage.getItem(suiteFacts.storage.device);
    if (!id || !suiteFacts.deviceId.test(id)) {
      var bytes = crypto.getRandomValues(new Uint8Array(16));
      id = Array.prototype.map.call(bytes, function(b) { return (b + 256).toString(16).slice(1); }).join('');
      if (storage) {
        try {
          storage.setItem(suiteFacts.storage.device, id);
        } catch (e) {
          // Full: this game has an id of its own.
        }
      }
    }
    var size = lengthBytesUTF8(id) + 1, pointer = _malloc(size);
    stringToUTF8(id, pointer, size);
    return pointer;
  },

  // Hands the game over and returns at once; the browser writes it in its own time.
  suite_record_keep__deps: ['$suiteRecord'],
  suite_record_keep: function(json) { suiteRecord.keep(JSON.parse(UTF8ToString(json))); },
});
