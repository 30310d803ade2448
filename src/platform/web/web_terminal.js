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

  duqitan_ended: function() {
    Module['ended'] = true;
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

  duqitan_wait_input__deps: ['$webInput', '$webOutput'],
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

  // The save: the file's exact bytes, one byte a character, under one key,
  // written in one call so that it is either the new save or the old one.
  // With `keepPrevious` (the game found the save it replaces sound), that one
  // then becomes the backup under a second key, the one 恢复上一个存档 brings
  // back; a save the same as the one before leaves the backup as it was. The
  // save comes first: when the storage has no room for it beside the backup,
  // the backup goes, never the save; a backup the storage has no room for
  // is left as it was.
  duqitan_store_save: function(bytes, size, keepPrevious) {
    var text = '';
    for (var i = 0; i < size; i += 8192) {
      text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192)));
    }
    var saveKey = 'duqitan/vey.dat';
    var backupKey = 'duqitan/vey.dat.bak';
    try {
      var previous = keepPrevious ? localStorage.getItem(saveKey) : null;
      try {
        localStorage.setItem(saveKey, text);
      } catch (e) {
        if (!(e && e.name === 'QuotaExceededError') || localStorage.getItem(backupKey) === null) throw e;
        localStorage.removeItem(backupKey);
        localStorage.setItem(saveKey, text);
      }
      if (previous !== null && previous !== text) {
        try {
          localStorage.setItem(backupKey, previous);
        } catch (e) {
        }
      }
      return 0;
    } catch (e) {
      return e && e.name === 'QuotaExceededError' ? 2 : 1;
    }
  },

  // The stored save's length, -1 when there is none (or no storage); its
  // bytes go to `bytes` when they fit in `size`.
  duqitan_load_save: function(bytes, size) {
    var text = null;
    try {
      text = localStorage.getItem('duqitan/vey.dat');
    } catch (e) {
    }
    if (text === null) return -1;
    if (text.length <= size) {
      for (var i = 0; i < text.length; i++) HEAPU8[bytes + i] = text.charCodeAt(i) & 0xff;
    }
    return text.length;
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
