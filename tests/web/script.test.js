// 简/繁 on the page: a browser that asks for Chinese of Taiwan (or Hong Kong)
// gets the game and the page's own words in Traditional characters, each
// screen the desktop game's in the same script; the switch goes between the
// two scripts at once and is remembered; a name typed in Traditional
// characters is worn, and the save is the one a Simplified page continues.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {
  test, web, shots, work, freshPage, settled, press, pageScreen, untilScreen, nativeOutput, drawn,
  storedSave, bytesOf,
} = require('./helpers');

function asksFor(languages) {
  return `Object.defineProperty(navigator, 'languages', {get: () => ${JSON.stringify(languages)}});`;
}

// Once the page's own words are shown in `script` ('Traditional' or
// 'Simplified'), what the page shows of itself.
async function pageWords(page, download) {
  await page.waitForFunction(text => document.getElementById('download').textContent === text,
                             {timeout: 10000}, download);
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    pressed: document.getElementById('script').getAttribute('aria-pressed'),
    label: document.getElementById('script').getAttribute('aria-label'),
    importLabel: document.getElementById('import').getAttribute('aria-label'),
    help: document.getElementById('help').textContent,
    stored: localStorage.getItem('duqitan/script'),
  }));
}

test('A page that asks for zh-TW starts in Traditional, and 简/繁 switches both ways and is remembered',
     async () => {
       const {context, page} = await freshPage(undefined, asksFor(['zh-TW', 'en-US']));
       assert.match(await pageScreen(page), /1\.新的開始     2\.再續前緣     3\.退出遊戲/);
       const traditional = await pageWords(page, '下載存檔');
       assert.deepStrictEqual(traditional, {
         lang: 'zh-TW', title: '蒼嵐問渡奇譚 — duqitan', pressed: 'true', label: '繁體字',
         importLabel: '導入存檔（vey.dat）', help: '說明', stored: null,
       });
       await page.screenshot({path: path.join(shots, 'web-traditional.png')});

       await page.click('#script');
       await untilScreen(page, /1\.新的开始     2\.再续前缘     3\.退出游戏/);
       assert.deepStrictEqual(await pageWords(page, '下载存档'), {
         lang: 'zh-CN', title: '苍岚问渡奇谭 — duqitan', pressed: 'false', label: '繁体字',
         importLabel: '导入存档（vey.dat）', help: '说明', stored: '0',
       });
       // Remembered over the browser's languages.
       await page.reload();
       await settled(page);
       assert.match(await pageScreen(page), /1\.新的开始/);
       assert.strictEqual((await pageWords(page, '下载存档')).pressed, 'false');

       await page.click('#script');
       await untilScreen(page, /1\.新的開始/);
       await page.reload();
       await settled(page);
       assert.match(await pageScreen(page), /1\.新的開始/);
       assert.strictEqual((await pageWords(page, '下載存檔')).stored, '1');
       await context.close();
     });

test('A page that asks for zh-HK shows Hong Kong\'s forms, the help dialog and the log\'s lines too',
     async () => {
       const {context, page} = await freshPage(undefined, asksFor(['zh-HK']));
       await pageWords(page, '下載存檔');
       for (const key of ['1', 'x', ' ', '4', '0']) await press(page, key);
       assert.match(await pageScreen(page), /是否撤退/);
       const lines = await page.$$eval('#log p', ps => ps.map(p => p.textContent));
       assert.deepStrictEqual(lines, ['孫悟空在花果山挑戰六耳獼猴', '孫悟空逃離了與六耳獼猴的戰鬥']);
       await page.click('#help');
       const help = await page.$eval('#help-text', pre => pre.textContent);
       assert.match(help, /這三頁都按 0 返回/);
       assert.match(help, /存檔裏/);  // Hong Kong's 裏, where Taiwan writes 裡
       await page.click('#help-close');
       // Back to Simplified: the page's words as they were written.
       await page.click('#script');
       await untilScreen(page, /是否撤退/);
       assert.deepStrictEqual(await page.$$eval('#log p', ps => ps.map(p => p.textContent)),
                              ['孙悟空在花果山挑战六耳猕猴', '孙悟空逃离了与六耳猕猴的战斗']);
       assert.match(await page.$eval('#help-text', pre => pre.textContent), /这三页都按 0 返回/);
       // And back to Hong Kong's forms, not Taiwan's.
       await page.click('#script');
       await untilScreen(page, /是否撤退/);
       assert.match(await page.$eval('#help-text', pre => pre.textContent), /存檔裏/);
       assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'zh-HK');
       await context.close();
     });

// 孫悟空 wears 草木劍, typed in Traditional characters, and saves.
const wearing = ['1', 'x', ' ', '1', '2', '1', '草木劍'];

test('Every screen of a Traditional page is the desktop game\'s in zh_TW, 草木劍 is worn, and a Simplified page continues its save',
     async () => {
       const {context, page} = await freshPage(undefined, asksFor(['zh-TW']));
       const home = path.join(work, 'script-native');
       fs.rmSync(home, {recursive: true, force: true});
       for (let i = 0; i < wearing.length - 1; i++) {
         await press(page, wearing[i]);
         const keys = wearing.slice(0, i + 1);
         assert.strictEqual(await pageScreen(page),
                            await drawn(page, nativeOutput(keys, home, 'zh_TW.UTF-8')),
                            `after the keys ${JSON.stringify(keys)}`);
       }
       await page.keyboard.type('草木劍');
       await page.keyboard.press('Enter');
       await untilScreen(page, /草木劍\n穿戴成功!/);
       for (const key of ['x', '0', '0']) await press(page, key);
       // The save: the Simplified game's bytes for the same hero.
       fs.rmSync(home, {recursive: true, force: true});
       nativeOutput(['1', 'x', ' ', '1', '2', '1', '草木剑\n', 'x', '0', '0'], home);
       const stored = await storedSave(page);
       assert.deepStrictEqual(bytesOf(stored), fs.readFileSync(path.join(home, 'duqitan/vey.dat')));

       await page.evaluate(() => localStorage.setItem('duqitan/script', '0'));
       await page.reload();
       await settled(page);
       for (const key of ['2', '1', '2', '3']) await press(page, key);
       const bag = await pageScreen(page);
       assert.match(bag, /的装备背包中有以下物品：/);
       assert.match(bag, /2\. 烈焰铠 增加防御：10/);
       assert.doesNotMatch(bag, /草木剑/);
       await context.close();
     });

test('A Simplified page switched to Traditional shows what it wrote before and what it writes after in Taiwan\'s forms',
     async () => {
       const {context, page} = await freshPage(undefined, asksFor(['en-US']));
       await pageWords(page, '下载存档');
       for (const key of ['1', 'x', ' ', '4', '0']) await press(page, key);
       await page.click('#script');
       await untilScreen(page, /是否撤退/);
       await pageWords(page, '下載存檔');
       for (const key of ['x', '4', '0']) await press(page, key);
       const lines = await page.$$eval('#log p', ps => ps.map(p => p.textContent));
       assert.deepStrictEqual(lines.slice(0, 2),
                              ['孫悟空在花果山挑戰六耳獼猴', '孫悟空逃離了與六耳獼猴的戰鬥']);
       assert.ok(lines.length > 3, JSON.stringify(lines));
       assert.strictEqual(lines[lines.length - 1], '孫悟空逃離了與六耳獼猴的戰鬥');
       assert.strictEqual(lines[lines.length - 2], '孫悟空在花果山挑戰六耳獼猴');
       await context.close();
     });
