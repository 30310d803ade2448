// The screen the game draws on: xterm.js, as many columns and rows as the
// game asks for, and what is typed on it sent to the game.
'use strict';

duqitanPage.parts.push(function() {
  var page = duqitanPage;
  var term = new Terminal({
    cols: page.size[0],
    rows: page.size[1],
    scrollback: 0,
    lineHeight: page.fitting.lineHeight,
    // A line break goes back to the first column, as a terminal's output processing does.
    convertEol: true,
    cursorBlink: true,
    screenReaderMode: true,
    fontFamily: page.fitting.fontFamily,
    fontSize: page.fitting.firstFontSize(),
    theme: {background: '#000000', foreground: '#c0c0c0'},
  });
  term.open(document.getElementById('terminal'));
  page.term = term;
  // For the page's tests, which read the screen as the terminal holds it.
  window.duqitan = {terminal: term, game: function() { return page.game; }};
  term.onData(page.send);
});
