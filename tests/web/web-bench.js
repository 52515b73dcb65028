// Loads the browser build as a first-time player on a phone would, on the
// mobile lab profile (390 x 844 at 3x, 1.6 Mbit/s down, 750 kbit/s up,
// 150 ms round trip, CPU slowed 4 times), and measures the first frame, the
// title and the bytes that crossed the network; then a second visit.
// Usage: node web-bench.js URL RUNS
// Prints one line of figures a run and a last line with the medians.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2] || 'http://127.0.0.1:8766/';
const runs = Number(process.argv[3] || 3);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;

async function once() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellory-bench-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-quic',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, defaultViewport: PHONE,
                                           protocolTimeout: 120000 });
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
    // What the service worker fetches for its cache crosses the network too.
    browser.on('targetcreated', async (target) => {
      if (target.type() !== 'service_worker') return;
      const worker = await target.createCDPSession();
      worker.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
      await worker.send('Network.enable');
      await worker.send('Network.emulateNetworkConditions', NETWORK);
    });
    const start = Date.now();
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    const stateOf = () => window.Module && Module.calledRun && Module._pelloryTestState &&
                          JSON.parse(Module.UTF8ToString(Module._pelloryTestState()));
    await page.waitForFunction((read) => { const s = eval(read)(); return s && s.frames > 0; },
                               { polling: 50, timeout: 120000 }, `(${stateOf})`);
    const firstFrame = { ms: Date.now() - start, bytes };
    await page.waitForFunction((read) => { const s = eval(read)(); return s && s.screen === 'MainMenuScene'; },
                               { polling: 50, timeout: 120000 }, `(${stateOf})`);
    const title = { ms: Date.now() - start, bytes };
    // The title's frames on the slowed CPU: what the game's own frame costs,
    // and how often the page gets to step one (the canvas's pixels are
    // drawn by the browser's software GPU here, so that interval is the
    // machine's, not a phone's).
    await page.evaluate(() => {
      window.pelloryBench = { costs: [], intervals: [] };
      let began = 0;
      Module.preMainLoop = () => {
        const now = performance.now();
        if (began) pelloryBench.intervals.push(now - began);
        began = now;
      };
      Module.postMainLoop = () => pelloryBench.costs.push(performance.now() - began);
    });
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const frames = await page.evaluate(() => {
      Module.preMainLoop = Module.postMainLoop = null;
      return pelloryBench;
    });
    // Whatever still streams in after the title.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await page.waitForNetworkIdle({ idleTime: 1000, timeout: 120000 }).catch(() => {});
    const total = bytes;
    // A second visit, nothing changed: the service worker's copy.
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 120000 });
    const again = Date.now();
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction((read) => { const s = eval(read)(); return s && s.frames > 0; },
                               { polling: 50, timeout: 120000 }, `(${stateOf})`);
    const second = { ms: Date.now() - again, bytes: bytes - total };
    return { firstFrame, title, total, second, frames };
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => values.slice().sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(p * values.length))];
const frameFigures = (f) => `title frames: the game's own ${percentile(f.costs, 0.5).toFixed(1)} ms (95 % within ` +
                            `${percentile(f.costs, 0.95).toFixed(1)}), one every ${percentile(f.intervals, 0.5).toFixed(1)} ms`;
const seconds = (ms) => (ms / 1000).toFixed(1);
const megabytes = (b) => (b / 1e6).toFixed(2);

(async () => {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const r = await once();
    results.push(r);
    console.log(`run ${i + 1}: first frame ${seconds(r.firstFrame.ms)} s after ${megabytes(r.firstFrame.bytes)} MB, ` +
                `title ${seconds(r.title.ms)} s, ${megabytes(r.total)} MB in all; second visit: first frame ` +
                `${seconds(r.second.ms)} s after ${(r.second.bytes / 1e3).toFixed(1)} KB; ${frameFigures(r.frames)}`);
  }
  const spread = (pick) => `${seconds(median(results.map(pick)))} s (${seconds(Math.min(...results.map(pick)))} to ` +
                           `${seconds(Math.max(...results.map(pick)))})`;
  console.log(`web-bench: first frame ${spread((r) => r.firstFrame.ms)}, title ${spread((r) => r.title.ms)}, ` +
              `${megabytes(median(results.map((r) => r.firstFrame.bytes)))} MB before the first frame, ` +
              `${megabytes(median(results.map((r) => r.total)))} MB in all; second visit: first frame ` +
              `${spread((r) => r.second.ms)} after ${(median(results.map((r) => r.second.bytes)) / 1e3).toFixed(1)} KB; ` +
              `${runs} runs`);
})().catch((error) => {
  console.error(`web-bench: ${error.message}`);
  process.exit(1);
});
