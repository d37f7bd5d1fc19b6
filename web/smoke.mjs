// The page's smoke test in Debian's Chromium (software WebGL 2): loads the hunting game on a fresh
// browser profile, taps through the menu into modern-day level 1 with emulated touch, fires,
// measures the page's frame rate in the hunt, reloads and checks that the store came back from
// IndexedDB, checks what the page says when a file does not arrive and when there is no WebGL,
// and saves screenshots. Prints one line per check; exits 1 when any failed.
//   node web/smoke.mjs build/web OUT-DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const out = path.resolve(process.argv[3] || 'build/web-test');
fs.mkdirSync(out, { recursive: true });
const viewport = { width: 960, height: 540, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };
let failures = 0;
const check = (ok, what, detail = '') => {
  console.log(`smoke: ${ok ? 'ok' : 'FAILED'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures++;
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dino-smoke-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile });
const log = fs.createWriteStream(path.join(out, 'smoke-console.log'));

async function open(page, address) {
  page.on('console', (m) => log.write(m.text() + '\n'));
  page.on('pageerror', (e) => log.write('page error: ' + e.message + '\n'));
  await page.setViewport(viewport);
  await page.goto(base + address);
}
const call = (page, name, ...params) => page.evaluate((n, p) => {
  const M = window.dinoModule;
  if (!M || !M['_' + n] || window.dinoStats.firstScreenMs === null) return ''; // not started yet
  return M.ccall(n, 'string', p.map(() => 'string'), p);
}, name, params);
const scene = (page) => call(page, 'dino_scene_name');
async function waitFor(page, what, test, seconds) {
  for (let t = 0; t < seconds * 10; ++t) {
    if (await test()) return true;
    await sleep(100);
  }
  return check(false, what, `not within ${seconds} s`);
}
// Taps the button bound to target (as scripted play names it) where it shows on the canvas.
async function tap(page, target, argument = '') {
  let where = '';
  await waitFor(page, `a shown ${target} ${argument}`, async () => (where = await call(page, 'dino_button_centre', target, argument)) !== '', 15);
  if (!where) return false;
  const [x, y] = where.split(' ').map(Number);
  await page.touchscreen.tap(x / viewport.deviceScaleFactor, y / viewport.deviceScaleFactor);
  await sleep(300);
  return true;
}

// The failure card, once it shows: its kind, text and button.
async function failureShown(page) {
  let shown = { kind: null, text: '', button: '' };
  for (let t = 0; t < 200 && !shown.kind; ++t) {
    shown = await page.evaluate(() => ({
      kind: (window.dinoLoadStats || {}).failure || null,
      text: (document.getElementById('failure-text') || {}).textContent || '',
      button: (document.getElementById('failure-reload') || {}).textContent || '',
    }));
    if (!shown.kind) await sleep(100);
  }
  return shown;
}

// Taps the button bound to target if it shows within the time; no check fails when it does not.
async function tapWhenShown(page, target, argument, seconds) {
  for (let t = 0; t < seconds * 10; ++t) {
    const where = await call(page, 'dino_button_centre', target, argument);
    if (where) {
      const [x, y] = where.split(' ').map(Number);
      await page.touchscreen.tap(x / viewport.deviceScaleFactor, y / viewport.deviceScaleFactor);
      await sleep(300);
      return true;
    }
    await sleep(100);
  }
  return false;
}

try {
  const page = await browser.newPage();
  const started = Date.now();
  await open(page, '/dinohunt.html');
  await waitFor(page, 'the first screen', () => page.evaluate(() => window.dinoStats.frames > 0 || window.dinoStats.firstScreenMs !== null), 20);
  const firstScreen = await page.evaluate(() => window.dinoStats.firstScreenMs);
  check(firstScreen !== null && firstScreen < 5000, 'first screen within 5 s', `${firstScreen} ms after the page began loading`);
  await page.screenshot({ path: path.join(out, 'smoke-start.png') });

  await waitFor(page, 'the main menu', async () => (await scene(page)) === 'MainMenu', 30);
  await sleep(500);
  await page.screenshot({ path: path.join(out, 'smoke-menu.png') });
  await tap(page, 'PanelOpener.Open', 'ModePanel');
  await tap(page, 'PanelOpener.Open', 'DayLevels');
  // On a first run the day levels' advert offer comes up over the list, and takes every tap until
  // it is closed; its close button shows a few seconds after it opens.
  await tapWhenShown(page, 'RewardDayLevelPanel.Close', '', 8);
  await tap(page, 'LockingManagementModren.LoadLevel1', '1');
  await waitFor(page, 'the weapon room', async () => (await scene(page)) === 'Inventory', 20);
  await sleep(1200);
  await tap(page, 'WeaponSwitch.Play');
  check(await waitFor(page, 'the hunt', async () => (await scene(page)) === 'Jungle', 30), 'menu to modern-day level 1 by touch');
  await sleep(1500);
  await page.screenshot({ path: path.join(out, 'smoke-hunt-start.png') });

  // Fire: taps on the on-screen fire button; each shot takes a round from the clip.
  const rounds = () => page.evaluate(() => window.dinoModule.ccall('dino_page_count', 'number', ['string'], ['rounds_in_clips']));
  const before = await rounds();
  let fireAt = '';
  await waitFor(page, 'the fire button', async () => (fireAt = await call(page, 'dino_touch_area_centre', 'FireButton')) !== '', 10);
  const [fx, fy] = (fireAt || '0 0').split(' ').map((v) => Number(v) / viewport.deviceScaleFactor);
  for (let i = 0; i < 4; ++i) {
    await page.touchscreen.tap(fx, fy);
    await sleep(250);
  }
  await sleep(500);
  const after = await rounds();
  check(after < before, 'touch fires the weapon', `rounds in the clip ${before} before, ${after} after`);
  await page.screenshot({ path: path.join(out, 'smoke-hunt.png') });

  // The page's own frame counter over a few seconds of the hunt.
  const frames0 = await page.evaluate(() => window.dinoModule._dino_frames_drawn());
  const t0 = Date.now();
  await sleep(5000);
  const frames1 = await page.evaluate(() => window.dinoModule._dino_frames_drawn());
  const fps = (frames1 - frames0) / ((Date.now() - t0) / 1000);
  const frameMs = await page.evaluate(() => window.dinoStats.frameMs);
  const load = os.loadavg()[0], cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;  // the cores this run may use
  const fpsDetail = `${fps.toFixed(1)} fps at ${viewport.width}x${viewport.height}, ${frameMs} ms a frame in the game's own code, load ${load.toFixed(1)} on ${cores} cores`;
  // Software WebGL draws on the CPU: on a machine busier than its cores the rate says little.
  if (fps < 30 && load > cores) console.log(`smoke: not judged: frame rate on an overloaded machine (${fpsDetail})`);
  else check(fps >= 30, 'modern-day level 1 at 30 frames a second or more', fpsDetail);
  fs.writeFileSync(path.join(out, 'smoke-fps.txt'), `${fps.toFixed(1)}\n`);

  // Frames slower than 30 a second (the page's processor slowed thirtyfold) take the 3D view's scale
  // down from every pixel; back at speed it climbs again.
  const fullScale = await page.evaluate(() => window.dinoModule._dino_render_scale());
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 30 });
  await sleep(4000);
  const slowScale = await page.evaluate(() => window.dinoModule._dino_render_scale());
  const slowFps = await page.evaluate(() => window.dinoStats.fps);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.detach();
  if (fullScale < 1 || slowFps >= 30) console.log(`smoke: not judged: the render scale at speed ${Math.round(fullScale * 100)} %, ${slowFps} fps slowed`);
  else check(slowScale < 1, 'slow frames lower the render scale',
             `${Math.round(fullScale * 100)} % at speed, ${Math.round(slowScale * 100)} % at ${slowFps} fps with the processor slowed`);

  // A phone: 844x390 at pixel ratio 3. The canvas takes every device pixel, the 3D view drops its
  // render scale until the frames keep 30 a second, the widgets stay at full resolution.
  const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
  await page.setViewport(phone);
  await sleep(4000); // the scale settles
  const canvasSize = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  check(canvasSize[0] === 844 * 3 && canvasSize[1] === 390 * 3, 'the canvas takes every device pixel at 844x390, ratio 3', canvasSize.join('x'));
  const phoneFrames0 = await page.evaluate(() => window.dinoModule._dino_frames_drawn());
  const phoneT0 = Date.now();
  await sleep(5000);
  const phoneFrames1 = await page.evaluate(() => window.dinoModule._dino_frames_drawn());
  const phoneFps = (phoneFrames1 - phoneFrames0) / ((Date.now() - phoneT0) / 1000);
  const phoneScale = await page.evaluate(() => window.dinoModule._dino_render_scale());
  const phoneMs = await page.evaluate(() => window.dinoStats.frameMs);
  const phoneLoad = os.loadavg()[0];
  const phoneDetail = `${phoneFps.toFixed(1)} fps at 844x390 ratio 3 (canvas ${canvasSize.join('x')}), 3D at ${Math.round(phoneScale * 100)} % ` +
    `(${Math.round(canvasSize[0] * phoneScale)}x${Math.round(canvasSize[1] * phoneScale)}), ${phoneMs} ms a frame in the game's own code, ` +
    `load ${phoneLoad.toFixed(1)} on ${cores} cores`;
  // A target, measured and reported: the software WebGL here shares the machine with everything else.
  console.log(`smoke: target ${phoneFps >= 30 ? 'met' : 'NOT met'}: modern-day level 1 at 30 frames a second or more on a phone screen (${phoneDetail})`);
  fs.writeFileSync(path.join(out, 'smoke-fps-phone.txt'), `${phoneFps.toFixed(1)} ${phoneScale.toFixed(2)}\n`);
  await page.screenshot({ path: path.join(out, 'smoke-hunt-phone.png') });
  // Only the ratio changes (the page moved to another screen, a zoom): the canvas follows.
  await page.setViewport({ ...phone, deviceScaleFactor: 2 });
  await sleep(1500);
  const ratioOnly = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
  check(ratioOnly[0] === 844 * 2 && ratioOnly[1] === 390 * 2, 'the canvas follows a change of the pixel ratio alone', ratioOnly.join('x'));
  await page.setViewport(viewport);
  await sleep(1000);

  // The store after a reload: what the hunt's start saved comes back from IndexedDB.
  await page.evaluate(() => { window.dinoModule._dino_save_now(); });
  await sleep(500);
  const saved = await page.evaluate(() => {
    try { return window.dinoModule.FS.readFile('/data/dinohunt/prefs.json', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  await page.reload();
  await waitFor(page, 'the page again', () => page.evaluate(() => !!(window.dinoModule && window.dinoModule.FS && window.dinoStats.firstScreenMs !== null)), 20);
  const reloaded = await page.evaluate(() => {
    try { return window.dinoModule.FS.readFile('/data/dinohunt/prefs.json', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  let keys = {};
  try { keys = JSON.parse(reloaded); } catch (e) { /* checked below */ }
  check(saved !== '' && keys.mode === 'modernDay' && keys.currentWeapon !== undefined, 'the store survives a reload',
        reloaded.slice(0, 200));
  await page.screenshot({ path: path.join(out, 'smoke-reloaded.png') });

  // The screen: the canvas at the device's pixel density, and the prompt to turn a phone held upright.
  await page.setViewport({ ...viewport, width: 900, height: 500, deviceScaleFactor: 2 });
  await sleep(800);
  const sizes = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; });
  check(sizes[0] === 2 * sizes[2] && sizes[1] === 2 * sizes[3], 'the canvas fills the page at the device pixel ratio', sizes.join(' '));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false });
  await sleep(500);
  const prompt = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  check(prompt === 'flex', 'a phone held upright is asked to turn', `prompt ${prompt}`);
  await page.screenshot({ path: path.join(out, 'smoke-upright.png') });
  await page.close();

  // A publisher's web SDK answers the host's calls instead of the simulated host.
  const sdk = await browser.newPage();
  await sdk.evaluateOnNewDocument(() => {
    window.publisherCalls = [];
    window.dinoPublisher = { call(method, argument) { window.publisherCalls.push(method + ' ' + argument); return method === 'getChannel' ? 'oppo' : undefined; } };
  });
  await open(sdk, '/dinohunt.html?host=simulated');
  await waitFor(sdk, 'the main menu with the publisher hook', async () => (await scene(sdk)) === 'MainMenu', 30);
  const calls = await sdk.evaluate(() => window.publisherCalls);
  check(calls.some((c) => c.startsWith('getChannel')) && calls.some((c) => c.startsWith('changeState')),
        "the page's publisher hook hears the host's calls", calls.slice(0, 8).join(', '));

  // The simulated host's advert in the page: its countdown shows, and watched to the end it pays.
  const coins = () => sdk.evaluate(() => {
    window.dinoModule._dino_save_now();
    try { return JSON.parse(window.dinoModule.FS.readFile('/data/dinohunt/prefs.json', { encoding: 'utf8' })).HightScore || 0; } catch (e) { return -1; }
  });
  const coins0 = await coins();
  // The free-coin offer is a card of its own, opened by tapping the coin balance.
  await tapWhenShown(sdk, 'PanelOpener.Open', 'FreeCoinOffer', 10);
  await tap(sdk, 'MenuManager.AddCoins');
  await sleep(1500);
  await sdk.screenshot({ path: path.join(out, 'smoke-advert.png') });
  await waitFor(sdk, 'the advert paying', async () => (await coins()) > coins0, 20);
  const coins1 = await coins();
  check(coins1 > coins0, "the simulated host's advert plays in the page and pays", `coins ${coins0} then ${coins1}`);
  // The same advert shown by the publisher's SDK instead, reported watched through the page.
  await sdk.evaluate(() => {
    const earlier = window.dinoPublisher.call;
    window.dinoModule.dinoPublisher.call = (method, argument) => (method === 'openVideo' ? true : earlier(method, argument));
  });
  await tapWhenShown(sdk, 'PanelOpener.Open', 'FreeCoinOffer', 2);
  await tap(sdk, 'MenuManager.AddCoins');
  await sleep(500);
  await sdk.evaluate(() => window.dinoModule._dino_host_answer(1));
  await waitFor(sdk, 'the SDK advert paying', async () => (await coins()) > coins1, 10);
  const coins2 = await coins();
  check(coins2 > coins1, "an advert the publisher's SDK shows pays once the page reports it watched", `coins ${coins1} then ${coins2}`);

  // A file that does not arrive: the page says so in its language and offers a reload.
  const broken = await browser.newPage();
  await broken.setRequestInterception(true);
  broken.on('request', (r) => (r.url().endsWith('/dinohunt.wasm') ? r.abort('connectionreset') : r.continue()));
  await open(broken, '/dinohunt.html');
  const lost = await failureShown(broken);
  check(lost.kind === 'download' && /did not download \(dinohunt\.wasm\)/.test(lost.text) && lost.button === 'Reload',
        'a file that does not arrive is named, with a reload', `${lost.kind}: ${lost.text} [${lost.button}]`);
  await broken.screenshot({ path: path.join(out, 'smoke-download-failed.png') });
  await broken.close();

  // Too little memory for the game's wasm (the browser refuses it as it does on a full phone).
  const full = await browser.newPage();
  await full.evaluateOnNewDocument(() => {
    const real = WebAssembly.instantiate;
    WebAssembly.instantiate = function (bytes, imports) {
      if (bytes && bytes.byteLength > 1e6)  // the game's wasm, not the navigation module's
        return Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));
      return real.call(this, bytes, imports);
    };
  });
  await open(full, '/dinohunt.html');
  const memory = await failureShown(full);
  check(memory.kind === 'memory' && /not enough memory/.test(memory.text), 'too little memory is said so, with a reload',
        `${memory.kind}: ${memory.text} [${memory.button}]`);
  await full.close();
} catch (error) {
  check(false, 'the smoke test ran to its end', String(error && error.stack || error));
} finally {
  await browser.close();
}

// Without WebGL (Chromium with its 3D interfaces off): a message in the page's language, Chinese
// for a Chinese browser and English otherwise, and no game download.
const bare = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
  args: [...args.filter((a) => !a.startsWith('--use-angle') && !a.includes('swiftshader')), '--disable-3d-apis', '--lang=zh-CN'] });
try {
  for (const [language, pattern] of [['zh-CN', /WebGL 2.*硬件加速/], ['en-GB', /cannot draw the game \(WebGL 2 is off or missing\).*hardware acceleration/]]) {
    const page = await bare.newPage();
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
      Object.defineProperty(navigator, 'languages', { get: () => [l] });
    }, language);
    const wasm = [];
    page.on('request', (r) => { if (r.url().endsWith('.wasm')) wasm.push(r.url()); });
    await open(page, '/dinohunt.html');
    const shown = await failureShown(page);
    check(shown.kind === 'webgl' && pattern.test(shown.text) && wasm.length === 0,
          `without WebGL the page says so (${language})`, `${shown.kind}: ${shown.text} [${shown.button}], ${wasm.length} wasm requests`);
    await page.screenshot({ path: path.join(out, `smoke-no-webgl-${language}.png`) });
    await page.close();
  }
} catch (error) {
  check(false, 'the no-WebGL check ran to its end', String(error && error.stack || error));
} finally {
  await bare.close();
  server.close();
  log.end();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`smoke: screenshots in ${out}`);
process.exit(failures ? 1 : 0);
