// The keys a game needs, for screens without a keyboard: the same bytes a
// keyboard sends. Letters go in lower case, which every prompt takes (the
// item question takes nothing else).
'use strict';

duqitanPage.part(function() {
  var keys = [
    ['1'], ['2'], ['3'], ['4'], ['5'], ['6'], ['7'], ['8'], ['9'],
    ['A', 'a'], ['D', 'd'], ['W', 'w'], ['S', 's'], ['M', 'm'], ['P', 'p'], ['Y', 'y'], ['N', 'n'],
    ['J', 'j'], ['L', 'l'], ['?'],
    ['空格', ' ', '空格'], ['回车', '\r', '回车'], ['退格', '\x7f', '退格'], ['0'],
  ];
  var row = document.getElementById('touch-keys');
  keys.forEach(function(key) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = key[0];
    button.setAttribute('aria-label', key[2] || ('按键 ' + key[0]));
    // The terminal keeps the focus, so the device keyboard stays as it is.
    button.addEventListener('pointerdown', function(e) { e.preventDefault(); });
    button.addEventListener('click', function() { duqitanPage.send(key[1] || key[0]); });
    row.appendChild(button);
  });
});
