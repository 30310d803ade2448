// What the page's tests share: the built site served over http://127.0.0.1
// (a service worker registers there), one headless Chromium, the desktop game
// given the same keys, and the ways to wait for the page and read its screen.
//
// DUQITAN_SITE is the built site (build-web/site), DUQITAN_NATIVE the
// desktop game (build/duqitan), DUQITAN_SHOTS where the screenshots go.
'use strict';

const nodeTest = require('node:test');
const {before, after, afterEach} = nodeTest;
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

// What the page's named keys send, as a terminal sends them.
const keyBytes = {
  ArrowRight: '\x1b[C'
};
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'duqitan-web-'));
let server;
let origin;
let browser;

// Serves `folder` (and the codec tables under /tables/) on a port of its own:
// its address, and a function that stops it.
function serveOn(site) {
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
  };
  const served = http.createServer((request, response) => {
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
  // A server still listening keeps the test's process alive, and the
  // browser's connections keep a closed one listening.
  const close = () => {
    served.closeAllConnections();
    served.close();
  };
  return new Promise(resolve => served.listen(0, '127.0.0.1', () => resolve({
    origin: `http://127.0.0.1:${served.address().port}`,
    close,
  })));
}

// A page test: failed when it has not ended within two minutes (`options`
// may give one a longer time), so that a page that never answers fails the
// run instead of holding it up.
function test(name, options, fn) {
  if (typeof options === 'function') [fn, options] = [options, {}];
  return nodeTest.test(name, {timeout: 120000, ...options}, fn);
}

// What a test opened, closed once it ends, however it ends: its servers and
// the browser contexts it made (the session's own page, shared by the tests
// of a file, lives in the browser's first context, which stays).
const servers = new Set();

async function serveFolder(folder) {
  const served = await serveOn(folder);
  servers.add(served);
  return served;
}

afterEach(async () => {
  for (const served of servers) served.close();
  servers.clear();
  if (!browser) return;
  const first = browser.defaultBrowserContext();
  for (const context of browser.browserContexts()) {
    if (context !== first) await context.close().catch(() => {});
  }
});

async function serve() {
  server = await serveOn(site);
  origin = server.origin;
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

// Errors the page did not catch; a test that counts on there being none says so.
const pageErrors = [];

function watchErrors(page) {
  page.on('pageerror', error => {
    console.error('page error:', error.message);
    pageErrors.push(error.message);
  });
}

async function openGame() {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 800});
  watchErrors(page);
  await page.goto(origin + '/');
  await settled(page);
  return page;
}

// Until the game waits for a key, the page has looked at the stored saves
// and the terminal has drawn all it was given.
async function settled(page, timeout = 15000) {
  await page.waitForFunction(() => {
    const game = window.duqitan && window.duqitan.game();
    return game && (game.waitsForInput() || game.ended) && window.duqitan.storageChecked;
  }, {timeout});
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

// Until the page's screen matches `pattern` (a typed line's echo, say, which
// may come a moment after the key); fails with the screen it shows.
async function untilScreen(page, pattern, timeout = 10000) {
  try {
    await page.waitForFunction(source => {
      const term = window.duqitan.terminal;
      const buffer = term.buffer.active;
      const rows = [];
      for (let i = 0; i < term.rows; i++) {
        rows.push(buffer.getLine(buffer.viewportY + i).translateToString(true));
      }
      return new RegExp(source).test(rows.join('\n').replace(/\s+$/, ''));
    }, {timeout}, pattern.source);
  } catch (error) {
    throw new Error(`the screen never matched ${pattern}:\n${await pageScreen(page)}`);
  }
  await settled(page);
}

// The desktop game given the same keys on its standard input, with its own
// save folder (and locale, zh_TW.UTF-8 for the Traditional game); its output
// drawn by a terminal like the page's.
function nativeOutput(keys, dataHome, locale = 'C.UTF-8') {
  try {
    return execFileSync(native, [], {
      input: keys.map(key => keyBytes[key] || key).join(''),
      env: {PATH: process.env.PATH, LANG: locale, XDG_DATA_HOME: dataHome},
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

// A copy the page stored (duqitan/vey.dat or duqitan/vey.dat.bak), read from
// the browser's IndexedDB, one character a byte; null when there is none.
async function storedCopy(page, name) {
  return page.evaluate(name => new Promise((resolve, reject) => {
    const opening = indexedDB.open('duqitan', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const got = opening.result.transaction('files').objectStore('files').get(name);
      got.onsuccess = () => {
        opening.result.close();
        resolve(got.result === undefined ? null :
                String.fromCharCode(...new Uint8Array(got.result)));
      };
      got.onerror = () => reject(got.error);
    };
  }), name);
}

// Puts copies in the page's IndexedDB as the page stores them (`copies`: a
// name for each, its bytes one character a byte, null to take it away).
async function storeCopies(page, copies) {
  return page.evaluate(copies => new Promise((resolve, reject) => {
    const opening = indexedDB.open('duqitan', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('files');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const writing = opening.result.transaction('files', 'readwrite');
      for (const [name, text] of Object.entries(copies)) {
        if (text === null)
          writing.objectStore('files').delete(name);
        else
          writing.objectStore('files').put(Uint8Array.from(text, c => c.charCodeAt(0)), name);
      }
      writing.oncomplete = () => {
        opening.result.close();
        resolve();
      };
      writing.onabort = () => reject(writing.error);
    };
  }), copies);
}

async function storedSave(page) { return storedCopy(page, 'duqitan/vey.dat'); }

async function noticeOf(page) { return page.$eval('#notice', n => n.textContent); }

function bytesOf(stored) { return Buffer.from(Array.from(stored, c => c.charCodeAt(0))); }

// The session's browser and address, once the suite has started.
const web = {
  get browser() { return browser; },
  get origin() { return origin; },
};

// The game in a browser context of its own (nothing stored), at `viewport`,
// `watch` (when given) run from the page's first moment.
async function freshPage(viewport = {width: 1280, height: 800}, watch = null) {
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (watch) await page.evaluateOnNewDocument(watch);
  await page.goto(web.origin + '/');
  await settled(page);
  return {context, page};
}

module.exports = {
  test, web, root, site, serveFolder, native, shots, tables, work, keyBytes, pageErrors, watchErrors, openGame,
  freshPage, settled, press, screenOf, pageScreen, untilScreen, nativeOutput, drawn, storedSave,
  storedCopy, storeCopies, noticeOf, bytesOf,
};
