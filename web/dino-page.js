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
  const started = performance.now();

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
      loading.style.display = 'flex';
      loading.style.whiteSpace = 'pre-wrap';
      loading.style.fontSize = '14px';
      loading.style.overflow = 'auto';
      loading.textContent = status === 0 ? '再见 Goodbye' : `The game stopped (status ${status})\n` + errors.join('\n');
    },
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
      stats.firstScreenMs = Math.round(performance.now() - started);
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

  // The page's own frame counter: frames the game drew in the last second.
  let lastFrames = 0, lastBusy = 0;
  setInterval(() => {
    if (!Module._dino_frames_drawn || stats.firstScreenMs === null) return;
    const frames = Module._dino_frames_drawn(), busy = Module._dino_frames_busy_ms();
    stats.fps = frames - lastFrames;
    stats.frames = frames;
    // The game's own share of a frame (its logic and its drawing calls), in milliseconds.
    stats.frameMs = stats.fps > 0 ? Math.round(10 * (busy - lastBusy) / stats.fps) / 10 : 0;
    lastFrames = frames;
    lastBusy = busy;
    if (showFps) { fpsBox.style.display = 'block'; fpsBox.textContent = stats.fps + ' fps, ' + stats.frameMs + ' ms'; }
  }, 1000);

  const loader = document.createElement('script');
  loader.src = program + '.js';
  loader.onload = () => {
    const ready = window.dinoNavigation ? window.dinoNavigation.ready() : Promise.resolve();
    ready.then(() => createProgram(Module)).catch((error) => {
      loading.textContent = 'Could not start: ' + error;
      console.error(error);
    });
  };
  document.body.appendChild(loader);
})();
