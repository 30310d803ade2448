// The screen the game draws on: xterm.js, as many columns and rows as the
// game asks for, and what is typed on it sent to the game. It is made at
// once, with what the game drew so far, before the rest of the page.
'use strict';

(function() {
  var page = duqitanPage;
  var options = {
    cols: page.size[0],
    rows: page.size[1],
    scrollback: 0,
    lineHeight: page.fitting.lineHeight,
    // A line break goes back to the first column, as a terminal's output processing does.
    convertEol: true,
    screenReaderMode: true,
    fontFamily: page.fitting.fontFamily,
    fontSize: page.fitting.firstFontSize(),
  };
  var chosen = page.options.terminalOptions();  // colours and the cursor
  Object.keys(chosen).forEach(function(name) { options[name] = chosen[name]; });
  var term = new Terminal(options);
  // The game never uses Tab: it moves the focus on to the page's controls
  // (and Shift-Tab back), as everywhere else on a page.
  term.attachCustomKeyEventHandler(function(e) { return e.key !== 'Tab'; });
  term.open(document.getElementById('terminal'));
  page.term = term;
  // For the page's tests, which read the screen as the terminal holds it.
  // storageChecked: what the page shows of the stored saves is up to date.
  window.duqitan = {terminal: term, game: function() { return page.game; }, storageChecked: false};
  term.onData(page.send);
  // Text an input puts straight into the terminal's text area, without a key
  // or a composition (some phone keyboards, voice input): xterm.js leaves it
  // alone while it serves a screen reader, so it is handed on here, unless a
  // key press already typed it (a keyboard's key comes as both) or xterm.js
  // takes it from the text area after a key the keyboard leaves unnamed (229).
  var pressed = false;
  term.textarea.addEventListener('keydown', function(e) { pressed = e.keyCode === 229; });
  term.textarea.addEventListener('keypress', function() { pressed = true; });
  term.textarea.addEventListener('input', function(e) {
    if (e.inputType === 'insertText' && e.data && !e.isComposing && !pressed) page.send(e.data);
    pressed = false;
  });
  // A dialog closed, by its button or by Escape, gives the keys back to the game.
  document.addEventListener('close', function(e) {
    if (e.target instanceof HTMLDialogElement) term.focus();
  }, true);
  page.options.apply();
  page.drawWaiting();
})();
