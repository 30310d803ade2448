// The page's side of WebTerminal and of the browser's save store, linked into
// the game's script. The page talks to the game through the module's
// typeBytes (what the player typed), endInput (the page is going away),
// switchScript (the player's 简/繁) and
// the callbacks it hands in: onShow (bytes to draw, and a function to call
// once they are drawn), onTyping (a typed line begins or ends), onSaved (the
// hero was stored), onEvent (a line of the fight log) and onEnded.
mergeInto(LibraryManager.library, {
  // What the player typed and the game has not read: one buffer, read from
  // the front and compacted as it fills, so that a long paste costs no more
  // to read than its length.
  $webInput: {
    buffer: null,  // made when the script starts
    start: 0,
    end: 0,
    ended: false,
    // Called whenever something the waiting read may be waiting for happens.
    waiter: null,
    timed: false,  // the read waits a moment only, for the rest of a key
    script: -1,    // the script the player switched to, until the game takes it
    append: function(bytes) {
      var unread = webInput.end - webInput.start;
      if (webInput.end + bytes.length > webInput.buffer.length) {
        var target = webInput.buffer;
        if (2 * (unread + bytes.length) > target.length)
          target = new Uint8Array(2 * (unread + bytes.length));
        target.set(webInput.buffer.subarray(webInput.start, webInput.end), 0);
        webInput.buffer = target;
        webInput.start = 0;
        webInput.end = unread;
      }
      webInput.buffer.set(bytes, webInput.end);
      webInput.end += bytes.length;
    },
    take: function(to, size) {
      var taken = Math.min(size, webInput.end - webInput.start);
      HEAPU8.set(webInput.buffer.subarray(webInput.start, webInput.start + taken), to);
      webInput.start += taken;
      if (webInput.start === webInput.end) webInput.start = webInput.end = 0;
      return taken;
    },
    wake: function() {
      if (webInput.waiter) webInput.waiter();
    },
  },
  $webInput__postset: 'webInput.buffer = new Uint8Array(4096);' +
      'Module["typeBytes"] = function(bytes) {' +
      '  webInput.append(bytes);' +
      '  webInput.wake();' +
      '};' +
      // Ends the input at once: a waiting read comes back before this returns,
      // so whatever the game does on its way out (keeping the hero) is done
      // while the page is still there.
      'Module["endInput"] = function() {' +
      '  webInput.ended = true;' +
      '  webInput.wake();' +
      '};' +
      // Whether the game waits for the player (for the page's tests): not for
      // xterm.js nor for the rest of a key, with nothing typed left to read.
      // The player's 简/繁: the game's screen at once in that script (0
      // Simplified, 1 Taiwan's, 2 Hong Kong's), at its next wait for a key.
      'Module["switchScript"] = function(script) {' +
      '  webInput.script = script;' +
      '  webInput.wake();' +
      '};' +
      'Module["waitsForInput"] = function() {' +
      '  return webInput.waiter !== null && !webInput.timed && !webOutput.held &&' +
      '      webInput.script < 0 &&' +
      '      webInput.end === webInput.start;' +
      '};',
  $webInput__deps: ['$webOutput'],

  // What the game drew and xterm.js has not yet drawn. xterm.js drops
  // everything past 50 MB, and a paste of keys makes screens far faster than
  // it draws them: past the high mark the game reads no further key until
  // the drawing is down to the low one.
  $webOutput: {
    pending: 0,
    held: false,
    high: 256 * 1024,
    low: 32 * 1024,
  },

  duqitan_open: function(columns, rows) {
    if (Module['onOpen']) Module['onOpen'](columns, rows);
  },

  duqitan_show__deps: ['$webInput', '$webOutput'],
  duqitan_show: function(bytes, size) {
    webOutput.pending += size;
    if (webOutput.pending > webOutput.high) webOutput.held = true;
    var drawn = function() {
      webOutput.pending -= size;
      if (webOutput.held && webOutput.pending <= webOutput.low) {
        webOutput.held = false;
        // Not from inside xterm.js's own drawing: the game draws again at once.
        setTimeout(webInput.wake, 0);
      }
    };
    if (Module['onShow'])
      Module['onShow'](HEAPU8.slice(bytes, bytes + size), drawn);
    else
      drawn();
  },

  // One event of the game, for the page's log region (onEvent, given its text).
  duqitan_event: function(line, size) {
    if (Module['onEvent']) Module['onEvent'](UTF8ToString(line, size));
  },

  duqitan_saved: function() {
    if (Module['onSaved']) Module['onSaved']();
  },

  // What the game said while it had no run to show it in (another window
  // holds the game), for the page's own notices to repeat.
  duqitan_told: function(text) {
    Module['told'] = UTF8ToString(text).trim();
  },

  // What a run the game's own fault ended says, for the page's notice.
  duqitan_crashed: function(text) {
    Module['crashed'] = UTF8ToString(text).trim();
  },

  duqitan_ended__deps: ['$webStore'],
  duqitan_ended: function() {
    Module['ended'] = true;
    // What the page asked while the game was saving on its way out.
    if (webStore.request) {
      setTimeout(function() { Module['ccall']('duqitan_serve_page', null, [], [], {async: true}); });
    }
    if (Module['onEnded']) Module['onEnded']();
  },

  // The script the player chose on the page last (Module.script), -1 for none.
  duqitan_page_script: function() {
    return typeof Module['script'] === 'number' ? Module['script'] : -1;
  },

  duqitan_page_languages__deps: ['$stringToNewUTF8'],
  duqitan_page_languages: function() {
    var languages = navigator.languages || [navigator.language || ''];
    return stringToNewUTF8(Array.prototype.join.call(languages, ','));
  },

  // For the page: the script the game starts in, and the Traditional one the
  // browser's languages ask for (简/繁 switches between the two).
  duqitan_script_chosen: function(script, traditional) {
    Module['script'] = script;
    Module['traditionalScript'] = traditional;
  },

  duqitan_take_script__deps: ['$webInput'],
  duqitan_take_script: function() {
    var script = webInput.script;
    webInput.script = -1;
    return script;
  },

  duqitan_typing: function(typing) {
    if (Module['onTyping']) Module['onTyping'](typing !== 0);
  },

  duqitan_wait_input__deps: ['$webInput', '$webOutput', '$webStore'],
  duqitan_wait_input: function(bytes, size, timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = null;
      var answer = function(result) {
        if (timer !== null) clearTimeout(timer);
        webInput.waiter = null;
        webInput.timed = false;
        wakeUp(result);
      };
      webInput.waiter = function() {
        if (webInput.ended) return answer(-1);
        if (webInput.script >= 0) return answer(-2);
        if (webStore.request) return answer(-3);
        if (webOutput.held) return;
        if (webInput.end > webInput.start) return answer(webInput.take(bytes, size));
        // The time for the rest of a key starts once the game could read it.
        if (timeoutMs >= 0 && timer === null) {
          timer = setTimeout(function() { answer(0); }, timeoutMs);
        }
      };
      webInput.timed = timeoutMs >= 0;
      webInput.wake();
    });
  },

  // One copy of the game at a time: the page asks for the site's lock from
  // its first line (index.html), as the browser takes a while to answer, and
  // hands in the answer to come as instanceLock (a promise of whether this
  // page holds it). A page that asks for none shares the save with no other.
  duqitan_take_lock: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Promise.resolve(Module['instanceLock'] || true).then(function(held) {
        Module['ownsSave'] = held;
        wakeUp(held ? 1 : 0);
      });
    });
  },

  // The save and its backup in the browser's storage: the file's exact bytes
  // under the names below, in IndexedDB, where a commit is durable (strict)
  // and holds the save and its backup together; in localStorage (a byte a
  // character) only where there is no IndexedDB. Both are read once, from the
  // script's start, into `copies`, which the game's reads answer from: a save
  // made as the page goes away has no time to wait for a read. A store waits
  // for its commit (the game suspended) before the game is told it is done.
  $webStore: {
    names: ['duqitan/vey.dat', 'duqitan/vey.dat.bak'],  // the save, the backup
    copies: [null, null],  // each a Uint8Array, or null for none
    db: null,              // IndexedDB's database, null where there is none
    usable: false,         // the page may store at all
    loaded: null,          // a promise of `usable`, once the copies are read
    ready: false,          // they are
    request: null,         // what the page's buttons ask of the store, until taken
    serving: null,         // that request, while the game does it

    // localStorage's form of a copy, and back.
    text: function(bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(bytes.length, i + 8192)));
      }
      return text;
    },
    bytes: function(text) {
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      return bytes;
    },
    // What localStorage holds, read (or moved) once.
    oldCopies: function() {
      return webStore.names.map(function(name) {
        var text = localStorage.getItem(name);
        return text === null ? null : webStore.bytes(text);
      });
    },

    open: function() {
      var withoutDatabase = function() {
        try {
          webStore.copies = webStore.oldCopies();
          localStorage.setItem('duqitan/probe', '1');
          localStorage.removeItem('duqitan/probe');
          webStore.usable = true;
        } catch (e) {
        }
        return webStore.usable;
      };
      webStore.loaded = new Promise(function(answer) {
        var done = function(usable) {
          webStore.ready = true;
          answer(usable);
        };
        var opening;
        try {
          opening = indexedDB.open('duqitan', 1);
        } catch (e) {
          return done(withoutDatabase());
        }
        opening.onupgradeneeded = function() { opening.result.createObjectStore('files'); };
        opening.onerror = function(e) {
          e.preventDefault();
          done(withoutDatabase());
        };
        opening.onsuccess = function() {
          var db = opening.result;
          var reading = db.transaction('files').objectStore('files');
          var found = webStore.names.map(function(name) { return reading.get(name); });
          reading.transaction.onabort = function() { done(withoutDatabase()); };
          reading.transaction.oncomplete = function() {
            webStore.db = db;
            webStore.usable = true;
            webStore.copies = found.map(function(got) {
              return got.result === undefined ? null : new Uint8Array(got.result);
            });
            webStore.moveOld().then(function() { done(true); });
          };
        };
      });
    },
    // A save in localStorage, moved into IndexedDB by the window that holds
    // the game, and taken out of localStorage once committed: one from before
    // IndexedDB was used, or one left there as the page went away.
    moveOld: function() {
      var old;
      try {
        old = webStore.oldCopies();
      } catch (e) {
        return Promise.resolve();
      }
      if (old[0] === null && old[1] === null) return Promise.resolve();
      return Promise.resolve(Module['instanceLock'] || true).then(function(held) {
        if (!held) return;
        return webStore.commit(old[0], old[1]).then(function(status) {
          if (status !== 0) return;
          webStore.names.forEach(function(name) { localStorage.removeItem(name); });
        });
      });
    },
    // A page going away does not live to see a commit, which the browser
    // may then drop: the save is also left in localStorage, at once, for the
    // next start to move in.
    leaveBehind: function(save, backup) {
      try {
        localStorage.setItem(webStore.names[0], webStore.text(save));
        if (backup !== null) localStorage.setItem(webStore.names[1], webStore.text(backup));
      } catch (e) {
        try {
          localStorage.removeItem(webStore.names[1]);
        } catch (again) {
        }
      }
    },

    // Puts `save` in the save's place and `backup` (when not null) in the
    // backup's, in one commit; where the two do not fit, the save alone, the
    // old backup let go, so that a save is never lost for its backup. A
    // promise of 0 once committed, 2 when the storage is full (nothing
    // changed), 1 when it refuses.
    commit: function(save, backup) {
      var attempt = webStore.db ? webStore.commitToDatabase : webStore.commitToLocalStorage;
      return attempt(save, backup).then(function(error) {
        if (error && error.name === 'QuotaExceededError' && backup !== null && save !== null) {
          return attempt(save, undefined);
        }
        return error;
      }).then(function(error) {
        if (error) return error.name === 'QuotaExceededError' ? 2 : 1;
        return 0;
      });
    },
    // One commit of the copies given (undefined: let go; null: left as it is).
    commitToDatabase: function(save, backup) {
      return new Promise(function(done) {
        var writing;
        try {
          writing = webStore.db.transaction('files', 'readwrite', {durability: 'strict'});
          var files = writing.objectStore('files');
          [save, backup].forEach(function(bytes, copy) {
            if (bytes === undefined) files.delete(webStore.names[copy]);
            else if (bytes !== null) files.put(bytes, webStore.names[copy]);
          });
        } catch (e) {
          return done(e);
        }
        writing.oncomplete = function() {
          webStore.keep(save, backup);
          done(null);
        };
        writing.onabort = function() { done(writing.error || new DOMException('', 'AbortError')); };
        try {
          if (writing.commit) writing.commit();
        } catch (e) {
          // Already ending: its own end answers.
        }
      });
    },
    // The same, a copy at a time, the save first: a save that does not fit
    // changes nothing, and a backup that does not fit beside it is let go.
    commitToLocalStorage: function(save, backup) {
      var names = webStore.names;
      var before = localStorage.getItem(names[1]);
      try {
        if (backup === undefined) localStorage.removeItem(names[1]);
        if (save !== null) localStorage.setItem(names[0], webStore.text(save));
      } catch (e) {
        try {
          if (backup === undefined && before !== null) localStorage.setItem(names[1], before);
        } catch (again) {
        }
        return Promise.resolve(e);
      }
      webStore.keep(save, backup === undefined ? undefined : null);
      if (backup) {
        try {
          localStorage.setItem(names[1], webStore.text(backup));
          webStore.keep(null, backup);
        } catch (e) {
          localStorage.removeItem(names[1]);
          webStore.keep(null, undefined);
        }
      }
      return Promise.resolve(null);
    },
    keep: function(save, backup) {
      [save, backup].forEach(function(bytes, copy) {
        if (bytes !== null) webStore.copies[copy] = bytes === undefined ? null : bytes;
      });
    },
  },
  $webStore__postset: 'webStore.open();' +
      'Module["storeLoaded"] = webStore.loaded;' +
      'Module["storeReady"] = function() { return webStore.ready; };' +
      // The bytes an export answers with, copied out, and a flag: the export
      // is given `given` (bytes, when there are any) in the game's memory and
      // their length, then the `extra` arguments, then where to put the
      // answer's length and the flag; it answers with the bytes' address, 0
      // for none (null bytes).
      'Module["takeBytes"] = function(exported, given, extra) {' +
      '  var bytes = given || new Uint8Array(0);' +
      '  var at = _malloc(bytes.length + 16);' +
      // No room: the bytes would go over the game's own memory at 0.
      '  if (!at) throw new WebAssembly.RuntimeError("内存不足");' +
      '  HEAPU8.set(bytes, at);' +
      '  var out = (at + bytes.length + 3) & ~3;' +
      '  var args = (given ? [at, bytes.length] : []).concat(extra || [], [out, out + 4]);' +
      '  var answer = exported.apply(null, args);' +
      '  var taken = {bytes: answer ? HEAPU8.slice(answer, answer + HEAPU32[out >> 2]) : null,' +
      '               flag: HEAP32[(out + 4) >> 2]};' +
      '  _free(at);' +
      '  return taken;' +
      '};' +
      // What the page's buttons ask of the store (1 restore the backup, 2
      // import `bytes`), done by the game between two keys, or at once once
      // the run is over: a promise of [done, what to tell the player].
      'Module["askStore"] = function(kind, bytes) {' +
      '  return new Promise(function(answer) {' +
      '    webStore.request = {kind: kind, bytes: bytes || new Uint8Array(0), answer: answer};' +
      '    if (Module["ended"])' +
      '      Module["ccall"]("duqitan_serve_page", null, [], [], {async: true});' +
      '    else' +
      '      webInput.wake();' +
      '  });' +
      '};',
  $webStore__deps: ['$webInput', 'malloc', 'free'],

  // Whether the page may store, once the copies are read (suspends the game until then).
  duqitan_store_ready__deps: ['$webStore'],
  duqitan_store_ready: function() {
    if (webStore.ready) return webStore.usable ? 1 : 0;
    return Asyncify.handleSleep(function(wakeUp) {
      webStore.loaded.then(function(usable) { wakeUp(usable ? 1 : 0); });
    });
  },

  // The copy's length, -1 when there is none; its first `size` bytes go to `bytes`.
  duqitan_fetch_copy__deps: ['$webStore'],
  duqitan_fetch_copy: function(copy, bytes, size) {
    var there = webStore.copies[copy];
    if (there === null) return -1;
    HEAPU8.set(there.subarray(0, Math.min(size, there.length)), bytes);
    return there.length;
  },

  // The new save, and with `keepPrevious` the save it replaces as the backup,
  // in one commit (suspends the game until it is done): 0 when stored, 1 when
  // the browser keeps no storage for the page, 2 when it is full.
  duqitan_store_copy__deps: ['$webStore', '$webInput'],
  duqitan_store_copy: function(bytes, size, keepPrevious) {
    var save = HEAPU8.slice(bytes, bytes + size);
    var backup = keepPrevious ? webStore.copies[0] : null;
    if (webInput.ended && webStore.db) webStore.leaveBehind(save, backup);
    return Asyncify.handleSleep(function(wakeUp) { webStore.commit(save, backup).then(wakeUp); });
  },

  // What the page asked (0 nothing), and the size of the bytes it gave.
  duqitan_page_request__deps: ['$webStore'],
  // A request is taken once: one whose serving faults (the run then ends
  // as a crash ends it) is not served again.
  duqitan_page_request: function(size) {
    var request = webStore.serving = webStore.request;
    webStore.request = null;
    HEAPU32[size >> 2] = request ? request.bytes.length : 0;
    return request ? request.kind : 0;
  },
  duqitan_page_request_bytes__deps: ['$webStore'],
  duqitan_page_request_bytes: function(bytes) { HEAPU8.set(webStore.serving.bytes, bytes); },
  duqitan_page_answer__deps: ['$webStore'],
  duqitan_page_answer: function(done, message) {
    webStore.serving.answer([done !== 0, UTF8ToString(message).trim()]);
    webStore.serving = null;
  },

  // The browser's GBK decoder, asked once for every two-byte sequence: the
  // character each stands for, 0 for none. Each pair is followed by a line
  // break, so a pair that is no character cannot swallow the next one.
  duqitan_gbk_pairs: function(table) {
    var pairs = new Uint8Array(126 * 190 * 3);
    var n = 0;
    for (var lead = 0x81; lead <= 0xfe; lead++) {
      for (var trail = 0x40; trail <= 0xfe; trail++) {
        if (trail === 0x7f) continue;
        pairs[n++] = lead;
        pairs[n++] = trail;
        pairs[n++] = 0x0a;
      }
    }
    var decoded = new TextDecoder('gbk').decode(pairs.subarray(0, n)).split('\n');
    for (var i = 0; i < n / 3; i++) {
      var text = decoded[i];
      HEAPU16[(table >> 1) + i] = text.length === 1 ? text.charCodeAt(0) : 0;
    }
  },
});
