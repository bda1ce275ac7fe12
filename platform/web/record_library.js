// SPDX-License-Identifier: GPL-3.0-or-later
// The page's record of games, kept in the browser for the page's origin and
// read by results.html: IndexedDB "arithmetic-suite" (version 3), store
// "games", one value per game with the record's keys, its own number (the
// store's key) among them, store "problems", one value per problem keyed
// by its game's number and its place, "same_child", the adult's joins of two
// names, and "device", the adult's name for the device. localStorage holds the device's id and
// the adult's switch ("off" keeps nothing), by the names suiteFacts gives
// (suite_facts.js, which the build writes from the C++ and the page loads).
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

    // The same as results.html's upgradeRecord, which a test holds it to.
    // >>> upgradeRecord
    upgrade: function(database, upgrade, oldVersion) {
      // Version 1 kept the games alone, each under the number the store gave
      // it: that number is the game's own, and the games take the layout of
      // version 2 (the key first, a child, the percent a number).
      var games = database.objectStoreNames.contains('games') ? upgrade.objectStore('games')
        : database.createObjectStore('games', { autoIncrement: true });
      if (oldVersion === 1) {
        games.openCursor().onsuccess = function(event) {
          var cursor = event.target.result;
          if (!cursor) return;
          var old = cursor.value, game = { device: old.device, game: cursor.primaryKey, began: old.began,
            ended: old.ended, child: '' };
          for (var field in old)
            if (!(field in game)) game[field] = field === 'percent' ? Number(old.percent) : old[field];
          cursor.update(game);
          cursor.continue();
        };
      }
      if (!database.objectStoreNames.contains('problems'))
        database.createObjectStore('problems', { keyPath: ['game', 'problem'] });
      // Version 3: the adult's joins of two names into one child, a name's key
      // to the key of the name it was joined to.
      if (!database.objectStoreNames.contains('same_child'))
        database.createObjectStore('same_child', { keyPath: 'name' });
      // And the adult's name for the device ("Tablet 3"), under the key 'name'.
      if (!database.objectStoreNames.contains('device')) database.createObjectStore('device');
    },
    // <<< upgradeRecord

    keep: function(game) {
      if (!window.indexedDB) return suiteRecord.warn('this browser has no IndexedDB');
      var opening;
      try {
        opening = indexedDB.open('arithmetic-suite', 3);
      } catch (e) {
        return suiteRecord.warn(e);
      }
      // results.html makes and upgrades the stores the same way, whichever page opens them first.
      opening.onupgradeneeded = function(event) {
        suiteRecord.upgrade(opening.result, opening.transaction, event.oldVersion);
      };
      opening.onerror = function() { suiteRecord.warn(opening.error); };
      opening.onsuccess = function() {
        var db = opening.result;
        try {
          // The game and its problems in one transaction: all of them or nothing.
          var adding = db.transaction(['games', 'problems'], 'readwrite');
          var problems = game.problems || [];
          delete game.problems;
          var games = adding.objectStore('games');
          games.add(game).onsuccess = function(event) {
            var number = event.target.result;
            game.game = number;
            games.put(game, number);
            problems.forEach(function(problem) {
              problem.game = number;
              adding.objectStore('problems').add(problem);
            });
          };
          adding.oncomplete = function() {
            db.close();
            // Kept, so it may go to the class's hub now (hub_link.js), where the device has joined one.
            if (window.suiteHub) window.suiteHub.gameKept();
          };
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
