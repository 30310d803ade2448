// The buttons that move the save between the browser's storage and the
// desktop game: a download of vey.dat, and an import of one.
'use strict';

duqitanPage.parts.push(function() {
  var page = duqitanPage;
  var saveKey = 'duqitan/vey.dat';
  // Set across the reload that follows a good import, so that the new page says so.
  var importedKey = 'duqitan/imported';

  function storedSave() {
    try {
      return localStorage.getItem(saveKey);
    } catch (e) {
      return null;
    }
  }

  document.getElementById('download').addEventListener('click', function() {
    var text = storedSave();
    if (text === null) {
      page.say('还没有存档。');
      return;
    }
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'vey.dat';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  });

  var importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', function() {
    if (!page.game || !page.game.ownsSave) {
      // The game has said why (another window holds it), on the terminal.
      page.say(page.game && page.game.told ? page.game.told : '');
      return;
    }
    importFile.click();
  });
  // The player goes on with the keys, on the terminal.
  function refuse(message) {
    page.say(page.game.UTF8ToString(message).trim());
    page.term.focus();
  }
  importFile.addEventListener('change', function() {
    var file = importFile.files[0];
    importFile.value = '';
    if (!file) return;
    var game = page.game;
    // A file larger than any save is not read at all.
    var tooLarge = game._duqitan_import_refusal(file.size);
    if (tooLarge) {
      refuse(tooLarge);
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var at = game._malloc(Math.max(1, bytes.length));
      game.HEAPU8.set(bytes, at);
      var refused = game._duqitan_import_save(at, bytes.length);
      game._free(at);
      if (refused) {
        refuse(refused);
        return;
      }
      // The imported hero is the one to continue: the game starts again
      // without keeping the one in play over it.
      page.keepOnLeave = false;
      try {
        sessionStorage.setItem(importedKey, '1');
      } catch (e) {
      }
      location.reload();
    }, function() {
      page.say('无法读取所选的文件，存档未导入。');
      page.term.focus();
    });
  });

  try {
    if (sessionStorage.getItem(importedKey)) {
      sessionStorage.removeItem(importedKey);
      page.say('存档已导入：选“2.再续前缘”继续。');
    }
  } catch (e) {
  }
});
