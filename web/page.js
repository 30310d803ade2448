// The page around the game: the terminal it draws in, sized to the window,
// the row of keys for touch screens, and the buttons that move the save
// between the browser and the desktop game.
'use strict';

(function() {
var saveKey = 'duqitan/vey.dat';
// Set across the reload that follows a good import, so that the new page says so.
var importedKey = 'duqitan/imported';
var notice = document.getElementById('notice');
var game = null;    // the running game, once it has started
var typed = [];     // what was typed before it started
var ended = false;  // the run is over: the next key starts a new one
var saved = false;  // the hero in play has been stored
var keepOnLeave = true;
var term = null;       // xterm.js, once the page is parsed
var shown = [];        // what the game drew before that, with what to call once drawn
var size = [119, 24];  // the game's columns and rows, as it says at its start

// One message at a time, until play goes on.
function say(text) { notice.textContent = text; }

// The game starts at once, so that it loads while the page's terminal
// does; what it draws before the terminal is there waits for it.
createDuqitan({
  onOpen: function(columns, rows) {
    size = [columns, rows];
    if (term) term.resize(columns, rows);
  },
  onShow: function(bytes, drawn) {
    if (term)
      term.write(bytes, drawn);
    else
      shown.push([bytes, drawn]);
  },
  onTyping: function(typing) {
    if (typing && term) term.focus();
  },
  onSaved: function() { saved = true; },
  onEnded: function() {
    ended = true;
    say((saved ? '英雄已存档在此浏览器的存储中，“下载存档”可取一份副本。' : '') +
        '游戏已结束。按任意键重新开始。');
  },
  preRun: [function(module) {
    game = module;
    typed.forEach(function(bytes) { module.typeBytes(bytes); });
    typed = [];
  }],
});

document.addEventListener('DOMContentLoaded', setUp);

// Box drawing from a Latin monospace font, one column wide; Chinese from a CJK one.
var fontFamily = '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", ' +
    '"WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC", monospace';
var lineHeight = 1.1;
// Below this a Chinese character can no longer be read: a window too narrow
// for the whole screen at this size (a phone held upright) keeps it and
// scrolls the screen sideways.
var smallestReadableFont = 10;

// The height the note, the messages, the keys and the buttons under the terminal take.
function heightBelow() {
  var below = document.getElementById('controls').offsetHeight;
  ['turn', 'notice'].forEach(function(id) {
    var element = document.getElementById(id);
    var style = getComputedStyle(element);
    below += element.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  });
  return below;
}

// The font size for a screen that at `font` is `width` by `height` pixels:
// the whole screen in the window's width and the height left under it, or,
// where that is too small to read, the readable size in the height alone.
function fittingFont(font, width, height) {
  var byWidth = font * document.documentElement.clientWidth / width;
  var byHeight = font * (window.innerHeight - heightBelow()) / height;
  var scrolls = byWidth < smallestReadableFont;
  // Turning the phone is what makes the screen whole again.
  document.getElementById('turn').hidden = !(scrolls && window.innerHeight > window.innerWidth);
  var wanted = Math.min(0.98 * byHeight, scrolls ? smallestReadableFont : 0.98 * byWidth);
  return Math.max(6, Math.floor(wanted * 4) / 4);
}

// A first guess from the font's own width, so that the terminal is seldom
// drawn twice before it is seen.
function firstFontSize() {
  var context = document.createElement('canvas').getContext('2d');
  context.font = '100px ' + fontFamily;
  var column = context.measureText('W').width;
  return fittingFont(100, size[0] * column, size[1] * 100 * lineHeight * 1.2);
}

function setUp() {
  term = new Terminal({
    cols: size[0],
    rows: size[1],
    scrollback: 0,
    lineHeight: lineHeight,
    // A line break goes back to the first column, as a terminal's output processing does.
    convertEol: true,
    cursorBlink: true,
    screenReaderMode: true,
    fontFamily: fontFamily,
    fontSize: firstFontSize(),
    theme: {background: '#000000', foreground: '#c0c0c0'},
  });
  term.open(document.getElementById('terminal'));
  // For the page's tests, which read the screen as the terminal holds it.
  window.duqitan = {terminal: term, game: function() { return game; }};
  // What the game drew so far, before the rest of the page is wired up.
  shown.forEach(function(shows) { term.write(shows[0], shows[1]); });
  shown = [];

  // The font is scaled until the screen fits (see fittingFont). Rows and
  // columns grow by whole pixels, so it is measured again once drawn.
  function fit() {
    var screen = term.element.querySelector('.xterm-screen');
    if (!screen.offsetWidth || !screen.offsetHeight) return;
    var turn = document.getElementById('turn').hidden;
    var fontSize = fittingFont(term.options.fontSize, screen.offsetWidth, screen.offsetHeight);
    if (Math.abs(fontSize - term.options.fontSize) >= 0.25) {
      term.options.fontSize = fontSize;
    } else if (turn === document.getElementById('turn').hidden) {
      return;
    }
    requestAnimationFrame(fit);
  }
  // xterm.js keeps the touches on its screen for itself, so a swipe across
  // a screen wider than the window is turned into its sideways scroll here.
  var box = document.getElementById('terminal');
  var swipe = null;
  box.addEventListener('touchstart', function(e) {
    swipe = e.touches.length === 1 ? {x: e.touches[0].clientX, left: box.scrollLeft} : null;
  }, {passive: true});
  box.addEventListener('touchmove', function(e) {
    if (swipe) box.scrollLeft = swipe.left + swipe.x - e.touches[0].clientX;
  }, {passive: true});
  var fitting = null;
  window.addEventListener('resize', function() {
    cancelAnimationFrame(fitting);
    fitting = requestAnimationFrame(fit);
  });

  var encoder = new TextEncoder();
  function send(text) {
    if (ended) {
      location.reload();
      return;
    }
    // Play goes on: what the page said has been read.
    say('');
    var bytes = encoder.encode(text);
    if (game)
      game.typeBytes(bytes);
    else
      typed.push(bytes);
  }
  term.onData(send);

  // The keys a game needs, for screens without a keyboard: the same bytes a
  // keyboard sends. Letters go in lower case, which every prompt takes (the
  // item question takes nothing else).
  var keys = [
    ['1'],
    ['2'],
    ['3'],
    ['4'],
    ['5'],
    ['6'],
    ['7'],
    ['8'],
    ['9'],
    ['A', 'a'],
    ['D', 'd'],
    ['W', 'w'],
    ['S', 's'],
    ['M', 'm'],
    ['P', 'p'],
    ['Y', 'y'],
    ['N', 'n'],
    ['空格', ' ', '空格'],
    ['回车', '\r', '回车'],
    ['退格', '\x7f', '退格'],
    ['0']
  ];
  var row = document.getElementById('touch-keys');
  keys.forEach(function(key) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = key[0];
    button.setAttribute('aria-label', key[2] || ('按键 ' + key[0]));
    // The terminal keeps the focus, so the device keyboard stays as it is.
    button.addEventListener('pointerdown', function(e) { e.preventDefault(); });
    button.addEventListener('click', function() { send(key[1] || key[0]); });
    row.appendChild(button);
  });

  function storedSave() {
    try {
      return localStorage.getItem(saveKey);
    } catch (e) {
      return null;
    }
  }

  document.getElementById('download').addEventListener('click', function() {
    var text = storedSave();
    if (text === null) {
      say('还没有存档。');
      return;
    }
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'vey.dat';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  });

  var importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', function() {
    if (!game || !game.ownsSave) {
      say('游戏已在另一个窗口中运行，请先退出该游戏');
      return;
    }
    importFile.click();
  });
  // The player goes on with the keys, on the terminal.
  function refuse(message) {
    say(game.UTF8ToString(message).trim());
    term.focus();
  }
  importFile.addEventListener('change', function() {
    var file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    // A file larger than any save is not read at all.
    var tooLarge = game._duqitan_import_refusal(file.size);
    if (tooLarge) {
      refuse(tooLarge);
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var at = game._malloc(Math.max(1, bytes.length));
      game.HEAPU8.set(bytes, at);
      var refused = game._duqitan_import_save(at, bytes.length);
      game._free(at);
      if (refused) {
        refuse(refused);
        return;
      }
      // The imported hero is the one to continue: the game starts again
      // without keeping the one in play over it.
      keepOnLeave = false;
      try {
        sessionStorage.setItem(importedKey, '1');
      } catch (e) {
      }
      location.reload();
    }, function() {
      say('无法读取所选的文件，存档未导入。');
      term.focus();
    });
  });

  // Leaving the page keeps the hero as '0' would: the input ends, and the
  // game saves on its way out before this handler returns.
  window.addEventListener('pagehide', function() {
    if (game && keepOnLeave) game.endInput();
  });
  // A page brought back from the browser's cache has ended its run.
  window.addEventListener('pageshow', function(e) {
    if (e.persisted) location.reload();
  });

  try {
    if (sessionStorage.getItem(importedKey)) {
      sessionStorage.removeItem(importedKey);
      say('存档已导入：选“2.再续前缘”继续。');
    }
  } catch (e) {
  }

  // Once the title is up: the first touch of the storage waits for the browser.
  setTimeout(function() {
    try {
      localStorage.setItem('duqitan/probe', '1');
      localStorage.removeItem('duqitan/probe');
    } catch (e) {
      say('此浏览器不允许本站存储数据：可以玩，但无法存档。');
    }
  }, 200);

  requestAnimationFrame(fit);
  term.focus();
}
})();
