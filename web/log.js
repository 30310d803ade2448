// The fight log's region: each event of the game, the moment it happens, as a
// line of its own, where a screen reader announces it. Out of sight until
// the 战斗记录 switch shows it under the terminal (options.js); the newest
// line stays in view.
'use strict';

duqitanPage.log = (function() {
  var kept = 200;  // as many as the game's own log keeps
  var region = null;
  var waiting = [];  // events before the page was parsed

  function add(line) {
    if (!region) {
      waiting.push(line);
      return;
    }
    var entry = document.createElement('p');
    entry.textContent = line;
    region.appendChild(entry);
    while (region.childElementCount > kept) region.firstElementChild.remove();
    region.scrollTop = region.scrollHeight;
  }

  duqitanPage.part(function() {
    region = document.getElementById('log');
    waiting.forEach(add);
    waiting = [];
  });

  return {add: add};
})();
