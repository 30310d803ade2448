// What the page does before its title: nothing the title does not need. The
// browser's GBK table is made when the save is first read or written, once.
'use strict';

const {test} = require('node:test');
const assert = require('node:assert');
const {web, settled, press, pageScreen} = require('./helpers');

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
       const context = await web.browser.createBrowserContext();
       const page = await context.newPage();
       await page.evaluateOnNewDocument(countGbkDecoders);
       await page.goto(web.origin + '/');
       await settled(page);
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
