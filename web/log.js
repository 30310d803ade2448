// The fight log's region: each event of the game, the moment it happens, as a
// line of its own, where a screen reader announces it, as many as the game's
// own log keeps. Out of sight until the 战斗记录 switch shows it under the
// terminal (options.js); the newest line stays in view. It loads after the
// title, and takes first the lines the game made before.
'use strict';

duqitanPage.log = (function() {
  var kept = 200;
  var region = document.getElementById('log');

  function add(line) {
    var entry = document.createElement('p');
    entry.textContent = line;
    region.appendChild(entry);
    while (region.childElementCount > kept) region.firstElementChild.remove();
    region.scrollTop = region.scrollHeight;
  }

  duqitanPage.events.forEach(add);
  duqitanPage.events = [];
  return {add: add};
})();
