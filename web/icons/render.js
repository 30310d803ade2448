// Draws the game's icon (packaging/duqitan.svg) as the PNGs the site names
// for home screens that take no SVG (an iPhone's apple-touch-icon, older
// Android), in headless Chromium:
//   node web/icons/render.js   (once make web has installed puppeteer-core)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const root = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(root, 'web/node_modules/puppeteer-core'));

(async () => {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch(
      {executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args});
  const page = await browser.newPage();
  const svg = fs.readFileSync(path.join(root, 'packaging/duqitan.svg'));
  for (const size of [192, 512]) {
    await page.setViewport({width: size, height: size});
    await page.setContent(`<body style="margin:0"><img width="${size}" height="${size}"
        src="data:image/svg+xml;base64,${svg.toString('base64')}"></body>`);
    await page.screenshot({path: path.join(__dirname, `duqitan-${size}.png`), omitBackground: true});
  }
  await browser.close();
})();
