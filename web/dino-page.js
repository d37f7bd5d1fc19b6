// The page around one program: its options from the address, its saved progress in IndexedDB,
// the screen (landscape, full screen on the first tap), the frame counter, and the hook through
// which a publisher's web SDK can answer the game's host calls instead of the simulated host.
(function () {
  'use strict';
  const script = document.currentScript;
  const program = script.dataset.program;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fpsBox = document.getElementById('fps');

  // ?scene=Jungle&host=simulated becomes --scene Jungle --host simulated; a key without a value
  // becomes a bare option (?headless). "fps" belongs to the page: it shows the frame counter.
  const params = new URLSearchParams(location.search);
  const args = [];
  let showFps = false;
  for (const [key, value] of params) {
    if (key === 'fps') { showFps = value !== '0'; continue; }
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  const stats = window.dinoStats = { program, fps: 0, frameMs: 0, frames: 0, firstScreenMs: null, pushes: 0, ended: false };
  const errors = [];

  // The saved progress in IndexedDB (web/dino-store.js): pushed only after a good read.
  let savedProgress = null;
  function pushStore() {
    if (savedProgress && savedProgress.push()) stats.pushes++;
  }

  const Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => { console.error(text); errors.push(text); if (errors.length > 40) errors.shift(); },
    // A program that ends (a wrong option in the address, the game's own quit) says so on the page.
    onExit: (status) => {
      stats.ended = true;
      if (status !== 0) {
        window.dinoLoader.fail(window.dinoLoader.classify(errors), errors.join('\n'));
        return;
      }
      loading.style.display = 'flex';
      loading.textContent = window.dinoLoader.language === 'zh' ? '再见' : 'Goodbye';
    },
    // A crash or too little memory after the start.
    onAbort: (what) => { stats.ended = true; window.dinoLoader.fail(window.dinoLoader.classify([String(what), ...errors]), String(what)); },
    // The data folder lives in IndexedDB: mounted before main, which waits until the saved files
    // are back in memory, so the store's first read sees them.
    preRun: [function (M) {
      M.ENV.XDG_DATA_HOME = '/data';
      savedProgress = window.dinoStore.attach(M, '/data');
      stats.store = savedProgress.state;
      if (window.dinoNavigation) window.dinoNavigation.prepare(M);
    }],
    onStoreSaved: () => pushStore(Module),
    onGameStarted: () => {
      loading.style.display = 'none';
      stats.firstScreenMs = Math.round(performance.now()); // since the page began loading
    },
    onGameEnded: () => { stats.ended = true; pushStore(Module); },
  };
  // A publisher's web SDK loaded before this script answers the host's calls (see the README).
  if (window.dinoPublisher) Module.dinoPublisher = window.dinoPublisher;
  window.dinoModule = Module;

  // Hidden or closed: the game saves now and the page pushes the folder to IndexedDB.
  function saveNow() {
    if (Module._dino_save_now) Module._dino_save_now();
    if (Module.FS) pushStore(Module);
  }
  window.addEventListener('pagehide', saveNow);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') saveNow(); });

  // The first tap asks for the whole screen, turned sideways where the browser allows it.
  function goFullScreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(() => {});
    }
  }
  canvas.addEventListener('pointerdown', goFullScreen, { once: true });
  canvas.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });

  // The canvas follows the device's pixel ratio as well as its size: the window's resize handler
  // sizes it, and a change of the ratio alone (a zoom, another screen) calls it too.
  function watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => { window.dispatchEvent(new Event('resize')); watchPixelRatio(); }, { once: true });
  }
  watchPixelRatio();
  function canvasOffSize() {
    const ratio = window.devicePixelRatio || 1;
    return Math.abs(canvas.width - Math.round(canvas.clientWidth * ratio)) > 1 ||
      Math.abs(canvas.height - Math.round(canvas.clientHeight * ratio)) > 1;
  }

  // The page's own frame counter: frames the game drew in the last second.
  let lastFrames = 0, lastBusy = 0;
  setInterval(() => {
    if (!Module._dino_frames_drawn || stats.firstScreenMs === null) return;
    if (canvasOffSize()) window.dispatchEvent(new Event('resize'));
    const frames = Module._dino_frames_drawn(), busy = Module._dino_frames_busy_ms();
    stats.fps = frames - lastFrames;
    stats.frames = frames;
    // The game's own share of a frame (its logic and its drawing calls), in milliseconds.
    stats.frameMs = stats.fps > 0 ? Math.round(10 * (busy - lastBusy) / stats.fps) / 10 : 0;
    lastFrames = frames;
    lastBusy = busy;
    stats.renderScale = Math.round(100 * Module._dino_render_scale()) / 100;
    if (showFps) {
      fpsBox.style.display = 'block';
      fpsBox.textContent = `${stats.fps} fps, ${stats.frameMs} ms, 3D at ${Math.round(stats.renderScale * 100)} %`;
    }
  }, 1000);

  // Every file at once, with the loading screen's bar; the game starts when all are in.
  window.dinoLoader.start(Module, program, JSON.parse(script.dataset.files || '{}'));
})();
