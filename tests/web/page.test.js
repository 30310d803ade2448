// The game's page in headless Chromium: a session typed into the page, the
// same keys given to the desktop game, and what each shows compared; the
// save through a reload, the download, refused imports and a second window;
// the page at a phone's sizes and its touch keys, a flood of pasted keys, and
// the largest save the page's store writes and reads.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {
  test, web, shots, tables, work, keyBytes, pageErrors, watchErrors, openGame, settled, press,
  pageScreen, untilScreen, nativeOutput, drawn, storedSave, noticeOf, bytesOf,
} = require('./helpers');

// A new game with the second hero, the map switched and back (the right arrow
// arrives as the lead code and 'M', as on the Windows console), a journey, a
// purchase, and '0'. Then, after a reload, the game continued and a fight begun.
const firstSession = ['1', 'x', 'd', ' ', 'm', 'ArrowRight', '5', '1', '6', '1', '0', '0'];
const secondSession = ['2', '4'];

test('The browser\'s GBK codec gives what the Linux one gives for every character', async () => {
  const blank = await web.browser.newPage();
  let lines;
  try {
    await blank.goto(web.origin + '/tables/');  // a page of the site's own origin
    lines = await blank.evaluate(() => new Promise(resolve => {
                                   const printed = [];
                                   const script = document.createElement('script');
                                   script.src = '/tables/gbk_table.js';
                                   script.onload = () => createDuqitan({
                                     print: line => printed.push(line),
                                     postRun: [() => resolve(printed)],
                                   });
                                   document.head.appendChild(script);
                                 }));
  } finally {
    await blank.close();
  }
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
  assert.strictEqual(
      await noticeOf(page),
      '英雄已存档在此浏览器的存储中，“下载存档”可取一份副本。游戏已结束。按任意键重新开始。');
});

test('A run that ends without a save says only that it has ended', async () => {
  const context = await web.browser.createBrowserContext();
  const quitting = await context.newPage();
  await quitting.goto(web.origin + '/');
  await settled(quitting);
  await press(quitting, '3');
  assert.strictEqual(await noticeOf(quitting), '游戏已结束。按任意键重新开始。');
  await context.close();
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
  assert.strictEqual(await noticeOf(page), '存档已损坏，无法读取,请重启游戏');
  assert.strictEqual(await storedSave(page), before);
  // The kept hero plays on, and the refusal goes.
  await press(page, 'x');
  assert.strictEqual(await noticeOf(page), '');
});

test('An empty file and one larger than any save are refused on import, the stored one kept',
     async () => {
       const before = await storedSave(page);
       const empty = path.join(work, 'empty', 'vey.dat');
       fs.mkdirSync(path.dirname(empty));
       fs.writeFileSync(empty, '');
       // Sparse files of the largest save's size (read, and refused as no
       // save), one byte more and 1.1 GB: the page must refuse those two by
       // their size without reading them.
       const largest = 67108864;
       const sparse = (name, size) => {
         const file = path.join(work, name, 'vey.dat');
         fs.mkdirSync(path.dirname(file));
         fs.writeFileSync(file, '');
         fs.truncateSync(file, size);
         return file;
       };
       const damaged = '存档已损坏，无法读取,请重启游戏';
       const cases = [
         {file: empty, says: '文件为空，没有存档内容,请重启游戏'},
         {file: sparse('largest', largest), says: damaged},
         {file: sparse('larger', largest + 1), says: damaged},
         {file: sparse('huge', 1100 * 1000 * 1000), says: damaged},
       ];
       const errors = pageErrors.length;
       // The sizes of the files the page reads.
       await page.evaluate(() => {
         const read = File.prototype.arrayBuffer;
         window.filesRead = [];
         File.prototype.arrayBuffer = function() {
           window.filesRead.push(this.size);
           return read.call(this);
         };
       });
       for (const c of cases) {
         const input = await page.$('#import-file');
         await input.uploadFile(c.file);
         await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
         assert.strictEqual(await noticeOf(page), c.says, c.file);
         assert.strictEqual(await storedSave(page), before, c.file);
         await press(page, 'x');
         assert.strictEqual(await noticeOf(page), '', c.file);
       }
       assert.deepStrictEqual(await page.evaluate(() => window.filesRead), [0, largest]);
       assert.deepStrictEqual(pageErrors.slice(errors), []);
     });

test('A second window of the game says so and leaves the save alone', async () => {
  const before = await storedSave(page);
  // A save left in localStorage is for the window that holds the game to move in.
  await page.evaluate(() => localStorage.setItem('duqitan/vey.dat', 'left'));
  const second = await openGame();
  try {
    assert.strictEqual(await second.evaluate(() => localStorage.getItem('duqitan/vey.dat')), 'left');
    assert.strictEqual(await pageScreen(second), '游戏已在另一个窗口中运行，请先退出该游戏');
    // The import button repeats what the game said, and opens no file.
    await second.click('#import');
    assert.strictEqual(await noticeOf(second), '游戏已在另一个窗口中运行，请先退出该游戏');
    // So does 恢复上一个存档, which restores nothing.
    await second.evaluate(() => {
      document.getElementById('notice').textContent = '';
      document.getElementById('restore').click();
    });
    assert.strictEqual(await noticeOf(second), '游戏已在另一个窗口中运行，请先退出该游戏');
    assert.strictEqual(await storedSave(second), before);
  } finally {
    await second.close();
    await page.evaluate(() => localStorage.removeItem('duqitan/vey.dat'));
  }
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
  const context = await web.browser.createBrowserContext();
  const closed = await context.newPage();
  await closed.evaluateOnNewDocument(() => {
    for (const storage of ['indexedDB', 'localStorage']) {
      Object.defineProperty(window, storage, {
        get() { throw new DOMException('storage is off', 'SecurityError'); },
      });
    }
  });
  await closed.goto(web.origin + '/');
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

// The gear's name committed as an input method gives it (composed, then
// committed whole), and as some phone keyboards and voice input give it
// (inserted at once, no composition, with or without a key the keyboard
// leaves unnamed before it): taken once each way, and worn.
test('A typed name takes Chinese from an input method whole, composed or not, once, and Backspace takes back a character',
     async () => {
       for (const [composed, unnamedKey] of [[true, false], [false, false], [false, true]]) {
         const context = await web.browser.createBrowserContext();
         const typing = await context.newPage();
         await typing.goto(web.origin + '/');
         await settled(typing);
         // A new game, the character menu, equipment, wear.
         for (const key of ['1', 'x', 'd', ' ', '1', '2', '1']) await press(typing, key);
         assert.match(await pageScreen(typing), /请输入你想穿戴的装备名字：$/);
         const cdp = await typing.createCDPSession();
         if (composed) {
           await cdp.send(
               'Input.imeSetComposition', {text: '草木剑', selectionStart: 3, selectionEnd: 3});
         }
         if (unnamedKey) {
           // As such a keyboard gives it, in one go: the key, the text in the
           // terminal's text area, and the input event that says so.
           await typing.evaluate(text => {
             const area = document.querySelector('.xterm-helper-textarea');
             const key = new KeyboardEvent('keydown', {key: 'Unidentified', bubbles: true});
             Object.defineProperty(key, 'keyCode', {get: () => 229});
             area.dispatchEvent(key);
             area.value += text;
             area.dispatchEvent(
                 new InputEvent('input', {inputType: 'insertText', data: text, bubbles: true}));
           }, '草木剑');
         } else {
           await cdp.send('Input.insertText', {text: '草木剑'});
         }
         // xterm.js hands a composition over a moment after it ends: the next
         // key goes once the game has echoed it.
         await untilScreen(typing, /请输入你想穿戴的装备名字：\n草木剑$/);
         await press(typing, 'X');
         await untilScreen(typing, /请输入你想穿戴的装备名字：\n草木剑X$/);
         await typing.keyboard.press('Backspace');
         await untilScreen(typing, /请输入你想穿戴的装备名字：\n草木剑$/);
         await typing.keyboard.press('Enter');
         await untilScreen(typing, /穿戴成功!/);
         await context.close();
       }
     });

test('A typed line across the window\'s edge stays in step with the screen as Backspace takes it back',
     async () => {
       const context = await web.browser.createBrowserContext();
       const typing = await context.newPage();
       await typing.goto(web.origin + '/');
       await settled(typing);
       for (const key of ['1', 'x', 'd', ' ', '1', '2', '1']) await press(typing, key);
       const columns = await typing.evaluate(() => window.duqitan.terminal.cols);
       assert.strictEqual(columns, 119);
       // 120 letters: a whole row of 119 and one on the row below.
       await typing.keyboard.type('a'.repeat(120));
       await untilScreen(typing, /请输入你想穿戴的装备名字：\na{119}\na$/);
       // Backspace takes back the one below, and the cursor goes up to the row's end.
       await typing.keyboard.press('Backspace');
       await untilScreen(typing, /请输入你想穿戴的装备名字：\na{119}$/);
       await typing.keyboard.press('Backspace');
       await untilScreen(typing, /请输入你想穿戴的装备名字：\na{118}$/);
       // Typed again from there, the letters land where the line says they are.
       await typing.keyboard.type('bc');
       await untilScreen(typing, /请输入你想穿戴的装备名字：\na{118}b\nc$/);
       const cursor = await typing.evaluate(() => {
         const buffer = window.duqitan.terminal.buffer.active;
         return [buffer.cursorX, buffer.cursorY];
       });
       const rows = (await pageScreen(typing)).split('\n');
       assert.deepStrictEqual(cursor, [1, rows.length - 1]);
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
  assert.strictEqual(await noticeOf(page), '存档已导入：选“2.再续前缘”继续。');
  await press(page, '2');
  assert.strictEqual(await pageScreen(page), await drawn(page, nativeOutput(['2'], desktop)));
  assert.strictEqual(await noticeOf(page), '');
  await page.reload();
  await settled(page);
  assert.strictEqual(await noticeOf(page), '', 'said once, not again on the next visit');
});

// Until the fit has rested (the font the same for ten frames); fails when it never does.
async function fitRested(page) {
  await page.evaluate(() => new Promise((rested, restless) => {
    let font = null;
    let still = 0;
    let frames = 0;
    const look = () => {
      const now = window.duqitan.terminal.options.fontSize;
      still = now === font ? still + 1 : 0;
      font = now;
      if (still >= 10) return rested();
      if (++frames > 300) return restless(new Error(`the font never rests: ${font}`));
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));
}

// Where the terminal's box, the screen inside it and the keys lie, once the
// font has stopped changing.
async function layoutOf(page) {
  await fitRested(page);
  return page.evaluate(() => {
    const box = document.getElementById('terminal');
    const rect = element => element.getBoundingClientRect().toJSON();
    return {
      font: window.duqitan.terminal.options.fontSize,
      width: window.innerWidth,
      height: window.innerHeight,
      box: rect(box),
      screen: rect(document.querySelector('.xterm-screen')),
      controls: rect(document.getElementById('controls')),
      scrolls: box.scrollWidth > box.clientWidth,
      scrollLeft: box.scrollLeft,
      turn: !document.getElementById('turn').hidden,
    };
  });
}

// A finger drawn across the screen from right to left.
async function swipeLeft(page, across) {
  const cdp = await page.createCDPSession();
  const y = (across.top + across.bottom) / 2;
  const points = x => [{x, y}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points(across.right - 5)});
  for (let x = across.right - 25; x >= across.left + 5; x -= 20) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points(x)});
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

function assertInside(inner, outer, what) {
  const slack = 0.5;
  assert.ok(
      inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
          inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack,
      `${what}: ${JSON.stringify(inner)} outside ${JSON.stringify(outer)}`);
}

async function openSized(context, size) {
  const sized = await context.newPage();
  watchErrors(sized);
  await sized.setViewport({
    width: size.width,
    height: size.height,
    hasTouch: size.touch,
    isMobile: size.touch,
    deviceScaleFactor: size.touch ? 3 : 1,
  });
  await sized.goto(web.origin + '/');
  await settled(sized);
  return sized;
}

test('At every size the screen lies in the window and each of its columns can be reached',
     async () => {
       // `scrolls`: too narrow for the whole screen at a readable size, so it
       // scrolls sideways; `turn`: the page says to turn the phone.
       const sizes = [
         {width: 390, height: 844, touch: true, scrolls: true, turn: true},
         {width: 844, height: 390, touch: true, scrolls: false, turn: false},
         // On its side already: nothing to turn.
         {width: 667, height: 375, touch: true, scrolls: true, turn: false},
         {width: 1280, height: 800, touch: false, scrolls: false, turn: false},
         // A low window, where a fit that does not come to rest steps between two sizes.
         {width: 1280, height: 390, touch: false, scrolls: false, turn: false},
       ];
       for (const size of sizes) {
         const name = `${size.width}x${size.height}`;
         const context = await web.browser.createBrowserContext();
         const sized = await openSized(context, size);
         const at = await layoutOf(sized);
         const window = {left: 0, top: 0, right: at.width, bottom: at.height};
         assertInside(at.box, window, `${name}: the terminal's box`);
         assertInside(at.controls, window, `${name}: the keys and buttons`);
         assert.ok(at.controls.top >= at.box.bottom - 0.5, `${name}: the keys are under the screen`);
         assert.strictEqual(at.scrolls, size.scrolls, name);
         assert.strictEqual(at.turn, size.turn, `${name}: 横屏游玩更清晰`);
         if (size.turn) assert.match(await sized.$eval('#turn', n => n.textContent), /^横屏游玩更清晰$/);
         if (size.scrolls) {
           assert.ok(at.font >= 10, `${name}: a font of ${at.font} px cannot be read`);
         }
         // The first column in view, then, after a swipe, the last one.
         assert.ok(at.screen.left >= at.box.left - 0.5, `${name}: the first column is cut off`);
         await sized.screenshot({path: path.join(shots, `web-${name}.png`)});
         if (size.touch) {
           await swipeLeft(sized, at.box);
         } else {
           await sized.$eval('#terminal', box => { box.scrollLeft = box.scrollWidth; });
         }
         const end = await layoutOf(sized);
         assert.ok(end.screen.right <= end.box.right + 0.5, `${name}: the last column is cut off`);
         if (size.scrolls) {
           assert.ok(end.scrollLeft > 0);
           await sized.screenshot({path: path.join(shots, `web-${name}-swiped.png`)});
         }
         assert.match(await pageScreen(sized), /1\.新的开始/);
         await context.close();
       }
     });

test('At a phone\'s sizes and a desktop\'s every key and button lies in the window or is scrolled into it, its label on one line, and 说明 opens at its top with 关闭 in view',
     async () => {
       const sizes = [
         {width: 844, height: 390, touch: true},
         {width: 667, height: 375, touch: true},
         {width: 390, height: 844, touch: true},
         {width: 1280, height: 800, touch: false},
         {width: 1280, height: 800, touch: true},
       ];
       for (const size of sizes) {
         const name = `${size.width}x${size.height}${size.touch ? '-touch' : ''}`;
         const context = await web.browser.createBrowserContext();
         const sized = await openSized(context, size);
         // With the buttons that come in play (恢复上一个存档, 适应窗口) there too.
         await sized.$$eval('main button[hidden]', hidden => hidden.forEach(b => { b.hidden = false; }));
         await sized.evaluate(() => duqitanPage.fitting.refit());
         await fitRested(sized);
         await sized.screenshot({path: path.join(shots, `web-controls-${name}.png`)});
         const buttons = await sized.$$eval('main button', all => all.map(b => b.id || b.textContent));
         const touchKeys = await sized.$$eval('#touch-keys button', keys => keys.filter(
             key => key.getClientRects().length > 0).length);
         assert.strictEqual(touchKeys > 0, size.touch, `${name}: the touch keys are there`);
         let seen = 0;
         for (let i = 0; i < buttons.length; i++) {
           const at = await sized.evaluate(i => {
             const button = document.querySelectorAll('main button')[i];
             if (button.getClientRects().length === 0) return null;  // not on this page
             button.scrollIntoView({block: 'nearest', inline: 'nearest'});
             const label = document.createRange();
             label.selectNodeContents(button);
             return {
               box: button.getBoundingClientRect().toJSON(),
               lines: new Set([...label.getClientRects()].map(r => Math.round(r.top))).size,
               window: {left: 0, top: 0, right: document.documentElement.clientWidth,
                        bottom: document.documentElement.clientHeight},
             };
           }, i);
           if (!at) continue;
           seen++;
           assertInside(at.box, at.window, `${name}: ${buttons[i]}`);
           assert.strictEqual(at.lines, 1, `${name}: ${buttons[i]} on ${at.lines} lines`);
         }
         assert.ok(seen >= (size.touch ? 35 : 11), `${name}: ${seen} keys and buttons`);
         // The last one scrolled into view: the end of the row.
         await sized.screenshot({path: path.join(shots, `web-controls-${name}-end.png`)});
         // 说明 opens at its heading, with 关闭 in view however long the text.
         await sized.$eval('#help', help => help.click());
         const dialog = await sized.evaluate(() => {
           const rect = id => document.getElementById(id).getBoundingClientRect().toJSON();
           return {box: rect('help-dialog'), heading: rect('help-title'), close: rect('help-close')};
         });
         await sized.screenshot({path: path.join(shots, `web-help-${name}.png`)});
         assertInside(dialog.heading, dialog.box, `${name}: the help's heading`);
         assertInside(dialog.close, dialog.box, `${name}: 关闭`);
         assertInside(dialog.box, {left: 0, top: 0, right: size.width, bottom: size.height},
                      `${name}: the help`);
         await context.close();
       }
     });

test('The whole screen stays in view when the window shrinks', async () => {
  const context = await web.browser.createBrowserContext();
  const sized = await openSized(context, {width: 1280, height: 800, touch: false});
  const large = await layoutOf(sized);
  await sized.setViewport({width: 700, height: 420});
  await sized.waitForFunction(
      size => window.duqitan.terminal.options.fontSize < size, {}, large.font);
  const small = await layoutOf(sized);
  assertInside(small.box, {left: 0, top: 0, right: 700, bottom: 420}, 'the terminal\'s box');
  await sized.$eval('#terminal', box => { box.scrollLeft = box.scrollWidth; });
  const end = await layoutOf(sized);
  assert.ok(end.screen.right <= end.box.right + 0.5, 'the last column is cut off');
  assert.strictEqual(small.turn, false, 'a window on its side has nothing to turn');
  assert.match(await pageScreen(sized), /1\.新的开始/);
  await context.close();
});

test('The touch keys send what the prompts take: Y opens the item list, J, L and ? their screens',
     async () => {
       const context = await web.browser.createBrowserContext();
       const phone = await openSized(context, {width: 390, height: 844, touch: true});
       const tap = async label => {
         await phone.tap(`#touch-keys button[aria-label="${label}"]`);
         await new Promise(resolve => setTimeout(resolve, 20));
         await settled(phone);
       };
       // A new game, past the intro, the next hero chosen, then 战绩, the fight
       // log and the help, each left by 0: each screen the desktop game's for the same keys.
       const keys = [];
       for (const [label, key] of [
              ['按键 1', '1'], ['空格', ' '], ['按键 D', 'd'], ['空格', ' '], ['按键 J', 'j'], ['按键 0', '0'],
              ['按键 L', 'l'], ['按键 0', '0'], ['按键 ?', '?'], ['按键 0', '0']]) {
         await tap(label);
         assert.ok(await phone.evaluate(
                       () => document.activeElement === document.querySelector('.xterm-helper-textarea')),
                   `the terminal keeps the keys after ${label}`);
         keys.push(key);
         assert.strictEqual(
             await pageScreen(phone),
             await drawn(phone, nativeOutput(keys, path.join(work, `touch-${keys.length}`))),
             `after the keys ${JSON.stringify(keys)}`);
       }
       assert.match(await pageScreen(phone), /0\.存档并退出游戏/);
       // A fight, an item.
       for (const label of ['按键 4', '按键 P']) await tap(label);
       assert.match(await pageScreen(phone), /是否使用物品\(y\/n\)$/);
       await tap('按键 Y');
       assert.match(await pageScreen(phone), /选择使用物品序号\n请输入你选择的序号：$/);
       await context.close();
     });

test('Escape alone is a key of its own, and an arrow whose bytes come apart is still the arrow',
     async () => {
       const context = await web.browser.createBrowserContext();
       const keys = await context.newPage();
       await keys.goto(web.origin + '/');
       await settled(keys);
       await keys.keyboard.press('Escape');
       await settled(keys);
       assert.match(await pageScreen(keys), /输入错误！请重新输入：$/);
       for (const key of ['1', 'x', ' ']) await press(keys, key);
       const map = await pageScreen(keys);
       // The right arrow switches the map; its last two bytes come a moment
       // after the first, well within the time a key's bytes may take.
       await keys.evaluate(() => new Promise(resolve => {
         const game = window.duqitan.game();
         game.typeBytes(new Uint8Array([0x1b]));
         setTimeout(() => {
           game.typeBytes(new TextEncoder().encode('[C'));
           resolve();
         }, 5);
       }));
       await settled(keys);
       assert.notStrictEqual(await pageScreen(keys), map);
       await press(keys, 'm');
       assert.strictEqual(await pageScreen(keys), map);
       await context.close();
     });

test('A paste of 100,000 characters leaves the game playing, and \'0\' then saves',
     {timeout: 240000}, async () => {
  const context = await web.browser.createBrowserContext();
  const flooded = await context.newPage();
  watchErrors(flooded);
  const warnings = [];
  flooded.on('console', message => warnings.push(message.text()));
  await flooded.goto(web.origin + '/');
  await settled(flooded);
  for (const key of ['1', 'x', ' ']) await press(flooded, key);
  const map = await pageScreen(flooded);
  const errors = pageErrors.length;
  // As the browser pastes: into the terminal's text area. Every 'x' redraws the map.
  await flooded.evaluate(length => {
    const data = new DataTransfer();
    data.setData('text/plain', 'x'.repeat(length));
    document.querySelector('.xterm-helper-textarea')
        .dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
  }, 100000);
  await new Promise(resolve => setTimeout(resolve, 20));
  await settled(flooded, 180000);
  assert.strictEqual(await pageScreen(flooded), map);
  await press(flooded, '0');
  assert.ok(await flooded.evaluate(() => window.duqitan.game().ended));
  const home = path.join(work, 'flooded');
  nativeOutput(['1', 'x', ' ', '0'], home);
  assert.deepStrictEqual(
      bytesOf(await storedSave(flooded)), fs.readFileSync(path.join(home, 'duqitan/vey.dat')));
  assert.match(await noticeOf(flooded), /^英雄已存档/);
  assert.deepStrictEqual(pageErrors.slice(errors), []);
  assert.deepStrictEqual(warnings.filter(text => /discard/.test(text)), []);
  await context.close();
});

test('Leaving the page in the middle of a paste keeps the hero', async () => {
  const context = await web.browser.createBrowserContext();
  const flooded = await context.newPage();
  watchErrors(flooded);
  await flooded.goto(web.origin + '/');
  await settled(flooded);
  for (const key of ['1', 'x', ' ']) await press(flooded, key);
  await flooded.evaluate(length => {
    const data = new DataTransfer();
    data.setData('text/plain', 'x'.repeat(length));
    document.querySelector('.xterm-helper-textarea')
        .dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
  }, 100000);
  assert.strictEqual(await flooded.evaluate(() => window.duqitan.game().waitsForInput()), false);
  await flooded.reload();
  await settled(flooded);
  const home = path.join(work, 'left');
  nativeOutput(['1', 'x', ' ', '0'], home);
  assert.deepStrictEqual(
      bytesOf(await storedSave(flooded)), fs.readFileSync(path.join(home, 'duqitan/vey.dat')));
  await context.close();
});

// A page whose browser's storage holds, at the start, the save made in the
// page from `recipe`: the lines of a save, with one more visited place of
// `filler` letters after the first.
async function pageWithStorage(context, recipe) {
  const stored = await context.newPage();
  watchErrors(stored);
  await stored.goto(web.origin + '/');
  await settled(stored);
  await stored.evaluate(recipe => new Promise((resolve, reject) => {
    const lines = recipe.lines.slice();
    lines[25] = String(Number(lines[25]) + 1);
    lines.splice(27, 0, 'a'.repeat(recipe.filler));
    const text = lines.join('\n');
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    const opening = indexedDB.open('duqitan', 1);
    opening.onsuccess = () => {
      const writing = opening.result.transaction('files', 'readwrite');
      writing.objectStore('files').put(bytes, 'duqitan/vey.dat');
      writing.oncomplete = () => {
        opening.result.close();
        resolve();
      };
      writing.onabort = () => reject(writing.error);
    };
  }), recipe);
  await stored.reload();
  await settled(stored);
  return stored;
}

// The length of the save the page stored.
function storedLengthOf(page) {
  return page.evaluate(() => new Promise(resolve => {
    const opening = indexedDB.open('duqitan', 1);
    opening.onsuccess = () => {
      const got = opening.result.transaction('files').objectStore('files').get('duqitan/vey.dat');
      got.onsuccess = () => {
        opening.result.close();
        resolve(got.result.byteLength);
      };
    };
  }));
}

test('The page\'s store writes and reads a save of 64 MiB and refuses one byte more', async () => {
  const largest = 67108864;
  // The first hero with every coin: a purchase changes no digit of them.
  const home = path.join(work, 'rich');
  nativeOutput(['1', 'x', ' ', '0'], home);
  const file = path.join(home, 'duqitan/vey.dat');
  const lines = fs.readFileSync(file, 'latin1').split('\n');
  lines[1] = '2147483647';
  fs.writeFileSync(file, lines.join('\n'), 'latin1');
  const size = lines.join('\n').length;
  const purchase = ['2', '6', '1', '0', '0'];
  nativeOutput(purchase, home);
  const grown = fs.statSync(file).size - size;  // what the purchase adds
  // A save of `bytes` bytes: the place's letters and its line end make up the rest.
  const recipeOf = bytes => ({lines, filler: bytes - size - 1});
  const cases = [
    {what: 'a save of the largest size is read', bytes: largest, keys: ['2'], plays: true},
    {what: 'one byte larger is refused', bytes: largest + 1, keys: ['2'], damaged: true},
    {what: 'a save that grows to the largest size is written', bytes: largest - grown,
     keys: purchase, written: largest},
    {what: 'one that grows one byte past it is not, and the game goes on',
     bytes: largest - grown + 1, keys: purchase, refused: true},
  ];
  for (const c of cases) {
    const context = await web.browser.createBrowserContext();
    const stored = await pageWithStorage(context, recipeOf(c.bytes));
    const storedLength = () => storedLengthOf(stored);
    assert.strictEqual(await storedLength(), c.bytes, c.what);
    for (const key of c.keys) await press(stored, key);
    const screen = await pageScreen(stored);
    if (c.plays) assert.match(screen, /0\.存档并退出游戏/, c.what);
    if (c.damaged) assert.match(screen, /存档已损坏，无法读取,请重启游戏/, c.what);
    if (c.written) {
      assert.strictEqual(await storedLength(), c.written, c.what);
      assert.match(await noticeOf(stored), /^英雄已存档/, c.what);
    }
    if (c.refused) {
      assert.match(screen, /open error!\n浏览器存储 duqitan\/vey\.dat：存档有67108865字节/, c.what);
      assert.strictEqual(await storedLength(), c.bytes, c.what);
      assert.strictEqual(await noticeOf(stored), '', c.what);
      await press(stored, ' ');
      assert.match(await pageScreen(stored), /0\.存档并退出游戏/, c.what);
    }
    await context.close();
  }
});
