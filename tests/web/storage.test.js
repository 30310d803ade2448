// Where the page keeps the save: IndexedDB, each save one durable commit
// with its backup, so that a save the page said was stored is there after
// the browser is killed; a save from before, in localStorage, moved in once,
// and so is one left there by a page going away, whose commit the browser
// may drop; localStorage only where there is no IndexedDB. A save or an import the
// storage has no room for changes nothing stored and says how much it needs.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test, web, root, work, settled, press, pageScreen, untilScreen, storedSave, storedCopy, storeCopies,
       noticeOf, bytesOf, nativeOutput} = require('./helpers');

const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));

const saveName = 'duqitan/vey.dat';
const backupName = 'duqitan/vey.dat.bak';
const storedMessage = '英雄已存档在此浏览器的存储中';

// The first hero's save as the desktop writes it (one byte a character), and
// the same hero with one more visited place of `filler` letters: a save of
// the size a test needs.
function desktopSave(filler = 0) {
  const home = fs.mkdtempSync(path.join(work, 'store-'));
  nativeOutput(['1', 'x', ' ', '0'], home);
  const lines = fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1').split('\n');
  if (filler > 0) {
    lines[25] = String(Number(lines[25]) + 1);
    lines.splice(27, 0, 'a'.repeat(filler));
  }
  return lines.join('\n');
}

async function pageIn(context, watch = null) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 800});
  if (watch) await page.evaluateOnNewDocument(watch);
  await page.goto(web.origin + '/');
  await settled(page);
  await page.focus('.xterm-helper-textarea');
  return page;
}

// A browser of its own on `profile`, as a player's is.
function launch(profile) {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                           headless: true, args, userDataDir: profile});
}

test('A save the page said was stored is there after the browser is killed half a second later',
     async () => {
       const profile = fs.mkdtempSync(path.join(work, 'killed-'));
       const expected = desktopSave();
       let browser = await launch(profile);
       try {
         const page = await browser.newPage();
         await page.goto(web.origin + '/');
         await settled(page);
         await page.focus('.xterm-helper-textarea');
         for (const key of ['1', 'x', ' ', '0']) await page.keyboard.type(key);
         await page.waitForFunction(
             text => document.getElementById('notice').textContent.startsWith(text), {}, storedMessage);
         await new Promise(resolve => setTimeout(resolve, 500));
         browser.process().kill('SIGKILL');
         await new Promise(resolve => browser.process().once('exit', resolve));
         browser = await launch(profile);
         const again = await browser.newPage();
         await again.goto(web.origin + '/');
         await settled(again);
         await again.focus('.xterm-helper-textarea');
         await press(again, '2');
         assert.match(await pageScreen(again), /0\.存档并退出游戏/);
         assert.strictEqual(await storedSave(again), expected);
       } finally {
         await browser.close();
       }
     });

// Each commit the page makes (its durability, the copies it puts, whether
// it has completed), and how many had completed each time the page said the
// hero was stored.
function watchCommits() {
  window.commits = [];
  window.completedWhenSaid = [];
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function(names, mode) {
    const made = transaction.apply(this, arguments);
    if (mode === 'readwrite') {
      const commit = {durability: made.durability, put: [], completed: false};
      window.commits.push(commit);
      made.watched = commit;
      // Before the page's own handler, which is set later.
      made.addEventListener('complete', () => { commit.completed = true; });
    }
    return made;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    if (this.transaction.watched) this.transaction.watched.put.push(key);
    return put.apply(this, arguments);
  };
  document.addEventListener('DOMContentLoaded', () => {
    const notice = document.getElementById('notice');
    new MutationObserver(() => {
      if (notice.textContent.startsWith('英雄已存档')) {
        window.completedWhenSaid.push(window.commits.filter(c => c.completed).length);
      }
    }).observe(notice, {childList: true, characterData: true, subtree: true});
  });
}

test('Each save is one strict commit that holds its backup, said to be stored once it has completed, and nothing in localStorage',
     async () => {
       const context = await web.browser.createBrowserContext();
       try {
         const page = await pageIn(context, watchCommits);
         const commits = () => page.evaluate(() => [window.commits, window.completedWhenSaid]);
         const leftInLocalStorage = () => page.evaluate(
             names => names.map(name => localStorage.getItem(name)), [saveName, backupName]);
         for (const key of ['1', 'x', ' ', '0']) await press(page, key);
         assert.deepStrictEqual(
             await commits(), [[{durability: 'strict', put: [saveName], completed: true}], [1]]);
         assert.deepStrictEqual(await leftInLocalStorage(), [null, null]);
         // Continued, a good bought: the first save becomes the backup in the same commit.
         await page.reload();
         await settled(page);
         await page.focus('.xterm-helper-textarea');
         for (const key of ['2', '6', '1', '0', '0']) await press(page, key);
         assert.deepStrictEqual(
             await commits(), [[{durability: 'strict', put: [saveName, backupName], completed: true}], [1]]);
         assert.deepStrictEqual(await leftInLocalStorage(), [null, null]);
       } finally {
         await context.close();
       }
     });

test('A save from before, in localStorage, is moved into IndexedDB once and continued, with its backup or without',
     async () => {
       const save = desktopSave();
       for (const backup of [desktopSave(3), null]) {
         const context = await web.browser.createBrowserContext();
         try {
           const page = await pageIn(context);
           await page.evaluate((save, backup, names) => {
             localStorage.setItem(names[0], save);
             if (backup !== null) localStorage.setItem(names[1], backup);
           }, save, backup, [saveName, backupName]);
           await page.reload();
           await settled(page);
           assert.strictEqual(await storedCopy(page, saveName), save);
           assert.strictEqual(await storedCopy(page, backupName), backup);
           assert.deepStrictEqual(
               await page.evaluate(names => names.map(name => localStorage.getItem(name)),
                                   [saveName, backupName]),
               [null, null]);
           assert.strictEqual(await page.$eval('#restore', b => b.hidden), backup === null);
           await page.focus('.xterm-helper-textarea');
           await press(page, '2');
           assert.match(await pageScreen(page), /0\.存档并退出游戏/);
         } finally {
           await context.close();
         }
       }
     });

// Every commit the page makes takes a second to complete, as on a slow disk.
function slowCommits() {
  IDBTransaction.prototype.commit = function() {};
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function(names, mode) {
    const made = transaction.apply(this, arguments);
    if (mode === 'readwrite') {
      const files = made.objectStore('files');
      const until = Date.now() + 1000;
      const busy = () => {
        if (Date.now() < until) files.get('busy').onsuccess = busy;
      };
      busy();
    }
    return made;
  };
}

test('A save moved in from localStorage is the one continued even when its commit is slow', async () => {
  const context = await web.browser.createBrowserContext();
  try {
    const page = await pageIn(context, slowCommits);
    const save = desktopSave();
    await page.evaluate((save, name) => localStorage.setItem(name, save), save, saveName);
    await page.reload();
    await settled(page);
    await page.focus('.xterm-helper-textarea');
    await press(page, '2');
    assert.match(await pageScreen(page), /0\.存档并退出游戏/);
    assert.strictEqual(await storedSave(page), save);
  } finally {
    await context.close();
  }
});

// The page without IndexedDB, and with a localStorage that holds at most
// the tab's `quota` (in sessionStorage) characters of the save and its backup together.
function withoutIndexedDb() {
  Object.defineProperty(window, 'indexedDB', {get() { return undefined; }});
  const real = window.localStorage;
  const saves = ['duqitan/vey.dat', 'duqitan/vey.dat.bak'];
  const storage = {
    getItem: key => real.getItem(key),
    removeItem: key => real.removeItem(key),
    setItem: (key, value) => {
      let total = saves.includes(key) ? String(value).length : 0;
      for (const other of saves) {
        if (other !== key && real.getItem(other) !== null) total += real.getItem(other).length;
      }
      if (total > Number(sessionStorage.getItem('quota') || Infinity)) throw new DOMException('full', 'QuotaExceededError');
      real.setItem(key, String(value));
    },
  };
  Object.defineProperty(window, 'localStorage', {get() { return storage; }});
}

test('Without IndexedDB the save is kept in localStorage, and one that does not fit changes nothing',
     async () => {
       // The first hero's save, and the same hero's after a purchase, as the desktop writes them.
       const home = path.join(work, 'local-quota');
       nativeOutput(['1', 'x', ' ', '0'], home);
       const first = fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1');
       const purchase = ['2', '6', '1', '0', '0'];
       nativeOutput(purchase, home);
       const second = fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1');
       assert.ok(second.length > first.length);
       // Room for the new save beside the backup it makes, exactly; one
       // character less (the save alone, the old backup let go); without a
       // backup, room for one less than the new save needs (nothing changes).
       const cases = [
         {quota: first.length + second.length, before: first, save: second, backup: first},
         {quota: first.length + second.length - 1, before: first, save: second, backup: null},
         {quota: second.length - 1, before: null, save: first, backup: null, full: true},
       ];
       for (const c of cases) {
         const context = await web.browser.createBrowserContext();
         try {
           const page = await pageIn(context, withoutIndexedDb);
           await page.evaluate((first, before, names, quota) => {
             localStorage.setItem(names[0], first);
             if (before !== null) localStorage.setItem(names[1], before);
             sessionStorage.setItem('quota', String(quota));
           }, first, c.before, [saveName, backupName], c.quota);
           await page.reload();
           await settled(page);
           await page.focus('.xterm-helper-textarea');
           for (const key of purchase) await press(page, key);
           const stored = await page.evaluate(
               names => names.map(name => localStorage.getItem(name)), [saveName, backupName]);
           assert.deepStrictEqual(stored, [c.save, c.backup], `quota ${c.quota}`);
           if (c.full) {
             assert.match(await pageScreen(page),
                          new RegExp('open error!\n浏览器存储 duqitan/vey\\.dat：浏览器的存储空间已满，' +
                                     `存档需要${second.length}字节的空间`),
                          `quota ${c.quota}`);
           } else {
             assert.match(await noticeOf(page), /^英雄已存档/, `quota ${c.quota}`);
           }
         } finally {
           await context.close();
         }
       }
     });

// IndexedDB with room for at most the tab's `quota` (in sessionStorage)
// bytes in one commit: a commit that would take more is aborted, as the
// browser aborts one that does not fit, and nothing of it is kept.
function indexedDbQuota() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    this.transaction.needs = (this.transaction.needs || 0) + value.byteLength;
    return put.call(this, value, key);
  };
  const commit = IDBTransaction.prototype.commit;
  IDBTransaction.prototype.commit = function() {
    if ((this.needs || 0) <= Number(sessionStorage.getItem('quota') || Infinity)) {
      return commit.call(this);
    }
    const full = new DOMException('full', 'QuotaExceededError');
    Object.defineProperty(this, 'error', {get: () => full});
    this.abort();
  };
}

test('A save or an import the storage has no room for changes nothing stored and says how much it needs',
     async () => {
       const home = path.join(work, 'quota');
       nativeOutput(['1', 'x', ' ', '0'], home);
       const first = fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1');
       const purchase = ['2', '6', '1', '0', '0'];
       nativeOutput(purchase, home);
       const second = fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1');
       const older = desktopSave(3);
       const full = `浏览器存储 duqitan/vey\\.dat：浏览器的存储空间已满，存档需要${second.length}字节的空间`;
       // Room for the new save and the backup it makes, exactly; one byte
       // less (the save alone, the old backup let go); one byte less than
       // the save alone (nothing changes).
       const cases = [
         {quota: first.length + second.length, save: second, backup: first},
         {quota: first.length + second.length - 1, save: second, backup: null},
         {quota: second.length - 1, save: first, backup: older, full: true},
       ];
       for (const c of cases) {
         const context = await web.browser.createBrowserContext();
         try {
           const page = await pageIn(context, indexedDbQuota);
           await storeCopies(page, {[saveName]: first, [backupName]: older});
           await page.evaluate(quota => sessionStorage.setItem('quota', String(quota)), c.quota);
           await page.reload();
           await settled(page);
           await page.focus('.xterm-helper-textarea');
           for (const key of purchase) await press(page, key);
           assert.strictEqual(await storedCopy(page, saveName), c.save, `quota ${c.quota}`);
           assert.strictEqual(await storedCopy(page, backupName), c.backup, `quota ${c.quota}`);
           if (c.full) {
             assert.match(await pageScreen(page), new RegExp(`open error!\n${full}`), `quota ${c.quota}`);
             assert.doesNotMatch(await pageScreen(page), /浏览器不允许本站存储数据/);
             // The game goes on, and an import of the same save is refused the same way.
             await press(page, ' ');
             assert.match(await pageScreen(page), /0\.存档并退出游戏/);
             const input = await page.$('#import-file');
             await input.uploadFile(path.join(home, 'duqitan/vey.dat'));
             await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
             assert.match(await noticeOf(page), new RegExp(`^存档未能导入：${full}$`));
             assert.strictEqual(await storedCopy(page, saveName), first);
             assert.strictEqual(await storedCopy(page, backupName), older);
           } else {
             assert.match(await noticeOf(page), /^英雄已存档/, `quota ${c.quota}`);
           }
         } finally {
           await context.close();
         }
       }
     });

// A hero in play who has bought a good, not the imported one; or a run that
// ended with its hero stored, which the import keeps as the backup.
test('A save imported while a hero is in play, or after a run kept its hero, is the one continued, the stored hero its backup',
     async () => {
       const file = path.join(fs.mkdtempSync(path.join(work, 'import-')), 'vey.dat');
       fs.writeFileSync(file, desktopSave(3), 'latin1');
       for (const keys of [['1', 'x', ' ', '6', '1', '0'], ['1', 'x', ' ', '0']]) {
         const context = await web.browser.createBrowserContext();
         try {
           const page = await pageIn(context);
           for (const key of keys) await press(page, key);
           const before = await storedSave(page);
           const reloaded = page.waitForNavigation();
           await (await page.$('#import-file')).uploadFile(file);
           await reloaded;
           await settled(page);
           assert.strictEqual(await noticeOf(page), '存档已导入：选“2.再续前缘”继续。', keys.join(''));
           assert.strictEqual(await storedSave(page), desktopSave(3), keys.join(''));
           assert.strictEqual(await storedCopy(page, backupName), before, keys.join(''));
         } finally {
           await context.close();
         }
       }
     });

// What 下载存档 gave, once the browser has written it.
async function downloaded(page, context) {
  const downloads = fs.mkdtempSync(path.join(work, 'download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
  await page.click('#download');
  const file = path.join(downloads, 'vey.dat');
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise(r => setTimeout(r, 50));
  return fs.readFileSync(file);
}

// The level the desktop game shows for a save, on its character screen.
function levelOnDesktop(save) {
  const home = fs.mkdtempSync(path.join(work, 'level-'));
  fs.mkdirSync(path.join(home, 'duqitan'));
  fs.writeFileSync(path.join(home, 'duqitan/vey.dat'), save);
  const shown = nativeOutput(['2', '1'], home).toString('utf8').replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '');
  return (shown.match(/【孙悟空】LV\.(\d+)/) || [])[1];
}

test('下载存档 gives the hero in play where a game runs, the stored save where none does, says which, and that there is none before either',
     async () => {
       const context = await web.browser.createBrowserContext();
       try {
         const page = await pageIn(context);
         // Neither yet: nothing to give.
         await page.click('#download');
         assert.strictEqual(await noticeOf(page), '还没有存档。');
         for (const key of ['1', 'x', ' ', '0']) await press(page, key);
         await page.reload();
         await settled(page);
         await page.focus('.xterm-helper-textarea');
         // Continued, and two fights won: the hero is at level 2.
         await press(page, '2');
         for (let won = 0; won < 2;) {
           await press(page, '4');
           // A victory says so, or, when it brings a level, shows the hero risen.
           for (let blows = 0; !/获得胜利|升级啦/.test(await pageScreen(page)); blows++) {
             assert.ok(blows < 50, await pageScreen(page));
             await press(page, 'a');
           }
           won++;
           // What the victory brings, each screen a key, back to the map.
           while (!/4\.战斗[^\n]*$/.test(await pageScreen(page))) await press(page, ' ');
         }
         await press(page, '1');
         assert.match(await pageScreen(page), /【孙悟空】LV\.2/);
         const inPlay = await downloaded(page, context);
         assert.strictEqual(await noticeOf(page), '已下载正在游戏中的英雄（vey.dat），与离开页面时存下的相同。');
         assert.strictEqual(levelOnDesktop(inPlay), '2');
         // Downloading stores nothing: the stored save is the level 1 hero.
         assert.strictEqual(levelOnDesktop(bytesOf(await storedSave(page))), '1');
         // Once the run is over, the stored save, now the hero as '0' kept it.
         await press(page, '0');
         await press(page, '0');
         assert.match(await noticeOf(page), /^英雄已存档/);
         // 简/繁 there and back, whose words the game's memory converts, then the download.
         await page.click('#script');
         await page.click('#script');
         const stored = await downloaded(page, context);
         assert.strictEqual(await noticeOf(page), '已下载此浏览器存储中的存档（vey.dat）。');
         assert.deepStrictEqual(stored, bytesOf(await storedSave(page)));
         assert.deepStrictEqual(stored, inPlay);
       } finally {
         await context.close();
       }
     });

// The browser dropping a commit made as the page goes away, as it may for a
// page it is unloading.
function dropCommitsOnLeaving() {
  window.addEventListener('pagehide', () => {
    IDBTransaction.prototype.commit = function() { this.abort(); };
  });
}

test('A save made as the page goes away is kept even where the browser drops its commit', async () => {
  const context = await web.browser.createBrowserContext();
  try {
    const page = await pageIn(context, dropCommitsOnLeaving);
    const first = desktopSave();
    await storeCopies(page, {[saveName]: first});
    await page.reload();
    await settled(page);
    await page.focus('.xterm-helper-textarea');
    // Continued, a good bought, and the page reloaded without '0'.
    for (const key of ['2', '6', '1', '0']) await press(page, key);
    await page.reload();
    await settled(page);
    const home = path.join(work, 'dropped');
    nativeOutput(['1', 'x', ' ', '0'], home);
    nativeOutput(['2', '6', '1', '0', '0'], home);
    assert.strictEqual(await storedSave(page), fs.readFileSync(path.join(home, 'duqitan/vey.dat'), 'latin1'));
    assert.strictEqual(await storedCopy(page, backupName), first);
    assert.deepStrictEqual(
        await page.evaluate(names => names.map(name => localStorage.getItem(name)), [saveName, backupName]),
        [null, null]);
  } finally {
    await context.close();
  }
});
