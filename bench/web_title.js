// The browser game's time from navigation to its whole title screen in
// headless Chromium, against a page that only loads xterm.js and writes the
// same title bytes: node bench/web_title.js SITE TITLE_BYTES RUNS
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '..');
const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));
const [siteArgument, titleFile, runsText] = process.argv.slice(2);
const site = path.resolve(siteArgument);
const runs = Number(runsText || 15);
const title = fs.readFileSync(titleFile);

// The least a page can do to show the title: xterm.js, set up as the game's
// page sets it up (its screen's text kept for screen readers too), and the
// bytes written.
const minimal = `<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">
<link rel="stylesheet" href="xterm.css"></head><body><div id="terminal"></div>
<script src="xterm.js"></script><script>
const term = new Terminal({cols: 119, rows: 23, scrollback: 0, lineHeight: 1.1, convertEol: true,
                           cursorBlink: true, screenReaderMode: true,
                           fontFamily: '"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono", monospace'});
term.open(document.getElementById('terminal'));
window.duqitan = {terminal: term};
term.write(Uint8Array.from(atob('${title.toString('base64')}'), c => c.charCodeAt(0)));
</script></body></html>`;

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm'
};
// Two servers, one origin each: the game's service worker, which keeps the
// site once visited, then serves the game's page alone, never the baseline
// too (xterm.js from its cache would be a page that is not xterm.js alone).
const serve = (request, response) => {
  const name = request.url.split('?')[0];
  if (name === '/minimal.html') {
    response.writeHead(200, {'Content-Type': 'text/html'});
    response.end(minimal);
    return;
  }
  const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(site) || !fs.existsSync(file)) {
    response.writeHead(404, {'Content-Type': 'text/html'});
    response.end('<!doctype html><title>not found</title>');
    return;
  }
  response.writeHead(
      200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  response.end(fs.readFileSync(file));
};
const servers = [http.createServer(serve), http.createServer(serve)];

// Watches the terminal from the page's first moment: the time at which its
// last row of the title (the prompt) has been drawn.
function watchForTitle() {
  const check = () => {
    const term = window.duqitan && window.duqitan.terminal;
    if (term) {
      const buffer = term.buffer.active;
      for (let i = 0; i < term.rows; i++) {
        const line = buffer.getLine(i);
        if (line && line.translateToString(true).includes('您的选择')) {
          window.titleShownAt = performance.now();
          return;
        }
      }
    }
    setTimeout(check, 1);
  };
  check();
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  for (const server of servers) await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const [game, baseline] = servers.map(server => `http://127.0.0.1:${server.address().port}`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'duqitan-bench-'));
  const args = [
    '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    userDataDir: profile,
  });
  const times = {game: [], minimal: []};
  // Side by side: one of each in turn, the first pair only to warm the cache.
  for (let run = 0; run <= runs; run++) {
    for (const [kind, url] of [['game', game + '/'], ['minimal', baseline + '/minimal.html']]) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(watchForTitle);
      await page.goto(url);
      await page.waitForFunction(() => window.titleShownAt !== undefined, {timeout: 20000});
      const shown = await page.evaluate(() => window.titleShownAt);
      if (run > 0) times[kind].push(shown);
      await page.close();
    }
  }
  await browser.close();
  servers.forEach(server => server.close());
  fs.rmSync(profile, {recursive: true, force: true});
  console.log(
      `game_ms=${median(times.game).toFixed(1)} minimal_ms=${median(times.minimal).toFixed(1)}`);
})();
