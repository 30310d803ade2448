// Saves that survive the browser and a site that works without the network:
// after one visit the game starts, plays and saves offline; the previous
// save is kept as a backup that 恢复上一个存档 brings back (a damaged one is
// refused), offered the moment there is one, and the same save again leaves
// it as it was; the storage is asked to persist at the first save; after ten
// saves without a download a line suggests one; 下载录像 gives the session
// as an asciicast v2 file, what was typed masked, that a player's terminal
// replays to the page's screen, and a long session's latest events up to its cap.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {test, web, root, site, serveFolder, work, settled, press, pageScreen, untilScreen, storedSave,
       storedCopy, storeCopies, noticeOf, bytesOf, nativeOutput} = require('./helpers');

async function freshPage() {
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 800});
  await page.goto(web.origin + '/');
  await settled(page);
  return {context, page};
}

// One run: a new game with the first hero, saved by '0', and the page again.
async function saveOnce(page) {
  await page.focus('.xterm-helper-textarea');
  for (const key of ['1', 'x', ' ', '0']) await press(page, key);
  await page.reload();
  await settled(page);
}

const storedBackup = page => storedCopy(page, 'duqitan/vey.dat.bak');
const restoreShown = page => page.$eval('#restore', b => !b.hidden);

test('After one visit the game starts, plays and saves with the network cut', async () => {
  const {context, page} = await freshPage();
  // The worker has kept the site once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 15000});
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then(r => r.json()));
  assert.strictEqual(manifest.name, '苍岚问渡奇谭');
  assert.ok(manifest.icons.length > 0 && manifest.theme_color && manifest.background_color);
  await page.setOfflineMode(true);
  await page.reload();
  await settled(page);
  assert.match(await pageScreen(page), /1\.新的开始/);
  await page.focus('.xterm-helper-textarea');
  for (const key of ['1', 'x', ' ', '0']) await press(page, key);
  assert.notStrictEqual(await storedSave(page), null);
  const home = path.join(work, 'offline');
  nativeOutput(['1', 'x', ' ', '0'], home);
  assert.deepStrictEqual(
      bytesOf(await storedSave(page)), fs.readFileSync(path.join(home, 'duqitan/vey.dat')));
  await page.setOfflineMode(false);
  await context.close();
});

test('The worker is registered once the title is up, and a phone has icons it takes', async () => {
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  // What the screen showed when the page registered its worker.
  await page.evaluateOnNewDocument(() => {
    const register = ServiceWorkerContainer.prototype.register;
    ServiceWorkerContainer.prototype.register = function(...args) {
      const term = window.duqitan && window.duqitan.terminal;
      const rows = [];
      for (let i = 0; term && i < term.rows; i++)
        rows.push(term.buffer.active.getLine(i).translateToString(true));
      window.registeredOver = rows.join('\n').replace(/\s+$/, '');
      return register.apply(this, args);
    };
  });
  await page.goto(web.origin + '/');
  await settled(page);
  await page.waitForFunction(() => window.registeredOver !== undefined, {timeout: 15000});
  assert.match(await page.evaluate(() => window.registeredOver), /您的选择：$/);
  // The manifest as Chromium reads it, and each icon it names, and the
  // apple-touch-icon, served at its size.
  const cdp = await page.createCDPSession();
  const {errors, data} = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(errors, []);
  const icons = JSON.parse(data).icons.filter(icon => icon.sizes !== 'any');
  icons.push({src: await page.$eval('link[rel="apple-touch-icon"]', l => l.getAttribute('href')),
              sizes: '192x192'});
  assert.ok(icons.length >= 3);
  for (const icon of icons) {
    const shape = await page.evaluate(async src => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, icon.src);
    assert.strictEqual(shape, icon.sizes, icon.src);
  }
  await context.close();
});

test('The worker is named by the build: each file of the site is in its list', async () => {
  const {context, page} = await freshPage();
  const worker = await page.evaluate(() => fetch('sw.js').then(r => r.text()));
  assert.match(worker, /var cacheName = 'duqitan-[0-9a-f]{16}';/);
  const files = fs.readdirSync(path.resolve(process.env.DUQITAN_SITE || 'build-web/site'))
                    .filter(file => file !== 'sw.js').sort();
  for (const file of files) assert.ok(worker.includes(`'${file}'`), `${file} in sw.js`);
  await context.close();
});

test('A new build is fetched on the next visit and played from the one after', async () => {
  // A copy of the site, changed as a new build changes it, its worker made
  // again by the build's own step.
  const copy = fs.mkdtempSync(path.join(work, 'site-'));
  fs.cpSync(site, copy, {recursive: true});
  const served = await serveFolder(copy);
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  const title = () => page.evaluate(() => document.title);
  await page.goto(served.origin + '/');
  await settled(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 15000});
  const before = await title();
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title>新版 '));
  execFileSync('cmake', [
    `-DSITE=${copy}`, `-DTEMPLATE=${path.join(root, 'web/service_worker.js.in')}`, '-P',
    path.join(root, 'src/platform/web/service_worker.cmake')
  ]);
  // The next visit still plays the kept build, while the new one comes in.
  await page.reload();
  await settled(page);
  assert.strictEqual(await title(), before);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    const worker = await (await fetch('sw.js', {cache: 'no-store'})).text();
    return names.length === 1 && worker.includes(names[0]);
  }, {timeout: 15000, polling: 200});
  await page.reload();
  await settled(page);
  assert.strictEqual(await title(), '新版 ' + before);
  await context.close();
  served.close();
});

test('The first save asks the browser to keep the site\'s storage', async () => {
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.persistAsked = 0;
    navigator.storage.persist = () => {
      window.persistAsked++;
      return Promise.resolve(true);
    };
  });
  await page.goto(web.origin + '/');
  await settled(page);
  for (const key of ['1', 'x', ' ']) await press(page, key);
  assert.strictEqual(await page.evaluate(() => window.persistAsked), 0);
  await press(page, '0');
  assert.strictEqual(await page.evaluate(() => window.persistAsked), 1);
  await context.close();
});

test('A second save keeps the first as the backup, and a damaged save offers it back', async () => {
  const {context, page} = await freshPage();
  assert.strictEqual(await restoreShown(page), false);
  await saveOnce(page);
  const first = await storedSave(page);
  assert.strictEqual(await storedBackup(page), null);
  assert.strictEqual(await restoreShown(page), false);
  // The second run goes on with the hero and buys something, so the save differs;
  // 恢复上一个存档 is there the moment that save is stored.
  await page.focus('.xterm-helper-textarea');
  for (const key of ['2', '6', '1', '0', '0']) await press(page, key);
  const second = await storedSave(page);
  assert.notStrictEqual(second, first);
  assert.strictEqual(await storedBackup(page), first);
  assert.strictEqual(await restoreShown(page), true);
  // The same hero stored again as it was leaves the backup the first.
  await page.reload();
  await settled(page);
  await page.focus('.xterm-helper-textarea');
  for (const key of ['2', '0']) await press(page, key);
  assert.match(await noticeOf(page), /^英雄已存档/);
  assert.strictEqual(await storedSave(page), second);
  assert.strictEqual(await storedBackup(page), first);
  await page.reload();
  await settled(page);
  assert.strictEqual(await restoreShown(page), true);

  // The stored save damaged: the game says so, and the page offers the backup.
  const damaged = second.split('\n');
  damaged[1] = 'many';
  await storeCopies(page, {'duqitan/vey.dat': damaged.join('\n')});
  await page.reload();
  await settled(page);
  await page.focus('.xterm-helper-textarea');
  await press(page, '2');
  assert.match(await noticeOf(page), /当前存档无法继续：“恢复上一个存档”可换回上一次的存档。/);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'restore');
  await page.keyboard.press('Enter');
  await page.waitForNavigation();
  await settled(page);
  assert.strictEqual(await noticeOf(page), '上一个存档已恢复：选“2.再续前缘”继续。');
  assert.strictEqual(await storedSave(page), first);
  await page.focus('.xterm-helper-textarea');
  await press(page, '2');
  assert.match(await pageScreen(page), /0\.存档并退出游戏/);
  await context.close();
});

test('A damaged backup is refused and the stored save kept', async () => {
  const {context, page} = await freshPage();
  await saveOnce(page);
  const current = await storedSave(page);
  const damaged = current.split('\n');
  damaged[1] = 'many';
  await storeCopies(page, {'duqitan/vey.dat.bak': damaged.join('\n')});
  await page.reload();
  await settled(page);
  await page.click('#restore');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.strictEqual(await noticeOf(page), '备份存档已损坏，没有恢复：浏览器存储 duqitan/vey.dat.bak');
  assert.strictEqual(await storedSave(page), current);
  // A save over a damaged one never makes the damaged one the backup.
  await storeCopies(page, {'duqitan/vey.dat': damaged.join('\n'), 'duqitan/vey.dat.bak': current});
  await saveOnce(page);
  assert.strictEqual(await storedBackup(page), current);
  await context.close();
});

test('After ten saves without a download one line suggests a download, and a download clears it',
     async () => {
       const {context, page} = await freshPage();
       const reminder = () => page.$eval('#reminder', r => r.hidden ? null : r.textContent);
       await page.evaluate(() => localStorage.setItem('duqitan/saves-since-download', '8'));
       await saveOnce(page);  // the ninth
       assert.strictEqual(await reminder(), null);
       await saveOnce(page);  // the tenth
       assert.strictEqual(
           await reminder(),
           '已存档10次而没有下载副本：浏览器在清除网站数据、长期未访问或空间不足时可能删除存档，' +
               '“下载存档”可保存一份在自己的电脑上。');
       const downloads = fs.mkdtempSync(path.join(work, 'reminded-'));
       const cdp = await page.createCDPSession();
       await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
       await page.click('#download');
       assert.strictEqual(await reminder(), null);
       await page.reload();
       await settled(page);
       assert.strictEqual(await reminder(), null);
       assert.strictEqual(
      await page.evaluate(() => localStorage.getItem('duqitan/saves-since-download')), '0');
       await context.close();
     });

test('下载录像 gives the session as asciicast v2, what was typed masked, and it replays to the page\'s screen',
     async () => {
  const {context, page} = await freshPage();
  // At a typed prompt: letters, a quote, a backslash and two wide characters,
  // one taken back, then Enter, and the game's answer under the line.
  for (const key of ['1', 'x', ' ', '1', '2', '1']) await press(page, key);
  await page.keyboard.type('Q"\\');
  await untilScreen(page, /Q"\\$/);
  // The wide ones as an input method gives them: composed, then committed whole.
  const typing = await page.createCDPSession();
  await typing.send('Input.imeSetComposition', {text: '龘龘', selectionStart: 2, selectionEnd: 2});
  await typing.send('Input.insertText', {text: '龘龘'});
  await untilScreen(page, /Q"\\龘龘$/);
  await page.keyboard.press('Backspace');
  await untilScreen(page, /Q"\\龘$/);
  await page.keyboard.press('Enter');
  await untilScreen(page, /Q"\\龘\s*\n没有找到该装备!\n请重新输入（输入0返回）：$/);
  // A whole line at once, Enter with it, as a paste gives it.
  await page.evaluate(() => window.duqitan.terminal.paste('Q"龘\r'));
  await untilScreen(page, /请重新输入（输入0返回）：Q"龘\n没有找到该装备!\n请重新输入（输入0返回）：$/);
  const downloads = fs.mkdtempSync(path.join(work, 'cast-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
  await page.click('#record');
  const file = path.join(downloads, 'duqitan.cast');
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise(r => setTimeout(r, 50));
  const text = fs.readFileSync(file, 'utf8');
  assert.ok(text.endsWith('\n'));
  // JSON on every line: no raw control character, escapes as \u001b, Chinese as it is.
  assert.doesNotMatch(text.slice(0, -1), /[\u0000-\u0009\u000b-\u001f]/);
  assert.match(text, /\\u001b\[/);
  assert.match(text, /新的开始/);
  const lines = text.trimEnd().split('\n');
  const [header, ...events] = lines.map(line => JSON.parse(line));
  const size = await page.evaluate(() => [window.duqitan.terminal.cols, window.duqitan.terminal.rows]);
  assert.deepStrictEqual(size, [119, 24]);
  assert.strictEqual(header.version, 2);
  assert.deepStrictEqual([header.width, header.height], size);
  assert.ok(Number.isInteger(header.timestamp));
  let last = 0;
  events.forEach((event, i) => {
    assert.strictEqual(event.length, 3);
    assert.strictEqual(event[1], 'o');
    assert.strictEqual(typeof event[2], 'string');
    assert.ok(event[0] >= last, 'times in order');
    last = event[0];
    // The text as JSON writes it: the quote, the backslash and the control codes escaped, nothing else.
    assert.ok(lines[i + 1].endsWith(JSON.stringify(event[2]) + ']'), lines[i + 1]);
  });
  const output = events.map(event => event[2]).join('');
  // The game's art holds backslashes, escaped; what was typed is nowhere.
  assert.ok(text.includes('\\\\OO\\\\'));
  assert.ok(!output.includes('Q"') && !output.includes('龘'), 'the typed line is not recorded');
  // A player's terminal makes no CR of a line feed: the recording has CR LF.
  assert.doesNotMatch(output, /[^\r]\n/);
  // Replayed by a terminal as a player's is, at the header's size, the
  // recording ends on the page's screen, the typed lines masked.
  const replayed = await page.evaluate(async (output, width, height) => {
    const host = document.createElement('div');
    document.body.appendChild(host);
    const term = new Terminal({cols: width, rows: height, scrollback: 0});
    term.open(host);
    await new Promise(resolve => term.write(output, resolve));
    const rows = [];
    for (let i = 0; i < term.rows; i++) rows.push(term.buffer.active.getLine(i).translateToString(true));
    term.dispose();
    host.remove();
    return rows.join('\n').replace(/\s+$/, '');
  }, output, header.width, header.height);
  const rowsEnded = screen => screen.split('\n').map(row => row.trimEnd()).join('\n');
  const screen = rowsEnded(await pageScreen(page));
  // Each character typed an asterisk in its columns, two columns' one full width.
  const typed = [[/^Q"\\龘$/m, '***＊'], [/(?<=：)Q"龘$/m, '**＊']];
  for (const [line] of typed) assert.match(screen, line);
  assert.strictEqual(
      rowsEnded(replayed), typed.reduce((shown, [line, mask]) => shown.replace(line, mask), screen));
  await context.close();
});

test('下载录像 keeps a long session up to its cap: the header, then the latest events, whole lines',
     async () => {
       const {context, page} = await freshPage();
       try {
         for (const key of ['1', 'x', ' ']) await press(page, key);
         // Some 12,000 screens of the map, each about 2 KB: more than the 16 MiB kept.
         await page.evaluate(() => window.duqitan.terminal.paste('m'.repeat(12000)));
         await settled(page, 180000);
         const downloads = fs.mkdtempSync(path.join(work, 'long-cast-'));
         const cdp = await page.createCDPSession();
         await cdp.send('Browser.setDownloadBehavior',
                        {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
         await page.click('#record');
         const file = path.join(downloads, 'duqitan.cast');
         let size = -1;
         // Until the file is there and whole.
         for (let i = 0; i < 400; i++) {
           await new Promise(r => setTimeout(r, 50));
           if (!fs.existsSync(file) || fs.statSync(file).size !== size) {
             size = fs.existsSync(file) ? fs.statSync(file).size : -1;
             continue;
           }
           if (size > 0) break;
         }
         const bytes = fs.readFileSync(file);
         const text = bytes.toString('utf8');
         assert.ok(text.endsWith('\n'));
         const lines = text.slice(0, -1).split('\n');
         const header = JSON.parse(lines[0]);
         assert.strictEqual(header.version, 2);
         const events = lines.slice(1).map(line => JSON.parse(line));
         const eventBytes = bytes.length - Buffer.byteLength(lines[0]) - 1;
         const cap = 16 << 20;
         const largest = Math.max(...lines.slice(1).map(line => Buffer.byteLength(line) + 1));
         assert.ok(eventBytes <= cap, `${eventBytes} bytes of events`);
         assert.ok(eventBytes > cap - largest, `${eventBytes} bytes of events`);
         // The oldest went (the title), the newest is the last map drawn.
         assert.ok(!events.some(event => event[2].includes('新的开始')));
         assert.ok(events[0][0] > 0);
         assert.match(events[events.length - 1][2], /M\.切换地图样式/);
       } finally {
         await context.close();
       }
     });
