// What every browser test shares: the page served from 127.0.0.1, headless Chromium through
// playwright-core, and a look into the running game through its read-only query.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const fs = require('fs');
const { chromium } = require('playwright-core');

const webDir = process.env.TB_WEB_DIR || path.resolve(__dirname, '../../build/web');
const screenshotDir = path.resolve(__dirname, '../../artifacts/screenshots');

// Starts the static server as a child process and ends it by its pid.
async function startServer() {
  const child = spawn(process.execPath, [path.join(__dirname, 'server.js'), webDir],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`static server exited (${code})`)));
    child.stdout.on('data', (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) resolve(Number(m[1]));
    });
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => process.kill(child.pid) };
}

const kFlags = ['--disable-background-networking', '--disable-component-update', '--disable-quic',
  '--no-first-run', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];

// webgl false: a browser without any GL, as a phone with WebGL turned off.
function launchBrowser({ webgl = true } = {}) {
  const args = webgl ? [...kFlags, '--enable-unsafe-swiftshader', '--use-angle=swiftshader']
                     : [...kFlags, '--disable-gpu', '--disable-software-rasterizer'];
  return chromium.launch({ executablePath: process.env.TB_CHROMIUM || '/usr/bin/chromium', args });
}

// A phone-like page: touch, the given CSS size and device pixel ratio, up to five fingers.
async function openPage(browser, url, { width = 844, height = 390, dpr = 3, touch = true } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr,
                                             hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push(String(e)));
  if (touch) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }
  await page.goto(url);
  return { context, page, logs };
}

function query(page, what) {
  return page.evaluate((w) => Module.ccall('tb_query', 'string', ['string'], [w]), what);
}

// Waits until the game has run `frames` frames (the first frame is drawn by then).
async function waitFrames(page, frames, timeout = 60000) {
  await page.waitForFunction(() => window.tbPage && (tbPage.running || tbPage.failure),
                             null, { timeout });
  const failure = await page.evaluate(() => tbPage.failure);
  if (failure) throw new Error(`the page failed: ${failure}`);
  await page.waitForFunction(
    (n) => Number(Module.ccall('tb_query', 'string', ['string'], ['frames'])) >= n, frames,
    { timeout, polling: 100 });
}

function screenshotPath(name) {
  fs.mkdirSync(screenshotDir, { recursive: true });
  return path.join(screenshotDir, name);
}

module.exports = { startServer, launchBrowser, openPage, query, waitFrames, screenshotPath, webDir };
