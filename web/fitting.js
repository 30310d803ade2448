// The screen sized to the window: the font scaled until the whole screen
// fits the width and the height the controls leave, or, where that is too
// small to read (a phone held upright), kept readable and scrolled sideways.
'use strict';

duqitanPage.fitting = (function() {
  // Box drawing from a Latin monospace font, one column wide; Chinese from a CJK one.
  var fontFamily = '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", ' +
      '"WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC", monospace';
  var lineHeight = 1.1;
  // Below this a Chinese character can no longer be read.
  var smallestReadableFont = 10;

  // The height the note, the messages, the log, the keys and the buttons
  // under the terminal take, and the room above it for its focus ring.
  function heightBelow() {
    var below = document.getElementById('controls').offsetHeight +
        parseFloat(getComputedStyle(document.querySelector('main')).paddingTop);
    ['turn', 'notice', 'reminder', 'log'].forEach(function(id) {
      var element = document.getElementById(id);
      var style = getComputedStyle(element);
      if (element.hidden || style.position === 'absolute') return;
      below += element.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    });
    return below;
  }

  // The font size for a screen that at `font` is `width` by `height` pixels,
  // and whether it fits at `font`.
  function fittingFont(font, width, height) {
    var byWidth = font * document.documentElement.clientWidth / width;
    var byHeight = font * (window.innerHeight - heightBelow()) / height;
    var scrolls = byWidth < smallestReadableFont;
    // Turning the phone is what makes the screen whole again.
    document.getElementById('turn').hidden = !(scrolls && window.innerHeight > window.innerWidth);
    var wanted = Math.min(0.98 * byHeight, scrolls ? smallestReadableFont : 0.98 * byWidth);
    return {
      size: Math.max(6, Math.floor(wanted * 4) / 4),
      fits: byHeight >= font && (scrolls || byWidth >= font),
    };
  }

  // A first guess, so that the terminal is seldom drawn twice before it is
  // seen: a monospace font's column is about 0.6 of its size (measuring it
  // would cost the page's start a canvas).
  function firstFontSize() {
    if (duqitanPage.options.fontSize()) return duqitanPage.options.fontSize();
    var size = duqitanPage.size;
    return fittingFont(100, size[0] * 60, size[1] * 100 * lineHeight * 1.2).size;
  }

  // Rows and columns grow by whole pixels, so the screen is measured again
  // once drawn, until it fits: a size that fits only grows, one that does not
  // only shrinks, and never again to a size seen not to fit since the last
  // change of the window, so that the fit comes to rest.
  var tooLarge = Infinity;
  function fit() {
    var term = duqitanPage.term;
    if (!term) return;  // fitted once it is made
    // A size of the player's own stays, whatever the window (and the
    // browser's zoom) does: the page scrolls instead.
    if (duqitanPage.options.fontSize()) {
      document.getElementById('turn').hidden = true;
      return;
    }
    var screen = term.element.querySelector('.xterm-screen');
    if (!screen.offsetWidth || !screen.offsetHeight) return;
    var turn = document.getElementById('turn').hidden;
    var now = term.options.fontSize;
    var measured = fittingFont(now, screen.offsetWidth, screen.offsetHeight);
    if (!measured.fits) tooLarge = Math.min(tooLarge, now);
    var fontSize = measured.fits ? Math.max(measured.size, now) : Math.min(measured.size, now - 0.25);
    fontSize = Math.max(6, Math.min(fontSize, tooLarge - 0.25));
    if (Math.abs(fontSize - now) >= 0.25) {
      term.options.fontSize = fontSize;
    } else if (turn === document.getElementById('turn').hidden) {
      return;
    }
    requestAnimationFrame(fit);
  }

  duqitanPage.part(function() {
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
    window.addEventListener('resize', refit);
  });

  // Fitted again once the window, or what is under the terminal, has changed.
  var fitting = null;
  function refit() {
    tooLarge = Infinity;
    cancelAnimationFrame(fitting);
    fitting = requestAnimationFrame(fit);
  }

  return {
    fontFamily: fontFamily,
    lineHeight: lineHeight,
    firstFontSize: firstFontSize,
    refit: refit,
  };
})();
