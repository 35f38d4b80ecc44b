// The browser page in headless Chromium: the game starts and plays, the canvas fills the
// screen at its real pixel size, pointer, touch and keys reach the game, preferences
// survive a reload, and bad stored data or bad calls from a page script do not stop it.
// The page's sound waits for the first touch; it plays offline after its first load, and a
// new build's cache replaces the old one.
//
//   STACKADE_WEB_DIR    the built page (default: build-web/ at the top of the tree)
//   CHROMIUM            the browser (default: chromium on PATH)
//   STACKADE_WEB_SCREENSHOT  where to save a screenshot of the game with the joystick held (optional)
//   STACKADE_WEB_TRUCK_SCREENSHOT  where to save a screenshot of the truck window (optional)
//   STACKADE_BIN_DIR    the native build's programs, for the run compared with the headless
//                       runner (default: build/bin at the top of the tree)
//
// A test that cannot run is a failure: when the page is not built, Chromium or
// playwright-core is missing, or this node is older than playwright-core needs, it says
// which and exits 1.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.STACKADE_WEB_DIR || join(here, '..', '..', 'build-web'));

function cannotRun(why) {
  console.error(`the browser test cannot run: ${why}`);
  process.exit(1);
}

// The lowest node that the installed playwright-core declares (its engines field, ">=N").
function playwrightNeeds() {
  const file = join(here, 'node_modules', 'playwright-core', 'package.json');
  if (!existsSync(file)) return null;
  const pkg = JSON.parse(readFileSync(file, 'utf8'));
  const m = /^>=\s*(\d+)/.exec(pkg.engines?.node || '');
  return { version: pkg.version, major: m ? Number(m[1]) : 0 };
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const r = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
  }
  return null;
}

for (const f of ['index.html', 'page.js', 'stackade.js', 'stackade.wasm', 'stackade.data'])
  if (!existsSync(join(webDir, f))) cannotRun(`${join(webDir, f)} is missing (build it with ./scripts/web)`);
const chromiumPath = findChromium();
if (!chromiumPath) cannotRun('no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
const needs = playwrightNeeds();
if (!needs) cannotRun('playwright-core is not installed (./scripts/web prepare, or cd tests/web && npm ci)');
const nodeMajor = Number(process.versions.node.split('.')[0]);
if (nodeMajor < needs.major)
  cannotRun(`playwright-core ${needs.version} needs node ${needs.major} or newer, this node is ${process.versions.node}` +
    ' (pin a playwright-core for this node in tests/web/package.json)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  cannotRun(`playwright-core ${needs.version} does not load: ${e.message}`);
}

// The built page, on loopback only, nothing outside its folder.
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
function serve(root) {
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

let server, browser, base;
before(async () => {
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    // Without the networking switches Chromium keeps calling out of this closed network.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      // As on a phone: a page's sound waits for the player's first touch.
      '--autoplay-policy=user-gesture-required'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Opens the page in a fresh context (its own local storage); collects the console.
async function open(options = phone) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
  return { context, page, logs };
}

// The helicopter has set the player down (the joystick steers from then on) and the
// landing hop is over.
async function waitForLanding(page) {
  await page.waitForFunction(() => JSON.parse(window.stackade.dump())?.copter === 'landed', null, { timeout: 90000 });
  await page.waitForTimeout(800);
}

async function waitForPlay(page, logs) {
  try {
    await page.waitForFunction(() => window.stackade && window.stackade.started(), null, { timeout: 90000 });
    await page.waitForFunction(() => JSON.parse(window.stackade.dump())?.state === 'Play', null, { timeout: 90000 });
  } catch (e) {
    throw new Error(`the game did not reach Play: ${e.message}\n${logs.join('\n')}`);
  }
}

// Decodes an 8-bit RGB or RGBA PNG (what a screenshot is) into { w, h, px(x, y) -> [r, g, b] }.
function decodePng(buf) {
  let pos = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), name = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (name === 'IHDR') { w = data.readUInt32BE(0); h = data.readUInt32BE(4); type = data[9]; }
    if (name === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp, raw = inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(h * stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? out[y * stride + i - bpp] : 0, b = y ? out[(y - 1) * stride + i] : 0;
      const c = y && i >= bpp ? out[(y - 1) * stride + i - bpp] : 0;
      const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      out[y * stride + i] = (src[i] + pred) & 255;
    }
  }
  return { w, h, px: (x, y) => [out[y * stride + x * bpp], out[y * stride + x * bpp + 1], out[y * stride + x * bpp + 2]] };
}
// Distinct colours (to 4 bits a channel) in a region.
function colours(img, x0, y0, x1, y1) {
  const seen = new Set();
  for (let y = y0; y < y1; y += 2) for (let x = x0; x < x1; x += 2) {
    const [r, g, b] = img.px(x, y);
    seen.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
  }
  return seen.size;
}

const dump = (page) => page.evaluate(() => JSON.parse(window.stackade.dump()));
const input = (page) => page.evaluate(() => JSON.parse(window.stackade.input()));
const frames = (page) => page.evaluate(() => window.stackade.frames());

test('the page starts the game, plays and fills the phone screen at its pixel size', async () => {
  const { context, page, logs } = await open();
  const t0 = Date.now();
  await page.goto(base);
  await waitForPlay(page, logs);
  console.log(`time to Play: ${Date.now() - t0} ms`);

  const d = await dump(page);
  assert.equal(d.state, 'Play');
  assert.equal(d.level_loaded, true);
  const before = await frames(page);
  await page.waitForTimeout(500);
  assert.ok((await frames(page)) > before, 'frames keep running');

  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, scroll: document.scrollingElement.scrollHeight };
  });
  assert.deepEqual([size.cssW, size.cssH], [390, 844]);
  assert.deepEqual([size.w, size.h], [390 * 3, 844 * 3]);
  assert.ok(size.scroll <= 844, 'nothing to scroll');
  assert.deepEqual((await input(page)).screen, [390 * 3, 844 * 3]);
  assert.equal(await page.evaluate(() => document.getElementById('status').hidden), true, 'the loading line is gone');

  // Rotated to landscape: the canvas follows on the next frames.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3);
  assert.deepEqual((await input(page)).screen, [844 * 3, 390 * 3]);

  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
  await context.close();
});

test('the screen shows the scene and the money counter, and a finger on the joystick walks the player over coins', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  const start = await dump(page);

  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y }] });
  await touch('touchStart', 195, 700);
  for (let y = 690; y >= 640; y -= 10) await touch('touchMove', 195, y);
  await page.waitForTimeout(2500);
  const png = await page.screenshot();
  if (process.env.STACKADE_WEB_SCREENSHOT) writeFileSync(process.env.STACKADE_WEB_SCREENSHOT, png);
  const shot = decodePng(png);
  const moved = await dump(page);
  await touch('touchEnd');

  assert.ok(colours(shot, 0, 0, shot.w, shot.h) > 40, 'a scene, not a blank or one-colour picture');
  // The money counter at the top left: bright digits on a plate.
  let bright = 0;
  for (let y = Math.floor(shot.h * 0.02); y < shot.h * 0.07; y++)
    for (let x = Math.floor(shot.w * 0.03); x < shot.w * 0.33; x++) {
      const [r, g, b] = shot.px(x, y);
      if (r > 230 && g > 230 && b > 230) bright++;
    }
  assert.ok(bright > 30, `money counter text (${bright} bright pixels)`);
  assert.ok(moved.player.pos[2] > start.player.pos[2] + 2, `the player walked north: ${start.player.pos} -> ${moved.player.pos}`);
  assert.ok(moved.soft > start.soft, `coins picked up: ${start.soft} -> ${moved.soft}`);
  await context.close();
});

// The sand floor fills what the compound's stations leave free: in a band across the lower
// part of the screen, below the player, most pixels are sand-coloured (warm, light, red over
// green over blue), in portrait at the phone's pixel ratio and in landscape at ratio 1.
test('the floor is drawn in portrait and in landscape', async () => {
  for (const [name, options] of [['portrait', phone],
    ['landscape', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1 }]]) {
    const { context, page, logs } = await open(options);
    await page.goto(base);
    await waitForPlay(page, logs);
    await waitForLanding(page);
    // What passes over the floor for a moment after the landing (a guide's tip, the landing's
    // fade on a slow machine) may hide it: the floor must show within a few seconds.
    let png, sand = 0, all = 0;
    for (let tries = 0; tries < 10 && !(sand > all * 0.6); tries++) {
      if (tries > 0) await page.waitForTimeout(500);
      png = await page.screenshot();
      const shot = decodePng(png);
      sand = 0; all = 0;
      for (let y = Math.floor(shot.h * 0.8); y < shot.h * 0.95; y += 3)
        for (let x = Math.floor(shot.w * 0.3); x < shot.w * 0.7; x += 3, all++) {
          const [r, g, b] = shot.px(x, y);
          if (r > 180 && r >= g && g >= b && r - b > 30) sand++;
        }
    }
    if (!(sand > all * 0.6)) {
      const file = join(mkdtempSync(join(tmpdir(), 'stackade-floor-')), `${name}.png`);
      writeFileSync(file, png);
      assert.fail(`${name}: the floor below the player (${sand} of ${all} pixels sand-coloured; the picture: ${file}; the state: ${(await page.evaluate(() => window.stackade.dump())).slice(0, 1500)})`);
    }
    await context.close();
  }
});

test('preferences survive a reload of the page through local storage', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  const value = 'ünïcode "quoted" \\ and\nnew line';
  assert.equal(await page.evaluate((v) => window.stackade.prefs.set('web.test', v), value), true);
  const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem('stackade.prefs')));
  assert.equal(stored['web.test'], value);

  await page.reload();
  await waitForPlay(page, logs);
  assert.equal(await page.evaluate(() => window.stackade.prefs.has('web.test')), true);
  assert.equal(await page.evaluate(() => window.stackade.prefs.get('web.test')), value);
  await context.close();
});

test('a reload keeps the progress', async () => {
  const { context, page, logs } = await open();
  await page.goto(`${base}?set=DevBuild%3Dtrue`);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  const start = await page.evaluate(() => window.stackade.state());
  // A development build's money key; the reload follows at once, so only the page's own
  // save as it goes can carry the money when the timed save has not come round yet.
  await page.keyboard.press('KeyS');
  await page.waitForFunction((s) => window.stackade.state().soft >= s + 100000, start.soft, { timeout: 5000 });
  const kept = (s) => ({ level: s.level, soft: s.soft, hard: s.hard, flags: s.flags });
  const before = kept(await page.evaluate(() => window.stackade.state()));

  await page.reload();
  await waitForPlay(page, logs);
  const after = await page.evaluate(() => window.stackade.state());
  assert.deepEqual(kept(after), before);
  assert.equal(after.save.stored, true);
  const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem('stackade.prefs')));
  assert.equal(typeof stored.snapshot, 'string');
  assert.ok(JSON.parse(stored.snapshot)._gameDataStr, stored.snapshot);
  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
  await context.close();
});

test('unreadable stored preferences are set aside whole and the game still starts', async () => {
  // The second text holds a NUL character, which C text would cut short.
  for (const bad of ['{"cut off": ', '{"snapshot": "before\u0000after", "more": "x"}']) {
    const { context, page, logs } = await open();
    // Planted before the game's first start: a running game saves when its page goes, which
    // would write over a text planted then reloaded.
    await page.addInitScript((text) => {
      window.localStorage.setItem('stackade.prefs', text);
      window.localStorage.setItem('other.page', 'kept');
    }, bad);
    await page.goto(base);
    await waitForPlay(page, logs);

    const storage = await page.evaluate(() => Object.fromEntries(Object.entries(window.localStorage)));
    const aside = Object.keys(storage).filter((k) => k.startsWith('stackade.prefs.bad-'));
    assert.equal(aside.length, 1, JSON.stringify(storage));
    assert.equal(storage[aside[0]], bad);
    // The game may have autosaved since: a fresh text, never the bad one.
    assert.notEqual(storage['stackade.prefs'], bad);
    assert.equal(storage['other.page'], 'kept');
    const warnings = logs.filter((l) => l.includes('local storage "stackade.prefs"'));
    assert.equal(warnings.length, 1, logs.join('\n'));
    assert.match(warnings[0], /^warning: .*set aside as "stackade\.prefs\.bad-/);

    // The store works again afterwards.
    assert.equal(await page.evaluate(() => window.stackade.prefs.set('after', '1')), true);
    await context.close();
  }
});

test('mouse, touch and keys reach the game in screen pixels from the bottom left', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  await page.mouse.move(100, 200);
  await page.mouse.down();
  let s = await input(page);
  assert.deepEqual([s.pointer.x, s.pointer.y, s.pointer.held], [300, (844 - 200) * 3, true]);
  assert.equal(s.joystick.pressed, true);
  assert.deepEqual(s.joystick.centre, [300, (844 - 200) * 3]);
  await page.mouse.move(150, 200);
  s = await input(page);
  assert.ok(s.joystick.direction[0] > 0, 'dragging right steers right');
  await page.mouse.up();
  s = await input(page);
  assert.equal(s.pointer.held, false);
  assert.equal(s.joystick.pressed, false);

  // A finger: down, drag, lift.
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y }] });
  await touch('touchStart', 50, 700);
  s = await input(page);
  assert.deepEqual([s.pointer.x, s.pointer.y, s.pointer.held], [150, (844 - 700) * 3, true]);
  await touch('touchMove', 20, 700);
  s = await input(page);
  assert.ok(s.joystick.direction[0] < 0, 'dragging left steers left');
  await touch('touchEnd');
  s = await input(page);
  assert.equal(s.joystick.pressed, false);

  // Pinch and double-tap zoom stay off; the page never scrolls.
  await page.touchscreen.tap(200, 400);
  await page.touchscreen.tap(200, 400);
  assert.deepEqual(await page.evaluate(() => [window.visualViewport.scale, window.scrollY]), [1, 0]);

  await page.keyboard.down('KeyW');
  assert.deepEqual((await input(page)).move, [0, 1]);
  await page.keyboard.up('KeyW');
  await page.keyboard.down('ArrowLeft');
  assert.deepEqual((await input(page)).move, [-1, 0]);
  // Losing the focus lets go of everything.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  assert.deepEqual((await input(page)).move, [0, 0]);
  await page.keyboard.up('ArrowLeft');
  await context.close();
});

test('dragging towards the top of the screen steers up', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  await page.mouse.move(200, 500);
  await page.mouse.down();
  await page.mouse.move(200, 450);
  const s = await input(page);
  await page.mouse.up();
  await context.close();
  assert.ok(s.joystick.direction[1] > 0, `direction ${s.joystick.direction}`);
});

test('bad calls from a page script are refused and the game plays on', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  const answers = await page.evaluate(() => {
    const s = window.stackade;
    const out = {
      click: s.click('No/Such/Button'),
      clickEmpty: s.click(''),
      key: s.key('NoSuchKey', true),
      emptyKey: s.key('', true),
      prefsEmptyKey: s.prefs.set('', 'x'),
      missingPref: s.prefs.get('never set'),
    };
    s.pointer(0, NaN, Infinity);
    s.pointer(7, 10, 10);
    s.pointer(-1, 10, 10);
    s.pointer(2, 1e30, -1e30);
    return out;
  });
  assert.deepEqual(answers, { click: false, clickEmpty: false, key: false, emptyKey: false, prefsEmptyKey: false, missingPref: '' });
  assert.equal((await input(page)).pointer.held, false);
  assert.ok(logs.some((l) => l.startsWith('warning: click "No/Such/Button"')), logs.join('\n'));
  const before = await frames(page);
  await page.waitForTimeout(300);
  assert.ok((await frames(page)) > before);
  assert.equal((await dump(page)).state, 'Play');
  await context.close();
});

test('the generator draws the same numbers in the page as in the native build', async () => {
  const { context, page, logs } = await open();
  await page.goto(base);
  await waitForPlay(page, logs);
  const sample = await page.evaluate(() => window.stackade.randomSample(12345));
  // Raw numbers, integers in [0, 1000) and [-5, 5), then floats: the native test's golden sequence.
  const golden = [304133009, 2564000426, 1539170214, 527, 74, 6, 987, 123, -5, -4, -3,
    0.648759961, 0.284452051, 0.578719139, 0.223036766, 1.65845823];
  assert.equal(sample.length, golden.length);
  sample.forEach((v, i) => assert.equal(Math.fround(v), Math.fround(golden[i]), `draw ${i}: ${v} against ${golden[i]}`));
  await context.close();
});

test('the stations run ends in the page as it does in the headless runner', async (t) => {
  const bin = join(process.env.STACKADE_BIN_DIR || join(here, '..', '..', 'build', 'bin'), 'stackade');
  if (!existsSync(bin)) {
    t.skip(`${bin} is missing (build it with ./scripts/test)`);
    return;
  }
  // The run of the docs without its screenshots, which only the desktop window takes.
  const script = readFileSync(join(here, '..', '..', 'docs', 'stations-run.jsonl'), 'utf8')
    .split('\n').filter((l) => l.trim() && !l.includes('"screenshot"')).join('\n') + '\n';
  const seconds = 18.5;
  const dir = mkdtempSync(join(tmpdir(), 'stackade-web-'));
  let headless;
  try {
    writeFileSync(join(dir, 'run.jsonl'), script);
    const r = spawnSync(bin, ['--headless', '--seed', '7', '--set', 'DevBuild=true', '--seconds', String(seconds),
      '--script', join(dir, 'run.jsonl'), '--prefs', join(dir, 'prefs.json'), '--dump', join(dir, 'dump.json')],
    { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stdout + r.stderr);
    headless = JSON.parse(readFileSync(join(dir, 'dump.json'), 'utf8'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }

  // A small screen: the run does not depend on it, and a software renderer draws it quickly.
  const { context, page, logs } = await open({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
  await page.addInitScript(([s, n]) => { window.stackadeStart = { script: s, seconds: n }; }, [script, seconds]);
  await page.goto(`${base}?seed=7&set=DevBuild%3Dtrue`);
  await waitForPlay(page, logs);
  await page.waitForFunction((n) => window.stackade.state()?.time >= n, seconds, { timeout: 300000, polling: 250 });
  const end = await page.evaluate(() => window.stackade.state());
  await page.waitForTimeout(300);
  assert.deepEqual(await page.evaluate(() => window.stackade.state()), end, 'the game stops after its seconds');
  assert.deepEqual(end, headless);
  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
  await context.close();
});

// A small screen keeps the software renderer quick where the test is not about pictures.
const small = { viewport: { width: 270, height: 480 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

test('the page is silent until the first touch, which unlocks its sound', async () => {
  const { context, page, logs } = await open(small);
  // As a phone's browser does (headless Chromium lets any page's sound run): every audio
  // context starts suspended and only a gesture may resume it. Every buffer of the mix that
  // is started is noted with its start time and its loudest sample.
  await page.addInitScript(() => {
    const Native = window.AudioContext;
    window.AudioContext = class extends Native {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
    window.startedSound = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when, ...rest) {
      const samples = this.buffer.getChannelData(0);
      let peak = 0;
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
      window.startedSound.push({ when, end: when + this.buffer.duration, peak });
      return start.call(this, when, ...rest);
    };
  });
  const sound = () => page.evaluate(() => window.startedSound);
  await page.goto(base);
  await waitForPlay(page, logs);
  await page.waitForFunction(() => window.stackade.audio().contexts.length > 0 &&
    window.stackade.audio().contexts.every((s) => s === 'suspended'), null, { timeout: 5000 });
  let audio = await page.evaluate(() => window.stackade.audio());
  assert.equal(audio.unlocked, false);
  const d = await dump(page);
  assert.ok(d.audio.played.some((p) => p.name === 'music'), JSON.stringify(d.audio));
  // With the clock of the suspended context standing still, the mix waits: a few buffers
  // queued, not one a frame.
  const waiting = (await sound()).length;
  assert.ok(waiting > 0 && waiting <= 8, `${waiting} buffers queued before the touch`);

  await page.touchscreen.tap(135, 400);
  await page.waitForFunction(() => window.stackade.audio().contexts.every((s) => s === 'running'), null, { timeout: 5000 });
  audio = await page.evaluate(() => window.stackade.audio());
  assert.equal(audio.unlocked, true);
  // The game went on meanwhile; the sound follows it from now on.
  const frames0 = await frames(page);
  await page.waitForTimeout(300);
  assert.ok((await frames(page)) > frames0);
  // The music plays: buffers keep coming, each after the last, and they are not silence.
  await page.waitForFunction((n) => window.startedSound.length > n + 8, waiting, { timeout: 10000 });
  const played = await sound();
  for (let i = 1; i < played.length; i++)
    assert.ok(played[i].when >= played[i - 1].end - 1e-6, `buffer ${i} starts before the last one ends`);
  assert.ok(played.some((b) => b.peak > 0.01), 'the buffers hold the mix, not silence');
  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
  await context.close();
});

// The names of the page's caches once its service worker has cached every file.
async function cachedBuild(page) {
  for (let i = 0; i < 100; i++) {
    const keys = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((k) => k.startsWith('stackade-'));
      const out = {};
      for (const n of names) out[n] = (await (await caches.open(n)).keys()).length;
      return out;
    });
    const done = Object.entries(keys).filter(([, n]) => n >= 10);
    if (Object.keys(keys).length === 1 && done.length === 1) return done[0][0];
    await page.waitForTimeout(200);
  }
  throw new Error('the service worker did not cache the page');
}

test('after its first load the page plays offline, and a new build replaces the old cache', async () => {
  // A copy of the page, so the test can lay a new build over it.
  const dir = mkdtempSync(join(tmpdir(), 'stackade-offline-'));
  cpSync(webDir, dir, { recursive: true });
  const copy = await serve(dir);
  const url = `http://127.0.0.1:${copy.address().port}/`;
  try {
    const { context, page, logs } = await open(small);
    await page.goto(url);
    await waitForPlay(page, logs);
    const first = await cachedBuild(page);
    assert.match(first, /^stackade-[0-9a-f]{16}$/);

    await context.setOffline(true);
    await page.reload();
    await waitForPlay(page, logs);
    assert.equal((await dump(page)).state, 'Play');
    await context.setOffline(false);

    // A new build: another page and, stamped from it, another version of the worker. The
    // player comes back later: the browser looks for a new worker when it opens a page of
    // the site (here one the game does not run in, so the software renderer of the test
    // machine cannot hold the look back), installs it and the old cache goes.
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    const version = /const VERSION = '([0-9a-f]+)'/.exec(sw)[1];
    writeFileSync(join(dir, 'sw.js'), sw.replace(version, '0123456789abcdef'));
    writeFileSync(join(dir, 'index.html'),
      readFileSync(join(dir, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="next">\n<title>'));
    await page.close();
    const later = await context.newPage();
    await later.goto(`${url}manifest.webmanifest`);
    let second;
    for (let i = 0; i < 20 && second !== 'stackade-0123456789abcdef'; i++) {
      second = await cachedBuild(later).catch(() => undefined);
      if (second !== 'stackade-0123456789abcdef') await later.waitForTimeout(500);
    }
    assert.equal(second, 'stackade-0123456789abcdef', 'the old cache is gone, the new one holds the page');

    // Offline again, the page that comes is the new build's. (Its console only from here:
    // the browser asks a bare file for a favicon the site does not have.)
    later.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
    later.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
    await context.setOffline(true);
    await later.goto(url);
    await waitForPlay(later, logs);
    assert.equal(await later.evaluate(() => document.querySelector('meta[name=build]')?.content), 'next');
    assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
    await context.close();
  } finally {
    copy.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the page can be installed: manifest, icons, portrait and full screen', async () => {
  const { context, page } = await open();
  await page.goto(base);
  const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await (await page.request.get(href)).json();
  assert.equal(manifest.name, 'Stackade');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  for (const icon of manifest.icons) {
    const r = await page.request.get(new URL(icon.src, href).href);
    assert.equal(r.status(), 200, icon.src);
    assert.equal(r.headers()['content-type'], icon.type, icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  await context.close();
});

test('coins coming in buzz the phone in spaced pulses', async () => {
  const { context, page, logs } = await open(small);
  await page.addInitScript(() => {
    window.buzz = [];
    navigator.vibrate = () => { window.buzz.push(performance.now()); return true; };
  });
  await page.goto(base);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  const start = await dump(page);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y }] });
  await touch('touchStart', 135, 400);
  for (let y = 390; y >= 350; y -= 10) await touch('touchMove', 135, y);
  await page.waitForFunction((s) => JSON.parse(window.stackade.dump()).soft > s, start.soft, { timeout: 20000 });
  await page.waitForTimeout(1000);
  await touch('touchEnd');
  const end = await dump(page);
  const buzz = await page.evaluate(() => window.buzz);
  assert.ok(buzz.length > 0, 'the phone buzzed as coins came in');
  // At most one pulse in 80 ms of the game, however many coins landed together.
  const most = Math.floor((end.time - start.time) / 0.08) + 1;
  assert.ok(buzz.length <= most, `${buzz.length} pulses in ${end.time - start.time} s`);
  assert.equal(await page.evaluate(() => window.stackade.vibrations()), buzz.length);
  await context.close();
});

// The truck window's turning preview drawn in the page: the development build's money, the
// truck road's two spots and the truck station reached by teleport (the walk is the
// headless end-to-end test's), the green truck bought; the painted truck shows in the
// preview, which turns by itself and follows a finger dragged across it.
test('the truck window shows its turning 3D truck, and a drag on it turns it by hand', async () => {
  const script = [
    '{"t": 5, "click": "GameWindow/Window/SoftCounter"}', '{"t": 5.2, "teleport": [15, -10]}',
    '{"t": 8.5, "teleport": [8, -13]}', '{"t": 11.5, "teleport": [16, -15]}',
    '{"t": 14.5, "click": "UpgradeTruckWindow/Window/Pages/GreenTruck/Row/BuyButton"}'].join('\n') + '\n';
  // The phone's size at one pixel per point: the software renderer draws it quickly.
  const { context, page, logs } = await open({ ...phone, deviceScaleFactor: 1 });
  await page.addInitScript((s) => { window.stackadeStart = { script: s }; }, script);
  await page.goto(`${base}?seed=7&set=DevBuild%3Dtrue`);
  await waitForPlay(page, logs);
  await page.waitForFunction(() => JSON.parse(window.stackade.dump())?.truck_preview?.level === 1, null,
    { timeout: 180000, polling: 250 });
  await page.waitForTimeout(1500);  // past the purchase's burst
  const png = await page.screenshot();
  if (process.env.STACKADE_WEB_TRUCK_SCREENSHOT) writeFileSync(process.env.STACKADE_WEB_TRUCK_SCREENSHOT, png);
  const shot = decodePng(png);
  // The painted green truck in the middle of the screen, over the preview's dark backdrop.
  let green = 0;
  for (let y = Math.floor(shot.h * 0.4); y < shot.h * 0.62; y += 3)
    for (let x = Math.floor(shot.w * 0.1); x < shot.w * 0.9; x += 3) {
      const [r, g, b] = shot.px(x, y);
      if (g > r + 50 && g > b + 50 && g > 120) green++;
    }
  assert.ok(green > 200, `the green truck in the preview (${green} pixels)`);

  const yaw = async () => (await dump(page)).truck_preview;
  const turning = await yaw();
  await page.waitForTimeout(500);
  assert.notEqual((await yaw()).yaw, turning.yaw, 'it turns by itself');
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y }] });
  await touch('touchStart', 170, 430);
  for (let x = 180; x <= 230; x += 10) await touch('touchMove', x, 430);
  await page.waitForTimeout(200);
  const held = await yaw();
  assert.equal(held.dragging, true, 'the finger holds the preview');
  await page.waitForTimeout(500);
  assert.equal((await yaw()).yaw, held.yaw, 'held still, it stays where the finger put it');
  await touch('touchEnd');
  await page.waitForTimeout(300);
  const released = await yaw();
  assert.equal(released.dragging, false);
  await page.waitForTimeout(500);
  assert.notEqual((await yaw()).yaw, released.yaw, 'let go, it turns by itself again');
  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
  await context.close();
});

test('a session played by touch in the page replays headless to the same state', async (t) => {
  const bin = join(process.env.STACKADE_BIN_DIR || join(here, '..', '..', 'build', 'bin'), 'stackade');
  if (!existsSync(bin)) {
    t.skip(`${bin} is missing (build it with ./scripts/test)`);
    return;
  }
  const seconds = 11;
  const { context, page, logs } = await open({ ...phone, viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
  await page.addInitScript((n) => { window.stackadeStart = { script: '', seconds: n }; }, seconds);
  await page.goto(`${base}?seed=9`);
  await waitForPlay(page, logs);
  await waitForLanding(page);
  // A finger down below the player, pushed up and to the left, then lifted; a key.
  await page.mouse.move(135, 400);
  await page.mouse.down();
  for (const [x, y] of [[130, 380], [120, 360], [110, 340]]) { await page.mouse.move(x, y); await page.waitForTimeout(40); }
  await page.waitForTimeout(1200);
  await page.mouse.up();
  await page.keyboard.press('d');
  await page.waitForFunction((n) => window.stackade.state()?.time >= n, seconds, { timeout: 120000, polling: 250 });
  const end = await page.evaluate(() => window.stackade.state());
  const recording = await page.evaluate(() => window.stackade.recording());
  assert.match(recording, /"down":/);
  assert.ok(end.player.pos[2] > -5.9, `the finger walked the player: ${JSON.stringify(end.player)}`);
  await context.close();

  const dir = mkdtempSync(join(tmpdir(), 'stackade-web-'));
  try {
    writeFileSync(join(dir, 'rec.jsonl'), recording);
    const r = spawnSync(bin, ['--headless', '--replay', join(dir, 'rec.jsonl'), '--dump', join(dir, 'dump.json')],
      { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stdout + r.stderr);
    // The page's packed data is the desktop's data: the recording names the same version.
    assert.doesNotMatch(r.stdout + r.stderr, /data version/, 'the page recorded the data version the desktop has');
    assert.deepEqual(JSON.parse(readFileSync(join(dir, 'dump.json'), 'utf8')), end);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.deepEqual(logs.filter((l) => l.startsWith('error') || l.startsWith('pageerror')), []);
});
