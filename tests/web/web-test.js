// Plays the browser build in headless Chromium as a player would, with
// touches and the mouse, and checks what a player expects of the page.
// Usage: node web-test.js URL SHOTS-FOLDER SITE-FOLDER (the folder served)
// Prints "web: N passed, M failed" and exits non-zero on a failure.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2] || 'http://127.0.0.1:8765/';
const shots = process.argv[3] || path.join(os.tmpdir(), 'pellory-web-shots');
const site = process.argv[4] || 'build-web';
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Tall phones the game must fill, at their own pixel density.
const TALL_PHONES = [{ width: 390, height: 844 }, { width: 360, height: 800 }, { width: 412, height: 915 }]
  .map((shape) => ({ ...PHONE, ...shape, deviceScaleFactor: 3 }));
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
// Nothing may hang: the whole run has a deadline of its own.
const RUN_LIMIT_MS = 10 * 60 * 1000;
// The play screen's sound switch on its level plate.
const SOUND_BUTTON = 4;
// Fruit kinds link with their own kind; the others (peach and the specials) are left alone.
const FRUIT_KINDS = 8;

const verbose = !!process.env.PELLORY_WEB_TEST_VERBOSE;
const trace = (...words) => { if (verbose) console.log('  ', ...words); };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const results = [];
const problems = [];
let page;

function record(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
}

// Runs one named check; a check that throws fails with its message, and the
// checks after it that need it are reported as not reached.
async function check(name, body) {
  try {
    const detail = await body();
    record(name, true, detail);
    return true;
  } catch (error) {
    record(name, false, error.message);
    await shoot(`failed-${results.length}`).catch(() => {});
    return false;
  }
}

async function shoot(name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

async function state(p = page) {
  return p.evaluate(() => {
    if (!window.Module || !Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module._pelloryTestState()));
  });
}

async function waitFor(what, test, timeoutMs, p = page) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(p);
    if (last && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`${what} did not happen within ${timeoutMs / 1000} s (screen "${last ? last.screen : 'none'}")`);
}

async function waitForScreen(pattern, timeoutMs, p = page) {
  return waitFor(`screen ${pattern}`, (s) => pattern.test(s.screen), timeoutMs, p);
}

// A place given as a fraction of the canvas, in page points.
async function toPage(place) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + place.x * box.width, y: box.top + place.y * box.height };
}

function buttonOf(s, id) {
  const button = s.buttons.find((b) => b.id === id);
  if (!button) throw new Error(`no button ${id} on ${s.screen}`);
  return button;
}

async function touchDrag(points) {
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (const p of between(points)) {
    await sleep(16);
    await page.touchscreen.touchMove(p.x, p.y);
  }
  await sleep(16);
  await page.touchscreen.touchEnd();
}

async function mouseDrag(points) {
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  for (const p of between(points)) {
    await sleep(16);
    await page.mouse.move(p.x, p.y);
  }
  await page.mouse.up();
}

// A finger moves through every point in small steps.
function between(points) {
  const steps = [];
  for (let i = 1; i < points.length; ++i)
    for (let k = 1; k <= 4; ++k)
      steps.push({ x: points[i - 1].x + ((points[i].x - points[i - 1].x) * k) / 4,
                   y: points[i - 1].y + ((points[i].y - points[i - 1].y) * k) / 4 });
  return steps;
}

// From every cell where a touch may begin, the longest path of neighbouring
// settled fruit of its kind that a bounded search finds; the longest first.
// The board or a tutorial may still refuse one, so the next is tried then.
function links(cells) {
  const at = (r, c) => cells.find((cell) => cell.row === r && cell.column === c);
  const found = [];
  for (const start of cells) {
    if (!start.open || !start.settled || start.kind < 0 || start.kind >= FRUIT_KINDS) continue;
    let best = [];
    let budget = 4000;
    const grow = (pathSoFar) => {
      if (--budget < 0) return;
      if (pathSoFar.length > best.length) best = pathSoFar.slice();
      const last = pathSoFar[pathSoFar.length - 1];
      for (let dr = -1; dr <= 1; ++dr)
        for (let dc = -1; dc <= 1; ++dc) {
          const next = at(last.row + dr, last.column + dc);
          if (!next || !next.settled || next.kind !== start.kind || pathSoFar.includes(next)) continue;
          pathSoFar.push(next);
          grow(pathSoFar);
          pathSoFar.pop();
        }
    };
    grow([start]);
    if (best.length >= 3) found.push(best);
  }
  return found.sort((a, b) => b.length - a.length).slice(0, 20);
}

const kinds = (level) => level.cells.map((c) => c.kind).join(',');

async function waitForSettledBoard(timeoutMs) {
  let previous = '';
  return waitFor('a settled board', (s) => {
    if (!s.level || !s.level.cells.every((c) => c.settled) || !s.level.cells.some((c) => c.open)) return false;
    const now = kinds(s.level);
    const stable = now === previous;
    previous = now;
    return stable;
  }, timeoutMs);
}

// Plays one link: tries the candidates until the board takes one. The drag
// alternates between touch and mouse. True when a link was cut.
async function playOneLink(useMouse) {
  const s = await waitForSettledBoard(20000).catch(() => null);
  if (!s) return false;
  for (const link of links(s.level.cells)) {
    const points = [];
    for (const cell of link) points.push(await toPage(cell));
    trace(`${useMouse ? 'mouse' : 'touch'} drag over`, link.map((c) => `(${c.row},${c.column})`).join(' '));
    await (useMouse ? mouseDrag(points) : touchDrag(points));
    const before = kinds(s.level);
    // A cut takes its first item away at once.
    const end = Date.now() + 1200;
    while (Date.now() < end) {
      const now = await state();
      if (!now.level || kinds(now.level) !== before) {
        trace(`taken, score ${now.level?.score}`);
        return true;
      }
      await sleep(100);
    }
  }
  return false;
}

// Goes from the title to level 1 and switches the sound on its plate; the
// switch is saved at once. Answers the sound as switched.
async function switchSound() {
  const play = await toPage(buttonOf(await waitForScreen(/^MainMenuScene$/, 30000), 0));
  await page.touchscreen.tap(play.x, play.y);
  await waitForScreen(/^MapScene$/, 10000);
  await sleep(1800);
  const level1 = await toPage(buttonOf(await state(), 1));
  await page.mouse.click(level1.x, level1.y);
  await waitFor('the start panel', (st) => st.level && st.buttons.some((b) => b.id === 0), 10000);
  await sleep(1800);
  const start = await toPage(buttonOf(await state(), 0));
  await page.touchscreen.tap(start.x, start.y);
  await sleep(1500);
  const before = (await state()).soundOn;
  const sound = await toPage(buttonOf(await state(), SOUND_BUTTON));
  await page.touchscreen.tap(sound.x, sound.y);
  const switched = await waitFor('the sound switched', (st) => st.soundOn !== before, 5000);
  await page.waitForFunction(() => !Module.pelloryStorage?.busy, { timeout: 10000 });
  await sleep(500);
  return switched.soundOn;
}

const noticeSays = (p, pattern, timeout) => p.waitForFunction(
  (source) => !document.getElementById('notice').hidden &&
              new RegExp(source).test(document.getElementById('message').textContent),
  { timeout }, pattern.source);

// Frames stepped over a second: none while the game is held.
async function framesOverASecond(p) {
  const read = () => p.evaluate(() => JSON.parse(Module.UTF8ToString(Module._pelloryTestState())).frames);
  const before = await read();
  await sleep(1000);
  return (await read()) - before;
}

async function canvasBox() {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: c.width, dpr: devicePixelRatio };
  });
}

// The canvas covers the viewport, drawn at device pixels.
function coversAtDevicePixels(box, viewport) {
  return box.left === 0 && box.top === 0 && Math.abs(box.width - viewport.width) < 1.5 &&
         Math.abs(box.height - viewport.height) < 1.5 && Math.abs(box.pixels - box.width * box.dpr) < 2;
}

// The share of nearly black pixels in the two top and two bottom rows of a
// screenshot, read by the page.
async function blackEdges(png) {
  return page.evaluate(async (data) => {
    const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    const share = (y) => {
      const d = g.getImageData(0, y, picture.width, 2).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 24) ++black;
      return black / (d.length / 4);
    };
    return { top: share(0), bottom: share(picture.height - 2) };
  }, png);
}

function watch(p) {
  p.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  p.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  p.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellory-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, defaultViewport: PHONE,
                                           protocolTimeout: 60000, timeout: 60000 });
  return { browser, profile };
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { browser, profile } = await launch();
  try {
    page = await browser.newPage();
    watch(page);
    await run(browser);
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function run(browser) {
  const loaded = await check('the page loads and the game draws frames', async () => {
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    // Read in the page at each of its frames: milliseconds since the page was opened.
    const firstFrame = await page.waitForFunction(
      () => window.Module && Module.calledRun && JSON.parse(Module.UTF8ToString(Module._pelloryTestState())).frames > 0 &&
            performance.now(),
      { polling: 'raf', timeout: 60000 });
    const firstFrameMs = await firstFrame.jsonValue();
    await waitFor('more frames', (s) => s.frames > 10, 30000);
    return `first frame ${Math.round(firstFrameMs)} ms after the page was opened`;
  });
  const titled = loaded && await check('the title appears', async () => {
    await waitForScreen(/^MainMenuScene$/, 20000);
    const titleMs = await page.evaluate(() => performance.now());
    await sleep(1800);  // the title's own fade
    await shoot('phone-title');
    return `${Math.round(titleMs)} ms after the page was opened, the logo's two seconds included`;
  });
  await (titled ? check : skip)('the browser draws the labels in the content\'s fonts, sized as on the desktop, and refuses a damaged font', async () => {
    const found = await page.evaluate(async () => {
      const fonts = Object.entries(Module.pelloryText.fonts).map(([file, font]) => `${file}: ${font.failed || 'ready'}`);
      // A font cut short, and one whose tables are whole but whose outlines are not.
      const real = Module.FS.readFile('/Resources/fonts/Abduction.ttf');
      await Module.pelloryText.load([['/cut.ttf', real.slice(0, 40)], ['/hollow.ttf', real.slice(0, 4000)]]);
      const refused = ['/cut.ttf', '/hollow.ttf'].map((file) => Module.pelloryText.fonts[file].failed);
      return { fonts, refused, labels: JSON.parse(Module.UTF8ToString(Module._pelloryTestText())) };
    });
    if (found.fonts.length < 2 || found.fonts.some((f) => !/: ready$/.test(f))) throw new Error(found.fonts.join(', '));
    if (found.refused.join() !== 'cannot be read (it is cut short),cannot be read by the browser')
      throw new Error(`damaged fonts: ${found.refused.join(', ')}`);
    // The desktop's sizes for the same calls; widths may differ by the glyphs' hinting.
    const desktop = [
      { measured: [84, 35], scale: 1, outlined: false },
      { measured: [88, 49], scale: 3, outlined: false },
      { measured: [169, 39], scale: 3, outlined: true },
    ];
    desktop.forEach((want, i) => {
      const got = found.labels[i];
      const image = want.measured.map((d) => Math.ceil(d * want.scale));
      const near = (a, b, slack) => Math.abs(a[0] - b[0]) <= slack && a[1] === b[1];
      if (!got || !near(got.measured, want.measured, 3) || !near(got.image, image, 3 * want.scale) || got.fill < 100 ||
          (got.outline > 0) !== want.outlined || got.greyEdge > 0)
        throw new Error(`${JSON.stringify(got)}, the desktop ${JSON.stringify(want)}`);
    });
    return found.labels.map((l) => `"${l.text}" ${l.image.join(' × ')}`).join(', ');
  });
  await (titled ? check : skip)('the manifest and the icons load', async () => {
    const found = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const picture = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        icons.push({ ...icon, size: `${picture.width}x${picture.height}` });
      }
      const linked = [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')];
      const linkedLoad = (await Promise.all(linked.map((l) => fetch(l.href).then((r) => r.ok)))).every(Boolean);
      return { manifest, icons, linked: linked.length, linkedLoad };
    });
    const m = found.manifest;
    if (m.name !== 'Pellory' || !m.short_name || !m.start_url || !/^(fullscreen|standalone)$/.test(m.display) ||
        m.orientation !== 'portrait' || !m.theme_color || !m.background_color)
      throw new Error(`manifest ${JSON.stringify(m)}`);
    for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      const icon = found.icons.find((i) => i.sizes === size && i.purpose === purpose);
      if (!icon || icon.size !== size) throw new Error(`no ${purpose} icon of ${size}: ${JSON.stringify(found.icons)}`);
    }
    if (!found.linked || !found.linkedLoad) throw new Error('an icon the page links to does not load');
    return `${found.icons.length} icons, ${found.linked} linked by the page`;
  });
  await (titled ? check : skip)('Escape and Backspace on the title leave the game running', async () => {
    for (const key of ['Escape', 'Backspace']) {
      await page.keyboard.press(key);
      await sleep(300);
    }
    const stepped = await framesOverASecond(page);
    const s = await state();
    const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent.trim()));
    if (s.screen !== 'MainMenuScene' || stepped <= 0 || notice)
      throw new Error(`screen ${s.screen}, ${stepped} frames in a second, notice "${notice}"`);
    return `${stepped} frames in the second after`;
  });
  const mapped = titled && await check('a tap reaches the map', async () => {
    const s = await state();
    const soundBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);
    const play = await toPage(buttonOf(s, 0));
    await page.touchscreen.tap(play.x, play.y);
    await waitForScreen(/^MapScene$/, 10000);
    const soundAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state);
    await sleep(1800);
    await shoot('phone-map');
    return `sound ${soundBefore} before the tap, ${soundAfter} after`;
  });
  const opened = mapped && await check('a click on level 1 opens it', async () => {
    const level1 = await toPage(buttonOf(await state(), 1));
    await page.mouse.click(level1.x, level1.y);
    const s = await waitFor('the start panel', (st) => st.level && st.buttons.some((b) => b.id === 0), 10000);
    await sleep(1800);
    await shoot('phone-level-start');
    const play = await toPage(buttonOf(await state(), 0));
    await page.touchscreen.tap(play.x, play.y);
    return s.screen;
  });
  const scored = opened && await check('a drag across three matching fruit raises the score', async () => {
    // A tutorial holds the score back until its two steps are done.
    const end = Date.now() + 90000;
    let s = await state();
    while (Date.now() < end && !(s.level && s.level.score > 0)) {
      if (!(await playOneLink(false))) await sleep(500);
      s = await state();
    }
    if (!(s.level && s.level.score > 0)) throw new Error(`the score is still ${s.level?.score} after 90 s`);
    await shoot('phone-scored');
    return `score ${s.level.score}`;
  });
  let stars = 0;
  const won = scored && await check('level 1 is won and its stars are stored', async () => {
    let useMouse = true;
    // Button 0 on the canvas outside play: the lose panel's replay, then the start panel's play.
    let panelSince = 0;
    let losses = 0;
    const end = Date.now() + 300000;
    for (;;) {
      const s = await state();
      if (s.stars[0] > 0) { stars = s.stars[0]; break; }
      if (Date.now() > end) throw new Error(`still playing after 5 minutes, score ${s.level?.score}`);
      const panel = s.buttons.find((b) => b.id === 0 && b.x > 0 && b.x < 1 && b.y > 0 && b.y < 1);
      if (panel) {
        panelSince ||= Date.now();
        if (Date.now() - panelSince > 3000) {
          if (s.level && s.level.moves <= 0 && ++losses > 2) throw new Error(`level 1 was lost ${losses} times`);
          const at = await toPage(panel);
          await page.touchscreen.tap(at.x, at.y);
          panelSince = 0;
        }
        await sleep(300);
        continue;
      }
      panelSince = 0;
      if (!s.level || s.level.ending || s.level.moves <= 0) { await sleep(300); continue; }
      if (!(await playOneLink(useMouse))) await sleep(500);
      useMouse = !useMouse;
    }
    // The record goes to the browser's storage in the background.
    await page.waitForFunction(() => !Module.pelloryStorage?.busy, { timeout: 10000 });
    await sleep(2500);
    await shoot('phone-won');
    return `${stars} stars`;
  });
  await (won ? check : skip)('a reload keeps the level\'s stored result and the sound switch', async () => {
    await page.reload({ waitUntil: 'load', timeout: 60000 });
    const s = await waitForScreen(/^(SplashScene|MainMenuScene)$/, 60000);
    if (s.stars[0] !== stars) throw new Error(`level 1 has ${s.stars[0]} stars after the reload, ${stars} before`);
    const soundOn = await switchSound();
    await page.reload({ waitUntil: 'load', timeout: 60000 });
    const after = await waitForScreen(/^(SplashScene|MainMenuScene)$/, 60000);
    if (after.soundOn !== soundOn)
      throw new Error(`the sound is ${after.soundOn ? 'on' : 'off'} after the reload, ${soundOn ? 'on' : 'off'} before`);
    return `${stars} stars, sound switched ${soundOn ? 'on' : 'off'} and kept`;
  });
  await (won ? check : skip)('the service worker keeps the game: a reload offline reaches the title with the stars', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', { timeout: 30000 });
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      const s = await waitForScreen(/^MainMenuScene$/, 60000);
      if (s.stars[0] !== stars) throw new Error(`level 1 has ${s.stars[0]} stars offline, ${stars} before`);
      await shoot('phone-offline-title');
    } finally {
      await page.setOfflineMode(false);
    }
    return `${stars} stars`;
  });
  await (won ? check : skip)('a second tab takes the game over and keeps the first one\'s win while it saves', async () => {
    const first = page;
    const second = await browser.newPage();
    watch(second);
    await second.goto(url, { waitUntil: 'load', timeout: 60000 });
    await noticeSays(second, /open in another tab/, 30000);
    await second.screenshot({ path: path.join(shots, 'second-tab.png') });
    await second.click('#action');
    await noticeSays(first, /now open in another tab/, 20000);
    const firstStepped = await framesOverASecond(first);
    if (firstStepped !== 0) throw new Error(`the first tab stepped ${firstStepped} frames after handing over`);
    await first.close();
    page = second;
    const s = await waitForScreen(/^MainMenuScene$/, 60000);
    if (s.stars[0] !== stars) throw new Error(`the second tab found ${s.stars[0]} stars, the first had ${stars}`);
    const soundOn = await switchSound();
    await page.reload({ waitUntil: 'load', timeout: 60000 });
    const after = await waitForScreen(/^(SplashScene|MainMenuScene)$/, 60000);
    if (after.stars[0] !== stars || after.soundOn !== soundOn)
      throw new Error(`after the second tab saved: ${after.stars[0]} stars (${stars} won), sound ${after.soundOn}`);
    return `${stars} stars kept`;
  });
  await (won ? check : skip)('a save after the site\'s data was cleared while open stores the whole record again', async () => {
    const origin = new URL(url).origin;
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await cdp.detach();
    const soundOn = await switchSound();
    await page.reload({ waitUntil: 'load', timeout: 60000 });
    const after = await waitForScreen(/^(SplashScene|MainMenuScene)$/, 60000);
    if (after.stars[0] !== stars || after.soundOn !== soundOn)
      throw new Error(`after the save: ${after.stars[0]} stars (${stars} before), sound ${after.soundOn}, not ${soundOn}`);
    return `${stars} stars and the sound switch stored again`;
  });
  await (loaded ? check : skip)('a tall phone is filled at device pixels, no band black', async () => {
    const seen = [];
    for (const viewport of TALL_PHONES) {
      await page.setViewport(viewport);
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      await waitForScreen(/^MainMenuScene$/, 60000);
      await sleep(1800);
      const box = await canvasBox();
      if (!coversAtDevicePixels(box, viewport))
        throw new Error(`canvas ${JSON.stringify(box)} on ${viewport.width}x${viewport.height}`);
      const png = await page.screenshot({ encoding: 'base64' });
      fs.writeFileSync(path.join(shots, `phone-${viewport.width}x${viewport.height}.png`), Buffer.from(png, 'base64'));
      const black = await blackEdges(png);
      if (black.top > 0.5 || black.bottom > 0.5)
        throw new Error(`on ${viewport.width}x${viewport.height} the top rows are ${Math.round(black.top * 100)} % ` +
                        `black, the bottom rows ${Math.round(black.bottom * 100)} %`);
      seen.push(`${viewport.width}x${viewport.height}`);
    }
    return seen.join(', ');
  });
  await (loaded ? check : skip)('a desktop window shows the game; a turned phone asks to be turned back and stands still', async () => {
    // A change between phone and desktop reloads the page.
    await page.setViewport(DESKTOP);
    await waitForScreen(/^MainMenuScene$/, 60000);
    await sleep(1500);
    const box = await canvasBox();
    if (!coversAtDevicePixels(box, DESKTOP)) throw new Error(`canvas ${JSON.stringify(box)} in the desktop window`);
    await shoot(`desktop-${DESKTOP.width}x${DESKTOP.height}`);
    await page.setViewport(PHONE);
    await waitForScreen(/^MainMenuScene$/, 60000);
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await noticeSays(page, /turn your phone/, 5000);
    const turned = await framesOverASecond(page);
    await shoot('phone-turned');
    if (turned !== 0) throw new Error(`${turned} frames were stepped behind the message`);
    await page.setViewport(PHONE);
    await page.waitForFunction(() => document.getElementById('notice').hidden, { timeout: 5000 });
    const upright = await framesOverASecond(page);
    if (upright <= 0) throw new Error('the game did not go on when the phone was upright again');
    return `${upright} frames a second upright, none turned`;
  });
  await check('the logo and title come before the last download, and the map waits for it', async () => {
    // A browser profile of its own, with the last download held back until
    // the map asks for its pictures.
    const context = await browser.createBrowserContext();
    try {
      const other = await context.newPage();
      let held = null;
      await other.setRequestInterception(true);
      other.on('request', (r) => {
        if (new URL(r.url()).pathname.endsWith('/pellory-3.data')) held = r;
        else r.continue();
      });
      await other.goto(url, { waitUntil: 'load', timeout: 60000 });
      await waitForScreen(/^SplashScene$/, 30000, other);
      await waitForScreen(/^MainMenuScene$/, 20000, other);
      if (!held) throw new Error('the last download was not asked for behind the logo');
      await sleep(1800);
      const title = await state(other);
      if (title.waitingPictures) throw new Error(`the title drew ${title.waitingPictures} pictures that had not come`);
      const play = await toPage(buttonOf(title, 0));
      await other.touchscreen.tap(play.x, play.y);
      await noticeSays(other, /Loading/, 10000);
      const before = (await state(other)).frames;
      await sleep(1000);
      const waited = (await state(other)).frames - before;
      if (waited !== 0) throw new Error(`${waited} frames were stepped while the map's pictures had not come`);
      held.continue();
      await waitForScreen(/^MapScene$/, 30000, other);
      await other.waitForFunction(() => document.getElementById('notice').hidden, { timeout: 5000 });
      await sleep(1800);
      await other.screenshot({ path: path.join(shots, 'streamed-map.png') });
      const level1 = await toPage(buttonOf(await state(other), 1));
      await other.mouse.click(level1.x, level1.y);
      await waitFor('the start panel', (st) => st.level && st.buttons.some((b) => b.id === 0), 10000, other);
      await sleep(1800);
      await other.screenshot({ path: path.join(shots, 'streamed-level-start.png') });
      const level = await state(other);
      if (level.waitingPictures) throw new Error(`the level drew ${level.waitingPictures} pictures that had not come`);
      return 'the map held behind the loading bar until its download came';
    } finally {
      await context.close();
    }
  });
  await check('a damaged download says so', async () => {
    const damages = {
      'pellory.data': (bytes) => bytes.subarray(0, bytes.length >> 1),
      'pellory.wasm': (bytes) => {
        const changed = Buffer.from(bytes);
        changed[changed.length >> 1] ^= 0xff;
        return changed;
      },
    };
    for (const [name, damage] of Object.entries(damages)) {
      // A browser profile of its own each time, with no service worker to
      // hand out a sound copy.
      const context = await browser.createBrowserContext();
      try {
        const body = damage(fs.readFileSync(path.join(site, name)));
        const other = await context.newPage();
        await other.setRequestInterception(true);
        other.on('request', (r) => {
          if (new URL(r.url()).pathname.endsWith(`/${name}`))
            r.respond({ status: 200, contentType: 'application/octet-stream', body });
          else r.continue();
        });
        await other.goto(url, { waitUntil: 'load', timeout: 60000 });
        await noticeSays(other, /damaged or incomplete.*reload/i, 30000);
        if (await other.evaluate(() => !!(window.Module && Module.calledRun))) throw new Error(`the game ran on a damaged ${name}`);
        await other.screenshot({ path: path.join(shots, `damaged-${name}.png`) });
      } finally {
        await context.close();
      }
    }
    return Object.keys(damages).join(', ');
  });
  await check('the server serves only the game, compressed, and refuses the rest', async () => {
    const { hostname, port } = new URL(url);
    const outside = path.join(site, 'icons', 'outside.png');
    fs.rmSync(outside, { force: true });
    fs.symlinkSync('/etc/hostname', outside);
    const ask = (method, where, headers = {}) => new Promise((resolve, reject) => {
      const request = http.request({ host: hostname, port, method, path: where, headers }, (response) => {
        response.resume();
        response.on('end', () => resolve(response));
      });
      request.on('error', reject);
      request.end();
    });
    const raw = (text) => new Promise((resolve, reject) => {
      let answer = '';
      const socket = net.connect(Number(port), hostname, () => socket.end(text));
      socket.on('data', (d) => { answer += d; });
      socket.on('end', () => resolve(answer));
      socket.on('error', reject);
    });
    try {
      const cases = [
        ['GET', '/CMakeCache.txt', {}, 404], ['GET', '/compile_commands.json', {}, 404], ['GET', '/.ninja_log', {}, 404],
        ['GET', '/build.ninja', {}, 404], ['GET', '/app/web/CMakeFiles/pellory.dir/main.cpp.o', {}, 404],
        ['GET', '/icons/outside.png', {}, 404], ['GET', '/%2e%2e/CMakeLists.txt', {}, 404],
        ['GET', '/pellory.js.map', {}, 404], ['GET', '/index.html%00.png', {}, 400], ['GET', '/%E0%A4%A', {}, 400],
        ['POST', '/', {}, 405], ['PUT', '/pellory.js', {}, 405], ['DELETE', '/pellory.data', {}, 405],
        ['GET', '/', { host: 'pellory.example' }, 421], ['GET', '/', { host: `evil.example:${port}` }, 421],
        ['GET', '/', {}, 200], ['GET', '/manifest.webmanifest', {}, 200], ['HEAD', '/pellory.data', {}, 200],
      ];
      const wrong = [];
      for (const [method, where, headers, status] of cases) {
        const response = await ask(method, where, headers);
        if (response.statusCode !== status)
          wrong.push(`${method} ${where} ${JSON.stringify(headers)}: ${response.statusCode}, not ${status}`);
      }
      for (const [accepts, coding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['', undefined]]) {
        const response = await ask('GET', '/pellory.wasm', { 'accept-encoding': accepts });
        if (response.headers['content-encoding'] !== coding)
          wrong.push(`Accept-Encoding "${accepts}" got ${response.headers['content-encoding']}, not ${coding}`);
        const again = await ask('GET', '/pellory.wasm', { 'accept-encoding': accepts, 'if-none-match': response.headers.etag });
        if (again.statusCode !== 304) wrong.push(`a second ask with its ETag got ${again.statusCode}, not 304`);
      }
      if (!/^HTTP\/1\.1 400/.test(await raw('GET /\0 HTTP/1.1\r\n\r\n'))) wrong.push('a malformed request got no 400');
      if ((await ask('GET', '/')).statusCode !== 200) wrong.push('the server stopped answering');
      if (wrong.length) throw new Error(wrong.join('; '));
      return `${cases.length} requests refused or served as they should be, 4 codings`;
    } finally {
      fs.rmSync(outside, { force: true });
    }
  });
  await check('a browser without WebAssembly or WebGL gets a plain message', async () => {
    const hide = {
      WebAssembly: () => { delete window.WebAssembly; },
      WebGL: () => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/.test(type) ? null : original.call(this, type, ...rest);
        };
      },
    };
    for (const [what, script] of Object.entries(hide)) {
      const other = await browser.newPage();
      try {
        await other.evaluateOnNewDocument(script);
        await other.goto(url, { waitUntil: 'load', timeout: 60000 });
        const text = await other.$eval('#message', (e) => (e.offsetParent ? e.textContent : ''));
        if (!text.includes(`needs ${what}`)) throw new Error(`without ${what} the page says "${text}"`);
        await other.screenshot({ path: path.join(shots, `without-${what}.png`) });
      } finally {
        await other.close();
      }
    }
  });
  await check('no errors in the console', async () => {
    if (problems.length) throw new Error(problems.slice(0, 5).join('; '));
  });
}

async function skip(name) {
  record(name, false, 'not reached');
}

const deadline = setTimeout(() => {
  record('the test finishes in time', false, `over ${RUN_LIMIT_MS / 60000} minutes`);
  finish();
}, RUN_LIMIT_MS);

function finish() {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().then(finish, (error) => {
  record('the browser runs', false, error.message);
  finish();
}).finally(() => clearTimeout(deadline));
