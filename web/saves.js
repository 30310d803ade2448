// The buttons that move the save between the browser's storage and the
// desktop game (a download of vey.dat, an import of one), and what keeps a
// save in a browser from being lost: the storage asked to persist at the
// first save, the previous save brought back by 恢复上一个存档, and after ten
// saves without a download a line that suggests one.
'use strict';

duqitanPage.saves = (function() {
  var page = duqitanPage;
  // Saves since the last download, kept across runs.
  var countKey = 'duqitan/saves-since-download';
  var reminderAfter = 10;
  // Set across the reload that follows a good import, so that the new page says so.
  var importedKey = 'duqitan/imported';

  function savesSinceDownload() {
    try {
      return Number(localStorage.getItem(countKey)) || 0;
    } catch (e) {
      return 0;
    }
  }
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
    showRestore();
  }

  // 恢复上一个存档 is there while the store holds a backup.
  function showRestore() {
    document.getElementById('restore').hidden = !page.game._duqitan_backup_kept();
  }

  // The run is over without the hero stored: a save the game could not
  // continue is said to be so, with the backup offered.
  function ended() {
    if (page.saved || !page.game.storeReady() || !page.game._duqitan_backup_offered()) return '';
    var restore = document.getElementById('restore');
    restore.hidden = false;
    restore.focus();
    return '当前存档无法继续：“恢复上一个存档”可换回上一次的存档。';
  }

  // What the store was asked (1 the backup restored, 2 `bytes` imported):
  // once done, the game starts again with the hero stored; otherwise the
  // player is told why not.
  function ask(kind, bytes, done) {
    page.game.askStore(kind, bytes).then(function(answer) {
      if (answer[0])
        restart(done);
      else
        refuse(answer[1]);
    });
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
    page.say(message);
    page.term.focus();
  }

  // The game's side says what the page may not do: another window holds the game.
  function heldElsewhere() {
    if (page.game && page.game.ownsSave) return false;
    page.say(page.game && page.game.told ? page.game.told : '');
    return true;
  }

  page.part(function() {
    // The hero being played where a game is running, as leaving the page
    // would store it; otherwise the stored save.
    document.getElementById('download').addEventListener('click', function() {
      var taken = page.game.takeBytes(page.game._duqitan_download);
      if (taken.bytes === null) {
        refuse('还没有存档。');
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([taken.bytes], {type: 'application/octet-stream'}));
      link.download = 'vey.dat';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
      page.say(taken.flag ? '已下载正在游戏中的英雄（vey.dat），与离开页面时存下的相同。' :
                            '已下载此浏览器存储中的存档（vey.dat）。');
      countSaves(0);
      page.term.focus();
    });

    document.getElementById('restore').addEventListener('click', function() {
      if (heldElsewhere()) return;
      ask(1, null, '上一个存档已恢复：选“2.再续前缘”继续。');
    });

    var importFile = document.getElementById('import-file');
    document.getElementById('import').addEventListener('click', function() {
      if (heldElsewhere()) return;
      importFile.click();
    });
    importFile.addEventListener('change', function() {
      var file = importFile.files[0];
      importFile.value = '';
      if (!file) return;
      // A file larger than any save is not read at all.
      var tooLarge = page.game._duqitan_import_refusal(file.size);
      if (tooLarge) {
        refuse(page.game.UTF8ToString(tooLarge).trim());
        return;
      }
      file.arrayBuffer().then(function(buffer) {
        ask(2, new Uint8Array(buffer), '存档已导入：选“2.再续前缘”继续。');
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
    showRestore();
    if (savesSinceDownload() >= reminderAfter) countSaves(savesSinceDownload());
  }

  return {saved: saved, ended: ended, afterTitle: afterTitle};
})();
