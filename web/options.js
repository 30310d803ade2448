// The page's switches, each remembered in the browser's storage: the fight
// log under the terminal, high contrast, a cursor that does not blink, and a
// text size of the player's own (A−, A+) in place of the fitted one.
'use strict';

duqitanPage.options = (function() {
  var key = 'duqitan/options';
  var options = {log: false, contrast: false, stillCursor: false, fontSize: 0};
  try {
    var stored = JSON.parse(localStorage.getItem(key) || '{}');
    Object.keys(options).forEach(function(name) {
      if (typeof stored[name] === typeof options[name]) options[name] = stored[name];
    });
  } catch (e) {
    // No storage, or what it holds is not ours: the page as it comes.
  }

  function remember() {
    try {
      localStorage.setItem(key, JSON.stringify(options));
    } catch (e) {
    }
  }

  var reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  // Colours of at least 4.5:1 against the black, every one the game draws in
  // (the default white, red, green, yellow, blue, magenta, cyan, and the bright
  // yellow and green of bold text).
  var highContrast = {
    background: '#000000',
    foreground: '#e6e6e6',
    cursor: '#ffffff',
    black: '#000000',
    red: '#ff6e6e',
    green: '#5fe05f',
    yellow: '#f0d050',
    blue: '#80a8ff',
    magenta: '#f08cf0',
    cyan: '#50e0e0',
    white: '#e6e6e6',
    brightBlack: '#a0a0a0',
    brightRed: '#ff9090',
    brightGreen: '#90ff90',
    brightYellow: '#ffff70',
    brightBlue: '#a8c4ff',
    brightMagenta: '#ffb0ff',
    brightCyan: '#90ffff',
    brightWhite: '#ffffff',
  };
  var usual = {background: '#000000', foreground: '#c0c0c0'};

  // What the terminal is made with and changed to as a switch goes.
  function terminalOptions() {
    return {
      theme: options.contrast ? highContrast : usual,
      minimumContrastRatio: options.contrast ? 4.5 : 1,
      cursorBlink: !(options.stillCursor || reducedMotion.matches),
    };
  }

  // What the terminal was last given: changing its colours redraws it all,
  // so only a change of them is handed on.
  var given = JSON.stringify(terminalOptions());

  function apply() {
    var term = duqitanPage.term;
    var wanted = terminalOptions();
    if (JSON.stringify(wanted) !== given) {
      given = JSON.stringify(wanted);
      Object.keys(wanted).forEach(function(name) { term.options[name] = wanted[name]; });
    }
    document.body.classList.toggle('contrast', options.contrast);
    [['show-log', 'log'], ['contrast', 'contrast'], ['still-cursor', 'stillCursor']].forEach(
        function(pair) {
          document.getElementById(pair[0]).setAttribute('aria-pressed', String(options[pair[1]]));
        });
    document.getElementById('log').classList.toggle('unseen', !options.log);
    document.getElementById('fit').hidden = !options.fontSize;
    duqitanPage.fitting.refit();
  }

  // The text size steps a point at a time from what is shown, within reason.
  function resize(step) {
    var now = options.fontSize || duqitanPage.term.options.fontSize;
    options.fontSize = Math.min(40, Math.max(8, Math.round(now) + step));
    duqitanPage.term.options.fontSize = options.fontSize;
  }

  duqitanPage.part(function() {
    [['show-log', 'log'], ['contrast', 'contrast'], ['still-cursor', 'stillCursor']].forEach(
        function(pair) {
          document.getElementById(pair[0]).addEventListener('click', function() {
            options[pair[1]] = !options[pair[1]];
            remember();
            apply();
          });
        });
    document.getElementById('smaller').addEventListener('click', function() {
      resize(-1);
      remember();
      apply();
    });
    document.getElementById('larger').addEventListener('click', function() {
      resize(1);
      remember();
      apply();
    });
    document.getElementById('fit').addEventListener('click', function() {
      options.fontSize = 0;
      remember();
      apply();
      duqitanPage.term.focus();
    });
    reducedMotion.addEventListener('change', apply);
  });

  return {
    terminalOptions: terminalOptions,
    apply: apply,  // once the terminal is there
    fontSize: function() { return options.fontSize; },
  };
})();
