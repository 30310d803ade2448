// The page for every player: Tab leaves the terminal, every control works
// from the keyboard with its focus in sight, the switches (high contrast, a
// still cursor, the text size, the fight log) apply and survive a reload,
// reduced motion stops the cursor, the fight log's region holds the fight's
// lines and the 说明 dialog opens and closes with the keyboard.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test, web, root, shots, freshPage, settled, press, pageScreen, untilScreen} = require('./helpers');

// Counts what the page hands the game from now on.
async function countTyped(page) {
  await page.evaluate(() => {
    const game = window.duqitan.game();
    const type = game.typeBytes;
    window.typedBytes = [];
    game.typeBytes = bytes => {
      window.typedBytes.push(...bytes);
      type(bytes);
    };
  });
}

const focused = page => page.evaluate(() => document.activeElement.id ||
                                        document.activeElement.className);
const onTerminal = page => page.evaluate(
    () => document.activeElement === document.querySelector('.xterm-helper-textarea'));

test('Tab and Shift-Tab leave the terminal for every control, with the focus ring, and send the game nothing',
     async () => {
       const {context, page} = await freshPage();
       await countTyped(page);
       assert.ok(await onTerminal(page));
       const visited = [];
       for (let i = 0; i < 10; i++) {
         await page.keyboard.press('Tab');
         visited.push(await focused(page));
         const ring = await page.evaluate(() => {
           const style = getComputedStyle(document.activeElement);
           return {style: style.outlineStyle, width: parseFloat(style.outlineWidth)};
         });
         assert.strictEqual(ring.style, 'solid', `the ring on ${visited[i]}`);
         assert.ok(ring.width >= 2, `the ring on ${visited[i]} is ${ring.width}px`);
       }
       assert.deepStrictEqual(visited, [
         'download', 'import', 'record', 'script', 'help', 'show-log', 'contrast', 'still-cursor',
         'smaller', 'larger'
       ]);
       for (let i = 0; i < 10; i++) await page.keyboard.down('Shift'), await page.keyboard.press('Tab'),
           await page.keyboard.up('Shift');
       assert.ok(await onTerminal(page));
       // Tab and Shift-Tab were never the game's: the title still waits for its choice.
       assert.deepStrictEqual(await page.evaluate(() => window.typedBytes), []);
       assert.match(await pageScreen(page), /您的选择：$/);
       // A control takes Enter and Space as a click.
       await page.focus('#show-log');
       await page.keyboard.press('Enter');
       assert.strictEqual(await page.$eval('#show-log', b => b.getAttribute('aria-pressed')), 'true');
       await page.keyboard.press('Space');
       assert.strictEqual(await page.$eval('#show-log', b => b.getAttribute('aria-pressed')), 'false');
       await context.close();
     });

// WCAG's contrast ratio of two colours #rrggbb.
function contrast(one, two) {
  const luminance = hex => {
    const [r, g, b] = [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16) / 255).map(
        c => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(one), luminance(two)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// Every colour the game draws in, from its own table: the SGR codes of
// colourStart, and the terminal's own foreground.
function gameColours() {
  const source = fs.readFileSync(path.join(root, 'src/console/colour.h'), 'utf8');
  const codes = [...source.matchAll(/return "\\x1b\[([0-9;]+)m"/g)].map(m => m[1]);
  assert.ok(codes.length >= 9, `the colour table gave ${codes}`);
  const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
  return [['0', 'foreground']].concat(codes.map(code => {
    const parts = code.split(';').map(Number);
    const colour = parts.find(p => p >= 30 && p <= 37);
    if (colour === undefined) return [code, 'foreground'];  // the end of a colour
    // xterm.js draws bold text in the bright colours.
    const bright = parts.includes(1);
    const name = names[colour - 30];
    return [code, bright ? 'bright' + name[0].toUpperCase() + name.slice(1) : name];
  }));
}

test('High contrast gives every colour the game uses at least 4.5:1 and survives a reload',
     async () => {
       const {context, page} = await freshPage();
       const usual = await page.evaluate(() => window.duqitan.terminal.options.theme);
       assert.deepStrictEqual(usual, {background: '#000000', foreground: '#c0c0c0'});
       await page.focus('#contrast');
       await page.keyboard.press('Enter');
       await page.reload();
       await settled(page);
       const options = await page.evaluate(() => {
         const term = window.duqitan.terminal;
         return {theme: term.options.theme, ratio: term.options.minimumContrastRatio};
       });
       assert.strictEqual(await page.$eval('#contrast', b => b.getAttribute('aria-pressed')), 'true');
       assert.strictEqual(options.ratio, 4.5);
       const background = options.theme.background;
       console.log('colour pairs with 高对比度 on (SGR code, colour, background, ratio):');
       for (const [code, name] of gameColours()) {
         const colour = options.theme[name];
         assert.match(colour || '', /^#[0-9a-f]{6}$/, `the palette's ${name}`);
         const ratio = contrast(colour, background);
         console.log(`  ESC[${code}m ${name} ${colour} on ${background}: ${ratio.toFixed(2)}:1`);
         assert.ok(ratio >= 4.5, `${name} ${colour} is ${ratio.toFixed(2)}:1`);
       }
       // The page's own text and buttons too.
       const pageColours = await page.evaluate(() => ['#notice', '#download', '#log'].map(selector => {
         const style = getComputedStyle(document.querySelector(selector));
         return [selector, style.color, style.backgroundColor];
       }));
       const hex = rgb => '#' + rgb.match(/\d+/g).slice(0, 3).map(
                                   n => Number(n).toString(16).padStart(2, '0')).join('');
       for (const [selector, colour, back] of pageColours) {
         const behind = back === 'rgba(0, 0, 0, 0)' ? '#000000' : hex(back);
         const ratio = contrast(hex(colour), behind);
         console.log(`  ${selector} ${hex(colour)} on ${behind}: ${ratio.toFixed(2)}:1`);
         assert.ok(ratio >= 4.5, `${selector} is ${ratio.toFixed(2)}:1`);
       }
       // A fight's gauges (red and blue) as the page shows them, for the eye.
       await page.focus('.xterm-helper-textarea');
       for (const key of ['1', 'x', ' ', '4']) await press(page, key);
       await page.screenshot({path: path.join(shots, 'web-contrast.png')});
       await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true});
       await new Promise(resolve => setTimeout(resolve, 300));
       await page.screenshot({path: path.join(shots, 'web-contrast-phone.png')});
       await context.close();
     });

test('A still cursor, by the switch or by reduced motion, and the switch survives a reload',
     async () => {
       const blinks = page => page.evaluate(() => window.duqitan.terminal.options.cursorBlink);
       const blinking = page => page.evaluate(
           () => document.querySelector('.xterm-cursor-blink, [class*="cursor-blink"]') !== null);
       const {context, page} = await freshPage();
       assert.strictEqual(await blinks(page), true);
       assert.strictEqual(await blinking(page), true);
       await page.click('#still-cursor');
       await page.reload();
       await settled(page);
       await page.focus('.xterm-helper-textarea');
       assert.strictEqual(await blinks(page), false);
       assert.strictEqual(await blinking(page), false);
       await context.close();

       const reduced = await freshPage();
       await reduced.page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
       await reduced.page.reload();
       await settled(reduced.page);
       await reduced.page.focus('.xterm-helper-textarea');
       assert.strictEqual(await blinks(reduced.page), false);
       assert.strictEqual(await blinking(reduced.page), false);
       // Its switch is still the player's own.
       assert.strictEqual(
           await reduced.page.$eval('#still-cursor', b => b.getAttribute('aria-pressed')), 'false');
       await reduced.context.close();
     });

test('A+ and A− leave the fit for a size that stays through a resize, the zoom and a reload',
     async () => {
       const {context, page} = await freshPage();
       const size = () => page.evaluate(() => window.duqitan.terminal.options.fontSize);
       const fitted = await size();
       for (let i = 0; i < 6; i++) await page.click('#larger');
       await page.click('#smaller');
       assert.strictEqual(await size(), Math.round(fitted) + 5);
       // Larger than the window: the page scrolls rather than shrink it back.
       await page.setViewport({width: 1000, height: 600});
       await new Promise(resolve => setTimeout(resolve, 300));
       assert.strictEqual(await size(), Math.round(fitted) + 5);
       assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight));
       await page.reload();
       await settled(page);
       assert.strictEqual(await size(), Math.round(fitted) + 5);
       // 适应窗口 gives the fit back.
       await page.click('#fit');
       await page.setViewport({width: 1280, height: 800});
       await page.waitForFunction(want => Math.abs(window.duqitan.terminal.options.fontSize - want) < 0.3,
                                  {}, fitted);
       assert.strictEqual(await page.$eval('#fit', b => b.hidden), true);
       await context.close();
     });

// Lines of the region the scroll cuts: each line box of an entry either
// wholly in the region's view or wholly out of it.
function cutLines() {
  const region = document.getElementById('log');
  const box = region.getBoundingClientRect();
  const top = box.top + region.clientTop;
  const bottom = top + region.clientHeight;
  const cut = [];
  for (const entry of region.children) {
    const lines = document.createRange();
    lines.selectNodeContents(entry);
    for (const line of lines.getClientRects()) {
      const inView = line.bottom > top + 0.5 && line.top < bottom - 0.5;
      if (inView && (line.top < top - 0.5 || line.bottom > bottom + 0.5)) cut.push(entry.textContent);
    }
  }
  return cut;
}

test('The fight log\'s region holds a fight\'s lines, shown under the terminal by its remembered switch, in whole lines, saying what it holds while empty',
     async () => {
       const {context, page} = await freshPage();
       const region = await page.$eval('#log', r => ({
                                         role: r.getAttribute('role'),
                                         live: r.getAttribute('aria-live'),
                                         seen: r.offsetHeight > 1,
                                       }));
       assert.deepStrictEqual(region, {role: 'log', live: 'polite', seen: false});
       // Shown while empty: a box of a few lines that says what will come.
       await page.click('#show-log');
       const empty = await page.$eval('#log', r => ({
                                        height: r.clientHeight,
                                        line: parseFloat(getComputedStyle(r).lineHeight),
                                        says: getComputedStyle(r, '::before').content,
                                      }));
       assert.ok(empty.height >= 3 * empty.line, `an empty log ${empty.height}px high`);
       assert.match(empty.says, /战斗/);
       await page.focus('.xterm-helper-textarea');
       // A new game and fights with the first guardian, by normal attacks to
       // their end, until the lines are more than the box shows.
       for (const key of ['1', 'x', ' ']) await press(page, key);
       const scrolls = () => page.$eval('#log', r => r.scrollHeight > r.clientHeight);
       for (let fight = 0; fight < 5 && !await scrolls(); fight++) {
         await press(page, '4');
         for (let i = 0; i < 40 && /A\.普通攻击/.test(await pageScreen(page)); i++) {
           await press(page, 'a');
         }
         while (!/0\.存档并退出游戏/.test(await pageScreen(page))) await press(page, 'x');
       }
       assert.ok(await scrolls(), 'the fights gave more lines than the box shows');
       assert.ok(await page.$eval('#log', r => r.scrollTop + r.clientHeight >= r.scrollHeight - 1),
                 'the newest line is in view');
       assert.strictEqual(await page.$eval('#log', r => getComputedStyle(r, '::before').content), 'none');
       assert.deepStrictEqual(await page.evaluate(cutLines), []);
       await page.screenshot({path: path.join(shots, 'web-log.png')});
       const lines = await page.$$eval('#log p', entries => entries.map(e => e.textContent));
       // The same lines as the game's own log (L), newest last.
       await press(page, 'l');
       const screen = await pageScreen(page);
       for (const line of lines.slice(-3)) assert.ok(screen.includes(line), `${line} on\n${screen}`);
       await page.reload();
       await settled(page);
       assert.strictEqual(await page.$eval('#log', r => r.offsetHeight > 1), true);
       assert.strictEqual(await page.$eval('#show-log', b => b.getAttribute('aria-pressed')), 'true');
       await context.close();
     });

test('The fight log\'s region keeps the newest 200 lines', async () => {
  const {context, page} = await freshPage();
  const kept = count => page.evaluate(count => {
    for (let i = 1; i <= count; i++) duqitanPage.log.add(`line ${i}`);
    const entries = [...document.querySelectorAll('#log p')].map(p => p.textContent);
    document.getElementById('log').replaceChildren();
    return [entries.length, entries[0], entries[entries.length - 1]];
  }, count);
  assert.deepStrictEqual(await kept(200), [200, 'line 1', 'line 200']);
  assert.deepStrictEqual(await kept(201), [200, 'line 2', 'line 201']);
  await context.close();
});

// Every line of the fight log the game makes, from the page's first moment.
function watchEvents() {
  window.eventsMade = [];
  let create;
  Object.defineProperty(window, 'createDuqitan', {
    get: () => options => {
      const given = options.onEvent;
      options.onEvent = line => {
        window.eventsMade.push(line);
        given(line);
      };
      return create(options);
    },
    set: made => { create = made; },
  });
}

test('The fight log\'s lines made before its part has loaded reach the region, in the order made',
     async () => {
       const context = await web.browser.createBrowserContext();
       const page = await context.newPage();
       await page.evaluateOnNewDocument(watchEvents);
       // log.js, and help.js after it, held back until let go.
       const held = {};
       await page.setRequestInterception(true);
       page.on('request', request => {
         const name = request.url().split('/').pop();
         if (name === 'log.js' || name === 'help.js')
           held[name] = request;
         else
           request.continue();
       });
       const shown = pattern => page.waitForFunction(source => {
         const term = window.duqitan && window.duqitan.terminal;
         const game = window.duqitan && window.duqitan.game();
         if (!game || !game.waitsForInput()) return false;
         const rows = [];
         for (let i = 0; i < term.rows; i++) rows.push(term.buffer.active.getLine(i).translateToString(true));
         return new RegExp(source).test(rows.join('\n'));
       }, {timeout: 15000}, pattern.source);
       const made = () => page.evaluate(() => window.eventsMade.length);
       const attack = async () => {
         const before = await made();
         await page.keyboard.type('a');
         await page.waitForFunction(n => window.eventsMade.length > n, {timeout: 15000}, before);
         await shown(/./);
       };
       await page.goto(web.origin + '/');
       await shown(/您的选择/);
       for (const [key, screen] of [['1', /./], ['x', /./], [' ', /0\.存档并退出游戏/], ['4', /A\.普通攻击/]]) {
         await page.keyboard.type(key);
         await shown(screen);
       }
       await attack();
       assert.strictEqual(await page.evaluate(() => duqitanPage.log), undefined, 'log.js is held');
       assert.strictEqual(await page.$$eval('#log p', entries => entries.length), 0);
       // log.js comes; then, while a later part is still on its way, one more blow.
       while (!held['log.js']) await new Promise(resolve => setTimeout(resolve, 20));
       held['log.js'].continue();
       await page.waitForFunction(() => duqitanPage.log !== undefined, {timeout: 15000});
       if (/A\.普通攻击/.test(await pageScreen(page))) await attack();
       while (!held['help.js']) await new Promise(resolve => setTimeout(resolve, 20));
       held['help.js'].continue();
       await settled(page);
       const lines = await page.$$eval('#log p', entries => entries.map(e => e.textContent));
       assert.ok(lines.length >= 1);
       assert.deepStrictEqual(lines, await page.evaluate(() => window.eventsMade));
       await context.close();
     });

// Each of the dialog's ways out gives the keys back to the game: its
// button, then a key of the game's; Escape, then '4', which starts a fight.
test('The 说明 dialog shows the game\'s own help, opens and closes with the keyboard, and gives the keys back to the game',
     async () => {
       const {context, page} = await freshPage();
       for (const key of ['1', 'x', ' ']) await press(page, key);
       const map = await pageScreen(page);
       while (await focused(page) !== 'help') await page.keyboard.press('Tab');
       await page.keyboard.press('Enter');
       assert.strictEqual(await page.$eval('#help-dialog', d => d.open), true);
       assert.strictEqual(await focused(page), 'help-close');
       const text = await page.$eval('#help-text', t => t.textContent);
       assert.match(text, /战斗中按菜单以外的任何键都算逃跑/);
       // Keys typed while it is open are not the game's.
       await countTyped(page);
       await page.keyboard.type('4');
       assert.deepStrictEqual(await page.evaluate(() => window.typedBytes), []);
       await page.keyboard.press('Enter');  // on 关闭
       assert.strictEqual(await page.$eval('#help-dialog', d => d.open), false);
       await page.waitForFunction(
           () => document.activeElement === document.querySelector('.xterm-helper-textarea'));
       assert.strictEqual(await pageScreen(page), map);
       // The text is the game's '?' screen, line for line.
       await press(page, '?');
       await untilScreen(page, /按0返回$/);
       // (The screen gives a quotation mark a second column, a blank.)
       const bare = line => line.replace(/\s+/g, '');
       const screen = (await pageScreen(page)).split('\n').map(bare);
       for (const line of text.trimEnd().split('\n')) {
         assert.ok(screen.includes(bare(line)), `${line} on the ? screen`);
       }
       await press(page, '0');
       await untilScreen(page, /0\.存档并退出游戏/);
       // Opened with Space, closed by Escape.
       await page.focus('#help');
       await page.keyboard.press('Space');
       assert.strictEqual(await page.$eval('#help-dialog', d => d.open), true);
       await page.keyboard.press('Escape');
       assert.strictEqual(await page.$eval('#help-dialog', d => d.open), false);
       await page.waitForFunction(
           () => document.activeElement === document.querySelector('.xterm-helper-textarea'));
       await press(page, '4');
       await untilScreen(page, /A\.普通攻击/);
       await context.close();
     });
