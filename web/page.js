// The page around the game, in parts: this file starts the game and follows
// its life (a run that ends, a page that goes away, the site kept offline);
// terminal.js is the screen it draws on, fitting.js sizes that screen to the
// window, options.js holds the page's remembered switches, touch_keys.js is
// the row of keys for touch screens, saves.js the buttons that move the save
// between the browser and the desktop game and keep it safe, log.js the
// fight log's region, help.js the 说明 dialog, record.js the button that
// downloads the game's recording and script.js the 简/繁 switch.
// The parts share `duqitanPage`. The terminal is made as soon as xterm.js is
// there; every other part sets itself up once the title is on the screen,
// so that nothing the title does not need comes before it.
'use strict';

// It runs from the page's head, before the body is there.
var duqitanPage = (function() {
  var encoder = new TextEncoder();
  var typed = [];  // what was typed before the game started
  var shown = [];  // what the game drew before the terminal was there
  var settingUp = [];  // the parts' set-ups, until the title is up
  var up = false;
  var page = {
    game: null,         // the running game, once it has started
    term: null,         // xterm.js, once the page is parsed
    size: [119, 24],    // the game's columns and rows, as it says at its start
    ended: false,       // the run is over: the next key starts a new one
    saved: false,       // the hero in play has been stored
    keepOnLeave: true,  // leaving the page keeps the hero in play
    events: [],         // the fight log's lines before log.js was there, for it to take

    // One message at a time, until play goes on (shown once the body is there).
    said: '',
    say: function(text) {
      page.said = text;
      var notice = document.getElementById('notice');
      if (notice) notice.textContent = text;
    },

    // A part's set-up, once the title is on the screen (at once after that).
    part: function(setUp) {
      if (up)
        setUp();
      else
        settingUp.push(setUp);
    },

    // What the game drew before the terminal was there, now that it is.
    drawWaiting: function() {
      shown.forEach(function(shows) { page.term.write(shows[0], shows[1]); });
      shown = [];
    },

    // What the player typed or tapped, as a terminal sends it.
    send: function(text) {
      if (page.ended) {
        location.reload();
        return;
      }
      // Play goes on: what the page said has been read.
      page.say('');
      var bytes = encoder.encode(text);
      if (page.game)
        page.game.typeBytes(bytes);
      else
        typed.push(bytes);
    },
  };

  // The game starts at once, so that it loads while the page's terminal
  // does; what it draws before the terminal is there waits for it.
  // The script the player chose with 简/繁 last, if any: the game starts in
  // it, or else in the one the browser's languages ask for (script.js).
  var script;
  try {
    var stored = localStorage.getItem('duqitan/script');
    if (stored !== null) script = Number(stored);
  } catch (e) {
  }
  createDuqitan({
    instanceLock: duqitanLock,  // asked for by the page's first line
    script: script,
    // Compiled since the page's first line, too.
    instantiateWasm: function(imports, done) {
      duqitanWasm.then(function(module) { return WebAssembly.instantiate(module, imports); })
          .then(done);
      return {};
    },
    onOpen: function(columns, rows) {
      page.size = [columns, rows];
      if (page.term) page.term.resize(columns, rows);
    },
    onShow: function(bytes, drawn) {
      var then = function() {
        drawn();
        // The game waits for a key with all it drew on the screen: the title,
        // most often, or why there is none.
        if (page.game && (page.game.waitsForInput() || page.game.ended)) titleDrawn();
      };
      if (page.term)
        page.term.write(bytes, then);
      else
        shown.push([bytes, then]);
    },
    onTyping: function(typing) {
      if (typing && page.term) page.term.focus();
    },
    onSaved: function() {
      if (page.saves)
        page.saves.saved();
      else
        page.saved = true;  // on leaving, before the page was all there
    },
    onEvent: function(line) {
      if (page.log)
        page.log.add(line);
      else
        page.events.push(line);
    },
    // A run the game's own fault ended says what went wrong first.
    onEnded: function() {
      page.ended = true;
      var crashed = page.game && page.game.crashed ? page.game.crashed + '。' : '';
      page.say(crashed + (page.saved ? '英雄已存档在此浏览器的存储中，“下载存档”可取一份副本。' : '') +
               (crashed ? '' : '游戏已结束。') + '按任意键重新开始。' +
               (page.saves ? page.saves.ended() : ''));
    },
    preRun: [function(module) {
      page.game = module;
      typed.forEach(function(bytes) { module.typeBytes(bytes); });
      typed = [];
    }],
  });

  // Once the title is on the screen (the game waits for its first key with
  // all it drew, and the body is parsed), one frame later, the rest of the
  // page: the parts' set-ups, the focus and the fit (both lay out the page
  // again; the terminal's first size is a guess that is seldom off), the
  // parts the title needs nothing of, then the storage's first touch (it
  // waits for the browser) and the site's worker. A game that never draws
  // leaves them a moment later.
  var titleUp = false;
  var parsed = false;
  function titleDrawn() {
    if (titleUp) return;
    titleUp = true;
    soonUp();
  }
  function soonUp() {
    if (titleUp && parsed) requestAnimationFrame(function() { setTimeout(pageUp); });
  }
  function pageUp() {
    if (up) return;
    up = true;
    settingUp.forEach(function(setUp) { setUp(); });
    settingUp = [];
    page.term.focus();
    page.fitting.refit();
    // Fetched together, run in this order, each setting itself up as it comes.
    var parts = ['saves.js', 'record.js', 'log.js', 'touch_keys.js', 'help.js', 'script.js'];
    parts.forEach(function(name, i) {
      var script = document.createElement('script');
      script.src = name;
      script.async = false;
      if (i === parts.length - 1) script.onload = script.onerror = partsLoaded;
      document.body.appendChild(script);
    });
  }
  function partsLoaded() {
    page.fitting.refit();
    page.game.storeLoaded.then(function(usable) {
      if (!usable)
        page.say('此浏览器不允许本站存储数据：可以玩，但无法存档。');
      else if (page.saves)
        page.saves.afterTitle();
      window.duqitan.storageChecked = true;
    });
    keepOffline();
  }

  // After one visit the site is kept by its build (sw.js), so that the game
  // starts and saves with no network; the worker is registered once the page
  // is up, so it never slows the start. A new build found meanwhile waits
  // until then too, and then takes over: this page has all its files, and
  // the next start is the new build.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    var takeOver = function(worker) {
      if (!worker) return;
      if (worker.state === 'installed') worker.postMessage('take over');
      worker.addEventListener('statechange', function() {
        if (worker.state === 'installed') worker.postMessage('take over');
      });
    };
    navigator.serviceWorker.register('sw.js').then(function(registration) {
      takeOver(registration.waiting);
      takeOver(registration.installing);
      registration.addEventListener('updatefound', function() { takeOver(registration.installing); });
    }).catch(function() {});
  }

  // A fault of the game outside its run, where its one catch cannot reach:
  // a call of the page's into it that throws a C++ exception (memory running
  // out in an import) or traps. The run ends as leaving the page ends it,
  // keeping the hero, and the page says so; the next key starts again.
  function gameFault(error) {
    var fromGame = typeof error === 'number' || error instanceof WebAssembly.RuntimeError;
    if (!page.game || page.ended || !fromGame) return false;
    page.game.crashed = '游戏出错，已中止' + (typeof error === 'number' ? '' : '：' + error.message);
    page.game.endInput();
    return true;
  }
  window.addEventListener('error', function(e) {
    if (gameFault(e.error)) e.preventDefault();
  });
  window.addEventListener('unhandledrejection', function(e) {
    if (gameFault(e.reason)) e.preventDefault();
  });

  // Leaving the page keeps the hero as '0' would: the input ends, and the
  // game saves on its way out before this handler returns.
  window.addEventListener('pagehide', function() {
    if (page.game && page.keepOnLeave) page.game.endInput();
  });
  // A page brought back from the browser's cache has ended its run.
  window.addEventListener('pageshow', function(e) {
    if (e.persisted) location.reload();
  });

  document.addEventListener('DOMContentLoaded', function() {
    if (page.said) page.say(page.said);
    parsed = true;
    soonUp();
    setTimeout(pageUp, 1500);
  });
  return page;
})();
