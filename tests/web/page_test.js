// The game's web page in a real browser (Debian's chromium, headless, driven
// by playwright-core): it loads and shows the title, P starts a game, a key
// tap moves the hero one step, the reticle follows the mouse and a click
// fires a shot, room 00's walls lie where the desktop window draws them,
// Escape saves and a reload then C continues in the same room, and the
// walkthrough replayed in the page reaches the end screen.
//   node page_test.js SITE_DIR DESKTOP_ROOM00_PNG
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const os = require('os');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

const site = path.resolve(process.argv[2]);
const desktopShot = process.argv[3] && path.resolve(process.argv[3]);
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.ttf': 'font/ttf'};

let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (ok || detail === undefined ? '' : '\n     ' + detail));
  if (!ok) failures++;
}

function serve() {
  const server = http.createServer((request, response) => {
    const file = path.join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html'));
    if (!file.startsWith(site) || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const screenText = (page) => page.evaluate(() => (window.Module && Module.screenText ? Module.screenText() : ''));
const frames = (page) => page.evaluate(() => (window.Module && Module.vtScreen ? Module.vtScreen.frames : 0));

async function waitFor(page, condition, what, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) { check(false, what, 'timed out; the screen:\n' + await screenText(page)); return null; }
    await page.waitForTimeout(50);
  }
}

// The hero's yellow arrow in a room on screen: its row and column, or null
// (also on the title, whose text has arrows of its own).
async function heroAt(page) {
  const text = await screenText(page);
  if (!text || text.includes('P  to play')) return null;
  const rows = text.split('\n');
  const yellow = await page.evaluate(() => Module.cellsOfColor([255, 255, 0]));
  for (const [row, column] of yellow)
    if (row < 26 && '^v<>'.includes(rows[row][column])) return {row, column};
  return null;
}

// Which cells of a 80 x 28 grid hold white ink in a 1024 x 896 picture, as a
// string of 0 and 1.
function inkCells(png) {
  // White only (walls, doors, the HUD's words): the water's waves, the hero
  // and the aiming mark are coloured and move.
  const text = execFileSync('convert', [png, '-resize', '1024x896!', '-separate', '-evaluate-sequence', 'min',
    '-threshold', '50%', '-scale', '80x28!', '-threshold', '2%', 'txt:-']).toString();
  const cells = new Array(80 * 28).fill('0');
  for (const line of text.split('\n')) {
    const match = /^(\d+),(\d+):.*#([0-9A-F]{2})/i.exec(line);
    if (match && parseInt(match[3], 16) > 0) cells[+match[2] * 80 + +match[1]] = '1';
  }
  return cells.join('');
}

async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantor-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: {width: 1024, height: 960},
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = browser.pages()[0] || await browser.newPage();
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  page.on('pageerror', (error) => logged.push('page error: ' + error.message));
  try {
    const started = Date.now();
    await page.goto(base);
    await waitFor(page, async () => (await frames(page)) > 0, 'the page draws a first frame');
    console.log(`     first frame after ${Date.now() - started} ms`);
    const title = await waitFor(page, async () => (await screenText(page)).includes('P  to play'), 'the title shows');
    check(!!title, 'the title screen offers P to play');

    await page.click('#canvas');
    await page.keyboard.press('KeyP');
    const hero = await waitFor(page, async () => heroAt(page), 'P starts a game: the hero shows');
    const sound = await waitFor(page, () => page.evaluate(() => !!Module.vtAudio && Module.vtAudio.context.state === 'running' &&
      Module.vtAudio.entries.some((entry) => entry.playing && entry.buffer)), 'the page plays sound once a key was pressed', 5000);
    check(!!sound, 'after the first key the page plays the game\'s sound');
    if (hero) {
      await page.waitForTimeout(500);
      const before = await heroAt(page);
      // Pressed and released in one task of the page, so within one frame of
      // the game however busy the machine is: a tap takes exactly one step.
      await page.evaluate(() => {
        for (const type of ['keydown', 'keyup'])
          window.dispatchEvent(new KeyboardEvent(type, {key: 'd', code: 'KeyD', keyCode: 68, which: 68, bubbles: true}));
      });
      await page.waitForTimeout(400);
      const after = await heroAt(page);
      check(after && before && after.row === before.row && after.column === before.column + 1,
        'a tap of D moves the hero one step right', JSON.stringify({before, after}));

      await page.mouse.move(700, 300);
      const reticle = await waitFor(page, async () => (await screenText(page)).includes('+'), 'the reticle follows the mouse');
      check(!!reticle, 'the reticle shows where the mouse is');

      if (desktopShot) {
        // Back where a new game starts, as in the desktop picture.
        await page.mouse.move(0, 950);
        await page.keyboard.press('KeyU');
        await page.waitForTimeout(600);
        const canvas = await page.$('#canvas');
        const pageShot = process.env.VANTOR_PAGE_SHOT || path.join(profile, 'page.png');
        await canvas.screenshot({path: pageShot});
        const web = inkCells(pageShot), desktop = inkCells(desktopShot);
        // Ink in one picture must have ink beside it in the other (the two
        // renderers place a glyph a pixel or two apart, so a thin stroke on a
        // cell's edge may fall either side of it), over the room's 26 rows.
        const near = (cells, cell) => [-1, 0, 1].some((d) => cells[cell + d] === '1');
        let differ = 0;
        for (let cell = 0; cell < 80 * 26; cell++)
          if ((web[cell] === '1' && !near(desktop, cell)) || (desktop[cell] === '1' && !near(web, cell))) differ++;
        check(differ === 0, 'room 00 shows its walls where the desktop window shows them', `${differ} of 2080 cells differ`);
      }

      // Escape saves the game; after a reload the title offers C.
      await page.keyboard.press('Escape');
      await waitFor(page, () => page.evaluate(() => { try { return FS.stat('/saves/vantor-save.txt') !== null; } catch (e) { return false; } }), 'Escape writes the save');
      await page.waitForTimeout(1000);  // the page's storage is written after the save
      const room = await page.evaluate(() => FS.readFile('/saves/vantor-save.txt', {encoding: 'utf8'}));
      // The portal gun, so that the continued game can fire a shot.
      await page.evaluate((text) => {
        FS.writeFile('/saves/vantor-save.txt', text.replace('portal-gun:false', 'portal-gun:true'));
        Module.vtPersist();
      }, room);
      await page.waitForTimeout(1000);
      await page.reload();
      await waitFor(page, async () => (await frames(page)) > 0, 'the reloaded page draws');
      await page.click('#canvas');
      await page.keyboard.press('KeyC');
      const continued = await waitFor(page, async () => heroAt(page), 'C continues the saved game');
      check(!!continued, 'after a reload, C continues the game');
      const saved = /pos-x:([-0-9.e]+),pos-y:([-0-9.e]+)/.exec(room);
      if (continued && saved)
        check(Math.abs(continued.column - Math.round(+saved[1])) <= 1, 'the continued hero stands where he was saved',
          JSON.stringify({continued, saved: saved.slice(1)}));
      // Aimed straight down from the hero, across the open floor of the
      // room's lower half (the canvas shows its 1024 x 896 pixels unscaled).
      const aim = continued || {row: 14, column: 10};
      await page.mouse.move(aim.column * 12.8 + 6, Math.min(aim.row + 8, 23) * 32 + 16);
      await page.waitForTimeout(200);
      await page.mouse.down();
      await page.mouse.up();
      // The shot flies a few frames only: every frame is looked at.
      const shot = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        (function look() {
          if (Module.screenText().includes('*')) resolve(true);
          else if (++frames > 300) resolve(false);
          else setTimeout(look, 10);
        })();
      }));
      check(!!shot, 'a left click fires a shot toward the mouse');
    }

    // The walkthrough replayed inside the page, as fast as the page allows.
    await page.goto(base + '?arg=--replay&arg=/walkthrough.txt&config=frame_time:0,');
    const replayStart = Date.now();
    const ended = await waitFor(page, () => page.evaluate(() => document.getElementById('state').textContent.includes('ended')), 'the replay in the page ends', 900000);
    const printed = logged.join('\n');
    check(ended && /the replay matched the recording/.test(printed), 'the walkthrough replayed in the page matches every world check',
      printed.split('\n').filter((line) => /replay/.test(line)).join('\n'));
    console.log(`     replay in the page took ${Date.now() - replayStart} ms`);
  } catch (error) {
    check(false, 'the page test ran to its end', error.stack);
  } finally {
    const errors = logged.filter((line) => /page error|Aborted|exception/i.test(line));
    check(errors.length === 0, 'the page reported no errors', errors.join('\n'));
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures === 0 ? 'all page checks passed' : `${failures} page checks failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main();
