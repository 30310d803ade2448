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
    var link = document.createElement('a');
    link.href = URL.createObjectURL(
        new Blob([game.takeBytes(game._duqitan_recording).bytes], {type: 'application/x-asciicast'}));
    link.download = 'duqitan.cast';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  });
});
