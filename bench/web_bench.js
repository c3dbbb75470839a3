// Figures of the game's web page (printed, not asserted): the page's first
// frame on loopback, and the steps per second it holds with a full redraw
// every frame while a game is played.
//   node web_bench.js SITE_DIR
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const {chromium} = require(path.join(__dirname, '../tests/web/node_modules/playwright-core'));

const site = path.resolve(process.argv[2]);
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
  const file = path.join(site, new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html'));
  if (!file.startsWith(site) || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(response);
});

server.listen(0, '127.0.0.1', async () => {
  const browser = await chromium.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update']});
  const page = await browser.newPage({viewport: {width: 1024, height: 960}});
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.vtScreen && Module.vtScreen.frames > 0, null, {polling: 5});
  const firstFrame = Date.now() - started;
  await page.click('#canvas');
  await page.keyboard.press('KeyP');
  await page.waitForTimeout(1000);
  // Walking up and down the room: every frame is drawn in full.
  const before = await page.evaluate(() => [Module.vtScreen.frames, performance.now()]);
  for (let i = 0; i < 5; i++) {
    await page.keyboard.down(i % 2 ? 'KeyW' : 'KeyS');
    await page.waitForTimeout(2000);
    await page.keyboard.up(i % 2 ? 'KeyW' : 'KeyS');
  }
  const after = await page.evaluate(() => [Module.vtScreen.frames, performance.now()]);
  // VANTOR_WEB_SHOT=FILE: a picture of the page as it is now (the README's).
  if (process.env.VANTOR_WEB_SHOT) {
    await page.mouse.move(700, 300);
    await page.waitForTimeout(300);
    await page.screenshot({path: process.env.VANTOR_WEB_SHOT});
  }
  const stepsPerSecond = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
  console.log(`first frame on loopback      ${firstFrame} ms (target <= 1000)`);
  console.log(`steps per second, playing    ${stepsPerSecond.toFixed(1)} (target 30 held)`);
  await browser.close();
  server.close();
});
