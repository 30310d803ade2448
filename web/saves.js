// The buttons that move the save between the browser's storage and the
// desktop game (a download of vey.dat, an import of one), and what keeps a
// save in a browser from being lost: the storage asked to persist at the
// first save, the previous save brought back by 恢复上一个存档, and after ten
// saves without a download a line that suggests one.
'use strict';

duqitanPage.saves = (function() {
  var page = duqitanPage;
  var saveKey = 'duqitan/vey.dat';
  var backupKey = 'duqitan/vey.dat.bak';
  // Saves since the last download, kept across runs.
  var countKey = 'duqitan/saves-since-download';
  var reminderAfter = 10;
  // Set across the reload that follows a good import, so that the new page says so.
  var importedKey = 'duqitan/imported';

  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function storedSave() { return stored(saveKey); }

  function savesSinceDownload() { return Number(stored(countKey)) || 0; }
  function countSaves(count) {
    try {
      localStorage.setItem(countKey, String(count));
    } catch (e) {
    }
    var reminder = document.getElementById('reminder');
    reminder.hidden = count < reminderAfter;
    reminder.textContent = reminder.hidden ? '' :
        '已存档' + count + '次而没有下载副本：浏览器在清除网站数据、长期未访问或空间不足时' +
        '可能删除存档，“下载存档”可保存一份在自己的电脑上。';
    page.fitting.refit();
  }

  // The game has stored the hero.
  function saved() {
    // Where the browser can, what the site stores stays through storage pressure.
    if (!page.saved && navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() {});
    }
    page.saved = true;
    countSaves(savesSinceDownload() + 1);
    document.getElementById('restore').hidden = stored(backupKey) === null;
  }

  // The run is over without the hero stored: a save the game could not
  // continue is said to be so, with the backup offered.
  function ended() {
    var current = storedSave();
    if (page.saved || current === null || stored(backupKey) === null) return '';
    var at = page.game._malloc(Math.max(1, current.length));
    if (!at) return '';  // no room left to look at it, and none to write it over the game's memory at 0
    for (var i = 0; i < current.length; i++) page.game.HEAPU8[at + i] = current.charCodeAt(i);
    var sound = page.game._duqitan_sound_save(at, current.length);
    page.game._free(at);
    if (sound) return '';
    document.getElementById('restore').focus();
    return '当前存档无法继续：“恢复上一个存档”可换回上一次的存档。';
  }

  // A save's bytes handed to the game, which stores them only when they are
  // a sound save: null when stored, otherwise why not.
  function handOver(bytes) {
    var game = page.game;
    var at = game._malloc(Math.max(1, bytes.length));
    // No room: the bytes would go over the game's own memory at 0.
    if (!at) throw new WebAssembly.RuntimeError('内存不足');
    game.HEAPU8.set(bytes, at);
    var refused = game._duqitan_import_save(at, bytes.length);
    game._free(at);
    return refused;
  }

  // The stored hero is the one to continue: the game starts again without
  // keeping the one in play over it, and the new page says `message`.
  function restart(message) {
    page.keepOnLeave = false;
    try {
      sessionStorage.setItem(importedKey, message);
    } catch (e) {
    }
    location.reload();
  }

  // The player goes on with the keys, on the terminal.
  function refuse(message) {
    page.say(page.game.UTF8ToString(message).trim());
    page.term.focus();
  }

  page.part(function() {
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
      countSaves(0);
    });

    document.getElementById('restore').addEventListener('click', function() {
      var text = stored(backupKey);
      if (text === null) {
        page.say('没有上一个存档。');
        return;
      }
      if (!page.game || !page.game.ownsSave) {
        // The game has said why (another window holds it), on the terminal.
        page.say(page.game && page.game.told ? page.game.told : '');
        return;
      }
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      var refused = handOver(bytes);
      if (refused) {
        refuse(refused);
        return;
      }
      restart('上一个存档已恢复：选“2.再续前缘”继续。');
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
        var refused = handOver(new Uint8Array(buffer));
        if (refused) {
          refuse(refused);
          return;
        }
        restart('存档已导入：选“2.再续前缘”继续。');
      }, function() {
        page.say('无法读取所选的文件，存档未导入。');
        page.term.focus();
      });
    });

    try {
      var message = sessionStorage.getItem(importedKey);
      if (message) {
        sessionStorage.removeItem(importedKey);
        page.say(message);
      }
    } catch (e) {
    }
  });

  // What storage the rest of the page needs waits until the title is up.
  function afterTitle() {
    document.getElementById('restore').hidden = stored(backupKey) === null;
    if (savesSinceDownload() >= reminderAfter) countSaves(savesSinceDownload());
  }

  return {saved: saved, ended: ended, afterTitle: afterTitle};
})();
