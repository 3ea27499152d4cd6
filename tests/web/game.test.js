// The page in headless Chromium: it draws the fight, takes two fingers at once, pauses when
// hidden, keeps the store across reloads, says so without WebGL 2, unlocks its sound on a tap,
// and draws the shadow map at high quality.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let server;
let browser;
before(async () => {
  server = await h.startServer();
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// Colour statistics of a screenshot, decoded by the browser itself: whether it is blank, how
// many pixels of each fighter's colour lie in the middle band, and the bright red of the
// health bars in the top band on each half.
async function pictureStats(page, png, colours) {
  return page.evaluate(async ({ b64, colours }) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, img.width, img.height);
    const at = (x, y) => (y * width + x) * 4;
    const distinct = new Set();
    const fighters = colours.map(() => 0);
    let redLeft = 0, redRight = 0;
    for (let y = 0; y < height; y += 2) {
      for (let x = 0; x < width; x += 2) {
        const i = at(x, y);
        const r = data[i], gr = data[i + 1], b = data[i + 2];
        distinct.add((r >> 4) << 8 | (gr >> 4) << 4 | (b >> 4));
        if (y > height * 0.25 && y < height * 0.85) {
          // Same hue and saturation as the fighter's colour under any light: the direction
          // of the colour vector, on pixels bright enough to have one.
          const len = Math.hypot(r, gr, b);
          if (len > 40) {
            colours.forEach((f, k) => {
              const cos = (r * f[0] + gr * f[1] + b * f[2]) / (len * Math.hypot(...f));
              if (cos > 0.995) fighters[k]++;
            });
          }
        }
        if (y < height * 0.25 && r > 170 && gr < 70 && b < 70) {
          if (x < width / 2) redLeft++; else redRight++;
        }
      }
    }
    return { distinct: distinct.size, fighters, redLeft, redRight, samples: width * height / 4 };
  }, { b64: png.toString('base64'), colours });
}

test('the page draws the fight at phone and desktop sizes', async (t) => {
  const sizes = [
    { width: 844, height: 390, dpr: 3, touch: true },
    { width: 1280, height: 720, dpr: 1, touch: false },
    { width: 390, height: 844, dpr: 3, touch: true },
  ];
  for (const size of sizes) {
    const name = `web-${size.width}x${size.height}@${size.dpr}`;
    const { context, page } = await h.openPage(browser, fightUrl(), size);
    try {
      await h.waitFrames(page, 90);
      const png = await page.screenshot({ path: h.screenshotPath(`${name}.png`) });
      const colours = (await h.query(page, 'fighter-colours')).split(';')
        .map((c) => c.split(' ').map(Number));
      const st = await pictureStats(page, png, colours);
      const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual(canvas, [size.width * size.dpr, size.height * size.dpr], `${name}: backing store`);
      // A blank canvas has one or two colours; a drawn scene, dimmed under a card, has dozens.
      assert.ok(st.distinct > 20, `${name}: the picture is nearly blank (${st.distinct} colours)`);
      // Upright, the "turn your phone" card covers a still fight; on its side, the fight shows.
      const upright = size.height > size.width;
      assert.equal(await h.query(page, 'turn-card'), upright ? '1' : '0', `${name}: turn card`);
      if (upright) {
        assert.equal(await h.query(page, 'paused'), '1', `${name}: the fight under the card runs`);
      } else {
        st.fighters.forEach((n, k) =>
          assert.ok(n > st.samples * 0.001, `${name}: fighter ${k} (${colours[k]}) not in the middle band (${n} px)`));
        assert.ok(st.redLeft > 50 && st.redRight > 50,
                  `${name}: health bars not visible (${st.redLeft}/${st.redRight} px)`);
      }
      // The figures the closing note reports: first frame, the game's share, frames shown.
      const shown = await page.evaluate(() => new Promise((resolve) => {
        let n = 0; const start = performance.now();
        const tick = () => { n++; if (performance.now() - start < 2000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - start) / 1000)); };
        requestAnimationFrame(tick);
      }));
      const [firstFrame, runtimeReady] = await page.evaluate(() => [tbPage.firstFrameMs, tbPage.runtimeReadyMs]);
      const [simMs, drawMs, calls, simMean, drawMean] = (await h.query(page, 'frame-ms')).split(' ').map(Number);
      t.diagnostic(`${name}: first frame ${firstFrame.toFixed(0)} ms after navigation ` +
                   `(module ready at ${runtimeReady.toFixed(0)} ms); ` +
                   `game ${simMs.toFixed(2)} ms simulation + ${drawMs.toFixed(2)} ms draw submission (${calls} calls; ` +
                   `means ${simMean.toFixed(3)} + ${drawMean.toFixed(3)} ms); ` +
                   `${shown.toFixed(1)} fps shown (SwiftShader)`);
    } finally {
      await context.close();
    }
  }
});

// Touches as a phone's browser sends them: every finger down in `touches`, the ones that
// changed in `changedTouches` (an ended finger only there).
async function touch(page, type, changed, down) {
  await page.evaluate(({ type, changed, down }) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const mk = (f) => new Touch({ identifier: f.id, target: c, clientX: r.left + f.x,
                                  clientY: r.top + f.y, pageX: r.left + f.x, pageY: r.top + f.y });
    c.dispatchEvent(new TouchEvent(type, {
      touches: down.map(mk), targetTouches: down.map(mk), changedTouches: changed.map(mk),
      bubbles: true, cancelable: true }));
  }, { type, changed, down });
}

// The fight opened directly, as a player who taps straight into a match meets it.
const fightUrl = () => `${server.url}?scene=GamePlay`;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('two fingers: the thumb walks with the stick while the other finger punches', async () => {
  const { context, page } = await h.openPage(browser, fightUrl(), { width: 844, height: 390, dpr: 1 });
  try {
    await h.waitFrames(page, 60);
    const ctl = JSON.parse(await h.query(page, 'controls'));
    const pos = async () => (await h.query(page, 'player-pos')).split(' ').map(Number);
    const start = await pos();
    // iOS-sized identifiers: the game must map them to small ids of its own.
    const thumb = { id: 2147480001, x: ctl.joystick[0], y: ctl.joystick[1] };
    const finger = { id: 2147480002, x: ctl.punch[0], y: ctl.punch[1] };
    await touch(page, 'touchstart', [thumb], [thumb]);
    const pushed = { ...thumb, x: thumb.x + ctl.reach };  // towards the opponent, on the right
    await touch(page, 'touchmove', [pushed], [pushed]);
    let hits = 0;
    for (let i = 0; i < 40 && hits === 0; i++) {
      await touch(page, 'touchstart', [finger], [pushed, finger]);
      await sleep(120);
      await touch(page, 'touchend', [finger], [pushed]);
      await touch(page, 'touchmove', [pushed], [pushed]);
      await sleep(200);
      hits = Number(await h.query(page, 'hits'));
    }
    const walked = await pos();
    assert.ok(Math.hypot(walked[0] - start[0], walked[1] - start[1]) > 0.3,
              `the player did not walk (${start} -> ${walked})`);
    assert.ok(hits > 0, 'no strike landed while the stick was held');
    assert.ok(Number(await h.query(page, 'stick')) > 0.5, 'the stick is not held');
    // Lift the thumb while the other finger stays down.
    await touch(page, 'touchstart', [finger], [pushed, finger]);
    await touch(page, 'touchend', [pushed], [finger]);
    await sleep(300);
    assert.equal(Number(await h.query(page, 'stick')), 0, 'the stick did not let go');
    await touch(page, 'touchend', [finger], []);
  } finally {
    await context.close();
  }
});

test('hiding the page pauses the fight and stops the frames; showing it keeps the pause', async () => {
  const { context, page } = await h.openPage(browser, fightUrl(), { width: 844, height: 390, dpr: 1 });
  try {
    await h.waitFrames(page, 60);
    assert.equal(await h.query(page, 'paused'), '0');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const hiddenAt = Number(await h.query(page, 'frames'));
    await sleep(800);
    assert.equal(Number(await h.query(page, 'frames')), hiddenAt, 'frames ran while hidden');
    assert.equal(await h.query(page, 'paused'), '1', 'the pause panel did not open');
    const sounds = await page.evaluate(() => tbPage.audioContexts.map((c) => c.state));
    assert.ok(sounds.every((s) => s !== 'running'), `sound went on while hidden (${sounds})`);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await sleep(500);
    assert.ok(Number(await h.query(page, 'frames')) > hiddenAt, 'frames did not come back');
    assert.equal(await h.query(page, 'paused'), '1', 'the game went on without the player');
  } finally {
    await context.close();
  }
});

test('the store keeps a save across reloads and recovers a damaged one from its backup', async () => {
  const { context, page } = await h.openPage(browser, `${server.url}?pref=TbWebCheck=4242`,
                                             { width: 844, height: 390, dpr: 1 });
  const settled = () => page.waitForFunction(() => tbPage.syncs > 0 && tbPage.storeSettled());
  try {
    await h.waitFrames(page, 10);
    await settled();
    await page.goto(server.url);
    await h.waitFrames(page, 10);
    assert.equal(await h.query(page, 'pref:TbWebCheck'), '4242', 'the save did not survive a reload');
    await page.waitForFunction(() => tbPage.storeSettled());

    // Damage the stored file where it lives, from a page of the same site without the game.
    await page.goto(`${server.url}no-game-here`);
    const damaged = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        const files = tx.objectStore('FILE_DATA');
        const get = files.get('/data/prefs.store');
        get.onsuccess = () => {
          const entry = get.result;
          if (!entry) { resolve(false); return; }
          entry.contents = new TextEncoder().encode('TBPREFS 1 9 00000000\n{"ints":');
          entry.timestamp = new Date();
          files.put(entry, '/data/prefs.store');
        };
        tx.oncomplete = () => resolve(true);
        tx.onerror = () => reject(tx.error);
      };
    }));
    assert.ok(damaged, 'no store file in IndexedDB to damage');
    await page.goto(server.url);
    await h.waitFrames(page, 10);
    assert.equal(await h.query(page, 'pref:TbWebCheck'), '4242', 'the backup was not used');
    const files = await page.evaluate(() => FS.readdir('/data'));
    assert.ok(files.some((f) => f.startsWith('prefs.store') && f !== 'prefs.store' && f !== 'prefs.store.bak'),
              `the damaged store was not set aside (${files})`);
  } finally {
    await context.close();
  }
});

test('without WebGL 2 the page says so instead of staying blank', async () => {
  const plain = await h.launchBrowser({ webgl: false });
  try {
    const context = await plain.newContext({ viewport: { width: 844, height: 390 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.tbPage && tbPage.failure, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => tbPage.failure), 'webgl');
    assert.ok(await page.isVisible('#message'));
    assert.match(await page.textContent('#message'), /WebGL 2/);
  } finally {
    await plain.close();
  }
});

test('sound starts on the first tap that ends', async () => {
  const { context, page } = await h.openPage(browser, fightUrl(), { width: 844, height: 390, dpr: 1 });
  try {
    await h.waitFrames(page, 10);
    // Headless Chromium lets sound start unasked; a phone does not, so start from silence.
    const count = await page.evaluate(async () => {
      for (const c of tbPage.audioContexts) await c.suspend();
      return tbPage.audioContexts.length;
    });
    assert.ok(count > 0, 'the game made no audio context');
    await touch(page, 'touchend', [{ id: 7, x: 400, y: 200 }], []);
    await page.waitForFunction(() => tbPage.audioContexts.every((c) => c.state === 'running'),
                               null, { timeout: 5000 });
  } finally {
    await context.close();
  }
});

// High quality on WebGL 2: the key light's shadow map (a depth texture sampled with comparison,
// GLSL ES 3.00) builds and draws, adding its two passes to the frame, with no shader refused.
test('at high quality the page draws the shadow map, and its shaders build', async () => {
  const calls = {};
  for (const quality of [2, 3]) {
    const { context, page } = await h.openPage(browser, `${fightUrl()}&pref=Quality=${quality}`,
                                               { width: 844, height: 390, dpr: 1 });
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    try {
      await h.waitFrames(page, 40);
      if (quality === 3) await page.screenshot({ path: h.screenshotPath('arena-after-web-high-844x390.png') });
      calls[quality] = Number((await h.query(page, 'frame-ms')).split(' ')[2]);
      const refused = errors.filter((e) => /shader|shadow map|light beams/.test(e));
      assert.deepEqual(refused, [], `quality ${quality}: ${refused.join('; ')}`);
    } finally {
      await context.close();
    }
  }
  assert.ok(calls[3] >= calls[2] + 2, `the map's passes add draw calls (${calls[2]} -> ${calls[3]})`);
});
