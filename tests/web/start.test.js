// What the page does before its title: nothing the title does not need. The
// browser's GBK table is made when the save is first read or written, once;
// the page's parts that are not the terminal come after the title.
'use strict';

const assert = require('node:assert');
const {test, freshPage, settled, press, pageScreen} = require('./helpers');

// Counts the GBK decoders the page makes, from its first moment.
function countGbkDecoders() {
  const Browser = window.TextDecoder;
  window.gbkDecoders = 0;
  window.TextDecoder = function(label, options) {
    if (String(label).toLowerCase() === 'gbk') window.gbkDecoders++;
    return new Browser(label, options);
  };
}

test('The title comes up before the GBK table is made, and one table serves a whole run',
     async () => {
       const {context, page} = await freshPage(undefined, countGbkDecoders);
       assert.match(await pageScreen(page), /1\.新的开始/);
       const decoders = () => page.evaluate(() => window.gbkDecoders);
       assert.strictEqual(await decoders(), 0);
       // A new hero, saved by '0': the first write makes the table.
       for (const key of ['1', 'x', ' ']) await press(page, key);
       assert.strictEqual(await decoders(), 0);
       await press(page, '0');
       assert.strictEqual(await decoders(), 1);
       // The next run reads the save and writes it again with one table.
       await page.reload();
       await settled(page);
       assert.strictEqual(await decoders(), 0);
       await press(page, '2');
       assert.match(await pageScreen(page), /0\.存档并退出游戏/);
       await press(page, '0');
       assert.strictEqual(await decoders(), 1);
       await context.close();
     });

// The moment the title's last line is in the terminal, watched from the page's
// first moment: looked for as each write the terminal is given is parsed, from
// the moment the terminal is made (a look at the buffer every few
// milliseconds may see the title only after what the page does next).
function watchForTitle() {
  let made;
  Object.defineProperty(window, 'duqitan', {
    configurable: true,
    get: () => made,
    set: value => {
      made = value;
      const term = value.terminal;
      const watch = term.onWriteParsed(() => {
        for (let i = 0; i < term.rows; i++) {
          if (term.buffer.active.getLine(i).translateToString(true).includes('您的选择')) {
            window.titleAt = performance.now();
            watch.dispose();
            return;
          }
        }
      });
    },
  });
}

test('The parts the title needs nothing of are asked for only once it is on the screen',
     async () => {
       const {context, page} = await freshPage(undefined, watchForTitle);
       const {titleAt, asked} = await page.evaluate(() => ({
         titleAt: window.titleAt,
         asked: performance.getEntriesByType('resource').map(entry => [
           entry.name.split('/').pop(), entry.startTime
         ]),
       }));
       const later = ['saves.js', 'record.js', 'log.js', 'touch_keys.js', 'help.js'];
       for (const name of later) {
         const found = asked.find(([file]) => file === name);
         assert.ok(found, `${name} is loaded`);
         assert.ok(found[1] > titleAt, `${name} asked for at ${found[1]} ms, the title at ${titleAt}`);
       }
       // What the title needs came before it.
       for (const name of ['xterm.js', 'terminal.js', 'duqitan.wasm']) {
         const found = asked.find(([file]) => file === name);
         assert.ok(found && found[1] < titleAt, name);
       }
       // And each part is there: the touch keys, the buttons that answer.
       assert.ok(await page.$$eval('#touch-keys button', keys => keys.length) > 0);
       await context.close();
     });
