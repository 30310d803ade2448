// 下载录像: the session so far as an asciicast v2 recording, which any
// asciicast player replays. The game makes it as it makes one on the desktop
// (--record): a header with the window its screens need, then one "o" event
// for each write, with its time and its text, what was typed shown as
// asterisks in the columns it took.
'use strict';

duqitanPage.part(function() {
  var page = duqitanPage;
  document.getElementById('record').addEventListener('click', function() {
    var game = page.game;
    if (!game) return;
    var sizeAt = game._malloc(4);
    var at = game._duqitan_recording(sizeAt);
    var size = game.HEAPU32[sizeAt >> 2];
    game._free(sizeAt);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(
        new Blob([game.HEAPU8.slice(at, at + size)], {type: 'application/x-asciicast'}));
    link.download = 'duqitan.cast';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  });
});
