// The game's own fault on the page: the browser runs out of memory in the
// middle of play or in an import, the page says what happened and that the
// hero is kept, and the next key starts again.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {
  test, work, pageErrors, watchErrors, freshPage, settled, press, pageScreen, nativeOutput, storedSave,
  noticeOf, bytesOf,
} = require('./helpers');

// The browser refuses the next `window.refusals` requests to grow the game's
// memory, as a phone short of memory does.
function refuseGrowth() {
  const grow = WebAssembly.Memory.prototype.grow;
  window.refusals = 0;
  WebAssembly.Memory.prototype.grow = function(pages) {
    if (window.refusals > 0) {
      window.refusals--;
      throw new RangeError('WebAssembly.Memory.grow(): Maximum memory size exceeded');
    }
    return grow.call(this, pages);
  };
}

test('Memory running out at a save keeps the hero, says so, and the next key starts again',
     async () => {
       const {context, page} = await freshPage(undefined, refuseGrowth);
       try {
         watchErrors(page);
         const errors = pageErrors.length;
         for (const key of ['1', 'x', ' ']) await press(page, key);
         // The game's memory filled while it waits; the save's first need of
         // more (its GBK table) is refused, in each of the sizes the runtime
         // asks for, and the save the crash makes is granted it.
         await page.evaluate(() => {
           const game = window.duqitan.game();
           window.refusals = Infinity;
           window.filler = [];
           for (let block; (block = game._malloc(4096)) !== 0;) window.filler.push(block);
           window.refusals = 3;
         });
         await page.keyboard.type('0');
         await page.waitForFunction(() => window.duqitan.game().ended, {timeout: 10000});
         await settled(page);
         assert.strictEqual(await page.evaluate(() => window.refusals), 0);
         assert.match(await pageScreen(page), /游戏出错，已中止：std::bad_alloc$/);
         assert.strictEqual(await noticeOf(page),
                            '游戏出错，已中止：std::bad_alloc。英雄已存档在此浏览器的存储中，' +
                                '“下载存档”可取一份副本。按任意键重新开始。');
         const home = path.join(work, 'crashed');
         nativeOutput(['1', 'x', ' ', '0'], home);
         assert.deepStrictEqual(
             bytesOf(await storedSave(page)), fs.readFileSync(path.join(home, 'duqitan/vey.dat')));
         assert.deepStrictEqual(pageErrors.slice(errors), []);
         // Any key starts the game again, and the kept hero continues.
         await Promise.all([page.waitForNavigation(), page.keyboard.type('x')]);
         await settled(page);
         await press(page, '2');
         assert.match(await pageScreen(page), /0\.存档并退出游戏/);
       } finally {
         await context.close();
       }
     });

test('Memory running out in an import ends the run keeping the hero, says so, and the next key starts again',
     async () => {
       const home = path.join(work, 'imported');
       nativeOutput(['1', 'x', ' ', '0'], home);
       const save = path.join(home, 'duqitan/vey.dat');
       // A file the game's memory has room to read but not to check, and one
       // it has no room for at all (which must not be put over the game).
       const large = path.join(work, 'large', 'vey.dat');
       fs.mkdirSync(path.dirname(large));
       fs.writeFileSync(large, Buffer.alloc(256 * 1024, 'a'));
       const cases = [
         {file: save, says: /^游戏出错，已中止(：内存不足|：std::bad_alloc)?。/},
         {file: large, says: /^游戏出错，已中止：(内存不足|std::bad_alloc)。/},
       ];
       for (const c of cases) {
         const {context, page} = await freshPage(undefined, refuseGrowth);
         try {
           for (const key of ['1', 'x', ' ']) await press(page, key);
           // The game's memory filled while it waits; the import's first need
           // of more is refused, the save the run's end makes is granted it.
           await page.evaluate(() => {
             const game = window.duqitan.game();
             window.refusals = Infinity;
             window.filler = [];
             for (let block; (block = game._malloc(4096)) !== 0;) window.filler.push(block);
             window.refusals = 3;
           });
           const input = await page.$('#import-file');
           await input.uploadFile(c.file);
           await page.waitForFunction(() => window.duqitan.game().ended, {timeout: 10000});
           await settled(page);
           assert.strictEqual(await page.evaluate(() => window.refusals), 0, c.file);
           const notice = await noticeOf(page);
           assert.match(notice, c.says, c.file);
           assert.match(notice, /。英雄已存档在此浏览器的存储中，“下载存档”可取一份副本。按任意键重新开始。$/,
                        c.file);
           // The hero in play is kept: the desktop game's save for the same keys.
           assert.deepStrictEqual(bytesOf(await storedSave(page)), fs.readFileSync(save), c.file);
           await Promise.all([page.waitForNavigation(), page.keyboard.type('x')]);
           await settled(page);
           await press(page, '2');
           assert.match(await pageScreen(page), /0\.存档并退出游戏/, c.file);
         } finally {
           await context.close();
         }
       }
     });
