// 下载录像: the session so far as an asciicast v2 recording, which any
// asciicast player replays. A header with the game's window size, then one
// "o" event for each piece the game wrote, with its time and its text. The
// keys the player presses are no events of their own (a name is private):
// only what the game showed, a typed line's echo with it.
'use strict';

// Made before the game starts, so that its first write is in it.
var duqitanRecord = (function() {
  var start = null;  // the time of the first write, in milliseconds
  var started = 0;   // the same, as seconds since 1970 (the header's timestamp)
  var decoder = new TextDecoder('utf-8');
  var events = [];

  // What the game wrote; a character cut between two writes goes with the second.
  function add(bytes) {
    if (start === null) {
      start = performance.now();
      started = Math.floor(Date.now() / 1000);
    }
    var text = decoder.decode(bytes, {stream: true});
    if (text) events.push([(performance.now() - start) / 1000, text]);
  }

  function cast() {
    var size = duqitanPage.size;  // as the game said at its start
    var lines = [JSON.stringify({
      version: 2,
      width: size[0],
      height: size[1],
      timestamp: started,
      env: {TERM: 'xterm-256color'},
      title: '苍岚问渡奇谭',
    })];
    events.forEach(function(event) {
      lines.push(JSON.stringify([Number(event[0].toFixed(6)), 'o', event[1]]));
    });
    return lines.join('\n') + '\n';
  }

  document.addEventListener('DOMContentLoaded', function() {
    document.getElementById('record').addEventListener('click', function() {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([cast()], {type: 'application/x-asciicast'}));
      link.download = 'duqitan.cast';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
    });
  });

  return {add: add};
})();
