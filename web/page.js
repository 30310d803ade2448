// The page around the game: the terminal it draws in, sized to the window,
// the row of keys for touch screens, and the buttons that move the save
// between the browser and the desktop game.
'use strict';

(function() {
var saveKey = 'duqitan/vey.dat';
var notice = document.getElementById('notice');
var game = null;    // the running game, once it has started
var typed = [];     // what was typed before it started
var ended = false;  // the run is over: the next key starts a new one
var keepOnLeave = true;
var term = null;       // xterm.js, once the page is parsed
var shown = [];        // what the game drew before that
var size = [119, 24];  // the game's columns and rows, as it says at its start

function say(text) { notice.textContent = text; }

// The game starts at once, so that it loads while the page's terminal
// does; what it draws before the terminal is there waits for it.
createDuqitan({
  onOpen: function(columns, rows) {
    size = [columns, rows];
    if (term) term.resize(columns, rows);
  },
  onShow: function(bytes) {
    if (term)
      term.write(bytes);
    else
      shown.push(bytes);
  },
  onTyping: function(typing) {
    if (typing && term) term.focus();
  },
  onEnded: function() {
    ended = true;
    say('游戏已结束。按任意键重新开始。');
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

// The height the buttons and keys under the terminal take.
function heightBelow() {
  var below = 0;
  ['touch-keys', 'save-buttons', 'notice'].forEach(function(id) {
    var element = document.getElementById(id);
    var style = getComputedStyle(element);
    below += element.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  });
  return below;
}

// A first guess at the font that fills the window, from the font's own
// width, so that the terminal is seldom drawn twice before it is seen.
function firstFontSize() {
  var context = document.createElement('canvas').getContext('2d');
  context.font = '100px ' + fontFamily;
  var column = context.measureText('W').width / 100;
  var row = 1.1 * 1.2;
  var fits = Math.min(
      window.innerWidth / (size[0] * column),
      (window.innerHeight - heightBelow()) / (size[1] * row));
  return Math.max(6, Math.floor(fits * 0.98 * 4) / 4);
}

function setUp() {
  term = new Terminal({
    cols: size[0],
    rows: size[1],
    scrollback: 0,
    lineHeight: 1.1,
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
  shown.forEach(function(bytes) { term.write(bytes); });
  shown = [];

  // The whole screen in view: the font is scaled until the game's columns
  // and rows fill the window's width or the height the buttons leave.
  function fit() {
    var screen = term.element.querySelector('.xterm-screen');
    var below = heightBelow();
    var width = screen.offsetWidth;
    var height = screen.offsetHeight;
    if (!width || !height) return;
    var scale = Math.min(window.innerWidth / width, (window.innerHeight - below) / height);
    var fontSize = Math.max(6, Math.floor(term.options.fontSize * scale * 0.98 * 4) / 4);
    if (Math.abs(fontSize - term.options.fontSize) < 0.25) return;
    term.options.fontSize = fontSize;
    // Rows and columns grow by whole pixels: measured again once drawn.
    requestAnimationFrame(fit);
  }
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
    var bytes = encoder.encode(text);
    if (game)
      game.typeBytes(bytes);
    else
      typed.push(bytes);
  }
  term.onData(send);

  // The keys a game needs, for screens without a keyboard: the same bytes a
  // keyboard sends.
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
    ['A'],
    ['D'],
    ['W'],
    ['S'],
    ['M'],
    ['P'],
    ['Y'],
    ['N'],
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
  importFile.addEventListener('change', function() {
    var file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var at = game._malloc(Math.max(1, bytes.length));
      game.HEAPU8.set(bytes, at);
      var refused = game._duqitan_import_save(at, bytes.length);
      game._free(at);
      if (refused) {
        say(game.UTF8ToString(refused).trim());
        return;
      }
      // The imported hero is the one to continue: the game starts again
      // without keeping the one in play over it.
      keepOnLeave = false;
      say('存档已导入。');
      location.reload();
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
