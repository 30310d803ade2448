// The game's page in headless Chromium: a session typed into the page, the
// same keys given to the desktop game, and what each shows compared; the
// save through a reload, the download, a damaged import and a second window.
//
// DUQITAN_SITE is the built site (build-web/site), DUQITAN_NATIVE the
// desktop game (build/duqitan), DUQITAN_SHOTS where the screenshots go.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));

const site = path.resolve(process.env.DUQITAN_SITE || path.join(root, 'build-web/site'));
const native = path.resolve(process.env.DUQITAN_NATIVE || path.join(root, 'build/duqitan'));
const shots = path.resolve(process.env.DUQITAN_SHOTS || path.join(site, '..'));
const tables = path.resolve(process.env.DUQITAN_TABLES || path.join(root, 'build-web'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// A new game with the second hero, the map switched and back (the right arrow
// arrives as the lead code and 'M', as on the Windows console), a journey, a
// purchase, and '0'. Then, after a reload, the game continued and a fight begun.
const firstSession = ['1', 'x', 'd', ' ', 'm', 'ArrowRight', '5', '1', '6', '1', '0', '0'];
// What the page's named keys send, as a terminal sends them.
const keyBytes = {
  ArrowRight: '\x1b[C'
};
const secondSession = ['2', '4'];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'duqitan-web-'));
let server;
let origin;
let browser;

function serve() {
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm'
  };
  server = http.createServer((request, response) => {
    const url = decodeURIComponent(request.url.split('?')[0]);
    const [folder, rest] = url.startsWith('/tables/') ? [tables, url.slice(7)] : [site, url];
    const file = path.join(folder, path.normalize(rest));
    const target = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
    if (!target.startsWith(folder) || !fs.existsSync(target)) {
      response.writeHead(404, {'Content-Type': 'text/html'});
      response.end('<!doctype html><title>not found</title>');
      return;
    }
    response.writeHead(
        200, {'Content-Type': types[path.extname(target)] || 'application/octet-stream'});
    response.end(fs.readFileSync(target));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    origin = `http://127.0.0.1:${server.address().port}`;
    resolve();
  }));
}

before(async () => {
  await serve();
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(work, {recursive: true, force: true});
});

async function openGame() {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 800});
  page.on('pageerror', error => console.error('page error:', error.message));
  await page.goto(origin + '/');
  await settled(page);
  return page;
}

// Until the game waits for a key and the terminal has drawn all it was given.
async function settled(page) {
  await page.waitForFunction(() => {
    const game = window.duqitan && window.duqitan.game();
    return game && (game.waitsForInput() || game.ended);
  }, {timeout: 15000});
  await page.evaluate(() => new Promise(resolve => window.duqitan.terminal.write('', resolve)));
}

async function press(page, key) {
  if (key in keyBytes) {
    await page.keyboard.press(key);
  } else {
    await page.keyboard.type(key);
  }
  await new Promise(resolve => setTimeout(resolve, 20));
  await settled(page);
}

function screenOf(rowsGetter) { return rowsGetter.join('\n').replace(/\s+$/, ''); }

async function pageScreen(page) {
  return screenOf(await page.evaluate(() => {
    const buffer = window.duqitan.terminal.buffer.active;
    const rows = [];
    for (let i = 0; i < window.duqitan.terminal.rows; i++) {
      rows.push(buffer.getLine(buffer.viewportY + i).translateToString(true));
    }
    return rows;
  }));
}

// The desktop game given the same keys on its standard input, with its own
// save folder; its output drawn by a terminal like the page's.
function nativeOutput(keys, dataHome) {
  try {
    return execFileSync(native, [], {
      input: keys.map(key => keyBytes[key] || key).join(''),
      env: {PATH: process.env.PATH, LANG: 'C.UTF-8', XDG_DATA_HOME: dataHome},
    });
  } catch (error) {
    return error.stdout;  // a run that ends at the end of its input may end with a failure
  }
}

async function drawn(page, bytes) {
  return screenOf(await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    const own = window.duqitan.terminal;
    const host = document.createElement('div');
    host.style.position = 'absolute';
    host.style.left = '-10000px';
    document.body.appendChild(host);
    const term = new Terminal({cols: own.cols, rows: own.rows, scrollback: 0, convertEol: true});
    term.open(host);
    await new Promise(resolve => term.write(bytes, resolve));
    const rows = [];
    for (let i = 0; i < term.rows; i++)
      rows.push(term.buffer.active.getLine(i).translateToString(true));
    term.dispose();
    host.remove();
    return rows;
  }, Buffer.from(bytes).toString('base64')));
}

async function storedSave(page) {
  return page.evaluate(() => localStorage.getItem('duqitan/vey.dat'));
}

function bytesOf(stored) { return Buffer.from(Array.from(stored, c => c.charCodeAt(0))); }

test('The browser\'s GBK codec gives what the Linux one gives for every character', async () => {
  const blank = await browser.newPage();
  await blank.goto(origin + '/tables/');  // a page of the site's own origin
  const lines = await blank.evaluate(() => new Promise(resolve => {
                                       const printed = [];
                                       const script = document.createElement('script');
                                       script.src = '/tables/gbk_table.js';
                                       script.onload = () => createDuqitan({
                                         print: line => printed.push(line),
                                         postRun: [() => resolve(printed)],
                                       });
                                       document.head.appendChild(script);
                                     }));
  await blank.close();
  const linux = fs.readFileSync(path.join(tables, 'gbk_table_linux.txt'), 'utf8').split('\n');
  linux.pop();
  assert.strictEqual(lines.length, linux.length);
  const differ = [];
  for (let i = 0; i < linux.length; i++) {
    if (lines[i] !== linux[i]) differ.push(`line ${i + 1}: ${lines[i]} instead of ${linux[i]}`);
  }
  assert.deepStrictEqual(differ.slice(0, 20), []);
});

let page;
const nativeHome = path.join(work, 'native');

test('The page shows the title the desktop game shows', async () => {
  page = await openGame();
  const title = await pageScreen(page);
  assert.match(title, /1\.新的开始/);
  assert.strictEqual(title, await drawn(page, nativeOutput([], nativeHome)));
  await page.screenshot({path: path.join(shots, 'web-title.png')});
});

test('Every screen of a new game equals the desktop game\'s for the same keys', async () => {
  const screens = [];
  for (let i = 0; i < firstSession.length - 1; i++) {
    await press(page, firstSession[i]);
    const keys = firstSession.slice(0, i + 1);
    screens.push(await pageScreen(page));
    assert.strictEqual(
        screens[i], await drawn(page, nativeOutput(keys, nativeHome)),
        `after the keys ${JSON.stringify(keys)}`);
  }
  // 'm' drew the other map, and the right arrow the first one again.
  assert.notStrictEqual(screens[4], screens[3]);
  assert.strictEqual(screens[5], screens[3]);
  await press(page, '0');
});

test('The save is the desktop game\'s bytes for the same hero', async () => {
  fs.rmSync(nativeHome, {recursive: true, force: true});
  nativeOutput(firstSession, nativeHome);
  const expected = fs.readFileSync(path.join(nativeHome, 'duqitan/vey.dat'));
  const stored = await storedSave(page);
  assert.notStrictEqual(stored, null);
  assert.deepStrictEqual(bytesOf(stored), expected);
});

test('The save survives a reload and continues the game', async () => {
  const before = await storedSave(page);
  await page.reload();
  await settled(page);
  assert.strictEqual(await storedSave(page), before);
  const keys = [];
  for (const key of secondSession) {
    await press(page, key);
    keys.push(key);
    assert.strictEqual(
        await pageScreen(page), await drawn(page, nativeOutput(keys, nativeHome)),
        `after the keys ${JSON.stringify(keys)}`);
  }
  assert.match(await pageScreen(page), /HP/);
  await page.screenshot({path: path.join(shots, 'web-fight.png')});
});

test('The download button gives the stored save as vey.dat', async () => {
  const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.click('#download');
  const file = path.join(downloads, 'vey.dat');
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise(r => setTimeout(r, 50));
  assert.deepStrictEqual(fs.readFileSync(file), bytesOf(await storedSave(page)));
  assert.deepStrictEqual(
      fs.readFileSync(file), fs.readFileSync(path.join(nativeHome, 'duqitan/vey.dat')));
});

test('A damaged save is refused on import and the stored one kept', async () => {
  const before = await storedSave(page);
  const damaged = path.join(work, 'vey.dat');
  const lines = bytesOf(before).toString('latin1').split('\n');
  lines[1] = 'many';  // the coins are no number
  fs.writeFileSync(damaged, Buffer.from(lines.join('\n'), 'latin1'));
  const input = await page.$('#import-file');
  await input.uploadFile(damaged);
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.strictEqual(
      await page.$eval('#notice', n => n.textContent), '存档已损坏，无法读取,请重启游戏');
  assert.strictEqual(await storedSave(page), before);
});

test('A second window of the game says so and leaves the save alone', async () => {
  const before = await storedSave(page);
  const second = await openGame();
  assert.strictEqual(await pageScreen(second), '游戏已在另一个窗口中运行，请先退出该游戏');
  assert.strictEqual(await storedSave(second), before);
  await second.close();
  assert.strictEqual(await storedSave(page), before);
});

test('Leaving the page while a hero is in play saves as \'0\' does', async () => {
  // A purchase changes the hero; the page is then reloaded without '0'.
  const keys = ['2', '6', '2', '0'];
  await page.reload();
  await settled(page);
  for (const key of keys) await press(page, key);
  await page.reload();
  await settled(page);
  nativeOutput([...keys, '0'], nativeHome);
  assert.deepStrictEqual(
      bytesOf(await storedSave(page)), fs.readFileSync(path.join(nativeHome, 'duqitan/vey.dat')));
});

test('Without storage the game plays and says once that nothing can be saved', async () => {
  const context = await browser.createBrowserContext();
  const closed = await context.newPage();
  await closed.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('storage is off', 'SecurityError'); },
    });
  });
  await closed.goto(origin + '/');
  await settled(closed);
  assert.match(await pageScreen(closed), /1\.新的开始/);
  await closed.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.strictEqual(
      await closed.$eval('#notice', n => n.textContent),
      '此浏览器不允许本站存储数据：可以玩，但无法存档。');
  for (const key of ['1', 'x', ' ']) await press(closed, key);
  assert.match(await pageScreen(closed), /0\.存档并退出游戏/);
  await context.close();
});

test(
    'A typed name takes Chinese from an input method whole and Backspace takes back a character',
    async () => {
      const context = await browser.createBrowserContext();
      const typing = await context.newPage();
      await typing.goto(origin + '/');
      await settled(typing);
      // A new game, the character menu, equipment, wear.
      for (const key of ['1', 'x', 'd', ' ', '1', '2', '1']) await press(typing, key);
      assert.match(await pageScreen(typing), /请输入你想穿戴的装备名字：$/);
      // As an input method gives it: composed, then committed whole.
      const cdp = await typing.createCDPSession();
      await cdp.send(
          'Input.imeSetComposition', {text: '草木剑', selectionStart: 3, selectionEnd: 3});
      await cdp.send('Input.insertText', {text: '草木剑'});
      await press(typing, 'X');
      assert.match(
          await pageScreen(typing), /请输入你想穿戴的装备名字：\n草木剑X$/);
      await typing.keyboard.press('Backspace');
      await settled(typing);
      assert.match(await pageScreen(typing), /请输入你想穿戴的装备名字：\n草木剑$/);
      await typing.keyboard.press('Enter');
      await settled(typing);
      assert.match(await pageScreen(typing), /穿戴成功!/);
      await context.close();
    });

test('A save from the desktop game is imported and continued', async () => {
  const desktop = path.join(work, 'desktop');
  nativeOutput(['1', 'x', ' ', '0'], desktop);  // the first hero, saved at once
  const file = path.join(desktop, 'duqitan/vey.dat');
  const input = await page.$('#import-file');
  const reloaded = page.waitForNavigation();
  await input.uploadFile(file);
  await reloaded;
  await settled(page);
  assert.deepStrictEqual(bytesOf(await storedSave(page)), fs.readFileSync(file));
  await press(page, '2');
  assert.strictEqual(await pageScreen(page), await drawn(page, nativeOutput(['2'], desktop)));
});

test('The whole screen stays in view when the window shrinks', async () => {
  const context = await browser.createBrowserContext();
  const sized = await context.newPage();
  await sized.setViewport({width: 1280, height: 800});
  await sized.goto(origin + '/');
  await settled(sized);
  const inView = () => sized.evaluate(() => {
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    return {
      font: window.duqitan.terminal.options.fontSize,
      fits: screen.right <= window.innerWidth && screen.bottom <= window.innerHeight,
    };
  });
  const large = await inView();
  assert.ok(large.fits);
  await sized.setViewport({width: 700, height: 420});
  await sized.waitForFunction(
      size => window.duqitan.terminal.options.fontSize < size, {}, large.font);
  await new Promise(resolve => setTimeout(resolve, 300));
  const small = await inView();
  assert.ok(small.fits);
  assert.match(await pageScreen(sized), /1\.新的开始/);
  await context.close();
});
