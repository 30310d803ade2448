// The page around the game, in parts: this file starts the game and follows
// its life (a run that ends, a page that goes away); terminal.js is the
// screen it draws on, fitting.js sizes that screen to the window,
// touch_keys.js is the row of keys for touch screens and saves.js the
// buttons that move the save between the browser and the desktop game. The
// parts share `duqitanPage`, and each sets itself up once the page is parsed.
'use strict';

var duqitanPage = (function() {
  var notice = document.getElementById('notice');
  var encoder = new TextEncoder();
  var typed = [];  // what was typed before the game started
  var page = {
    game: null,         // the running game, once it has started
    term: null,         // xterm.js, once the page is parsed
    size: [119, 24],    // the game's columns and rows, as it says at its start
    ended: false,       // the run is over: the next key starts a new one
    saved: false,       // the hero in play has been stored
    keepOnLeave: true,  // leaving the page keeps the hero in play
    parts: [],          // each part's set-up, in the order the page's files come

    // One message at a time, until play goes on.
    say: function(text) { notice.textContent = text; },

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
  var shown = [];
  createDuqitan({
    onOpen: function(columns, rows) {
      page.size = [columns, rows];
      if (page.term) page.term.resize(columns, rows);
    },
    onShow: function(bytes, drawn) {
      if (page.term)
        page.term.write(bytes, drawn);
      else
        shown.push([bytes, drawn]);
    },
    onTyping: function(typing) {
      if (typing && page.term) page.term.focus();
    },
    onSaved: function() { page.saved = true; },
    onEnded: function() {
      page.ended = true;
      page.say((page.saved ? '英雄已存档在此浏览器的存储中，“下载存档”可取一份副本。' : '') +
               '游戏已结束。按任意键重新开始。');
    },
    preRun: [function(module) {
      page.game = module;
      typed.forEach(function(bytes) { module.typeBytes(bytes); });
      typed = [];
    }],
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
    page.parts.forEach(function(setUp) { setUp(); });
    // What the game drew so far, now that the terminal is there.
    shown.forEach(function(shows) { page.term.write(shows[0], shows[1]); });
    shown = [];
    // Once the title is up: the first touch of the storage waits for the browser.
    setTimeout(function() {
      try {
        localStorage.setItem('duqitan/probe', '1');
        localStorage.removeItem('duqitan/probe');
      } catch (e) {
        page.say('此浏览器不允许本站存储数据：可以玩，但无法存档。');
      }
    }, 200);
    page.term.focus();
  });
  return page;
})();
