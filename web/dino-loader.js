// The page's loading screen: every file of the program is fetched at once (the game's script and
// wasm, the navigation module's script and wasm), with a bar of the bytes received under the
// game's name; the game starts when all have arrived. A start that fails (no WebGL, too little
// memory, a file that did not arrive, a crash) shows a short message in the page's language with
// what the player can do.
(function () {
  'use strict';
  const names = {
    dinohunt: { zh: '恐龙狩猎', en: 'Dino Hunt' },
    'vehicle-roam': { zh: '自由驾驶', en: 'Vehicle Roam' },
    'art-demos': { zh: '美术演示', en: 'Art Demos' },
  };
  const texts = {
    zh: {
      loading: '加载中…',
      reload: '重新加载',
      webgl: '这个浏览器不能显示游戏画面（没有 WebGL 2）。请在浏览器设置中打开硬件加速，或用最新版的 Chrome、Edge、Firefox 或 Safari 打开游戏。',
      memory: '内存不足，游戏无法启动。请关闭其他标签页或应用，然后重新加载。',
      download: '游戏文件没有完整下载（{file}）。请检查网络连接，然后重新加载。',
      stopped: '游戏意外停止了。请重新加载页面再试一次。',
    },
    en: {
      loading: 'Loading…',
      reload: 'Reload',
      webgl: 'This browser cannot draw the game (WebGL 2 is off or missing). Turn on hardware acceleration in the browser\'s settings, or open the game in a current Chrome, Edge, Firefox or Safari.',
      memory: 'There is not enough memory to start the game. Close other tabs or apps, then reload.',
      download: 'Part of the game did not download ({file}). Check your connection, then reload.',
      stopped: 'The game stopped unexpectedly. Reload the page to try again.',
    },
  };

  function pageLanguage() {
    const list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language]) || [];
    return String(list[0] || '').toLowerCase().startsWith('zh') ? 'zh' : 'en';
  }
  const language = pageLanguage();
  const say = texts[language];
  document.documentElement.lang = language;

  const stats = (window.dinoLoadStats = { total: 0, received: 0, failure: null, progressShown: [] });
  let program = '';
  let failed = false;

  function element(id) { return document.getElementById(id); }

  function showName() {
    const name = (names[program] || { zh: program, en: program })[language];
    element('game-name').textContent = name;
    document.title = name;
    element('loading-text').textContent = say.loading;
  }

  function showProgress() {
    const share = stats.total > 0 ? Math.min(stats.received / stats.total, 1) : 0;
    const percent = Math.floor(share * 100);
    element('bar-fill').style.width = percent + '%';
    element('loading-text').textContent = `${say.loading} ${percent}%`;
    const shown = stats.progressShown;
    if (shown[shown.length - 1] !== percent) shown.push(percent);
  }

  // What went wrong, from the kind of failure: 'webgl', 'memory', 'download' (detail: the file),
  // or 'stopped' (detail: the last error lines, for whoever reads the page's source).
  function fail(kind, detail = '') {
    if (failed) return;
    failed = true;
    stats.failure = kind;
    element('loading').style.display = 'none';
    const box = element('failure');
    box.style.display = 'flex';
    element('failure-name').textContent = element('game-name').textContent;
    element('failure-text').textContent = (say[kind] || say.stopped).replace('{file}', detail);
    const button = element('failure-reload');
    button.textContent = say.reload;
    button.onclick = () => location.reload();
    if (kind === 'stopped' && detail) element('failure-detail').textContent = detail;
    console.error(`start failed: ${kind}${detail ? ' (' + detail + ')' : ''}`);
  }

  // The failure a set of error texts points to.
  function classify(lines) {
    const text = lines.join('\n');
    if (/out of memory|\bOOM\b|Cannot enlarge memory|could not allocate memory|Array buffer allocation failed/i.test(text)) return 'memory';
    if (/OpenGL|WebGL|EGL_|GL context/i.test(text)) return 'webgl';
    return 'stopped';
  }

  function hasWebGl2() {
    try {
      const probe = document.createElement('canvas');
      const gl = probe.getContext('webgl2');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // One file, its bytes counted into the bar as they arrive.
  async function fetchCounted(url) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw Object.assign(new Error('download'), { file: url });
    }
    if (!response.ok) throw Object.assign(new Error('download'), { file: url });
    const parts = [];
    let length = 0;
    if (response.body && response.body.getReader) {
      const reader = response.body.getReader();
      for (;;) {
        let chunk;
        try {
          chunk = await reader.read();
        } catch (e) {
          throw Object.assign(new Error('download'), { file: url });
        }
        if (chunk.done) break;
        parts.push(chunk.value);
        length += chunk.value.length;
        stats.received += chunk.value.length;
        showProgress();
      }
    } else {
      const whole = new Uint8Array(await response.arrayBuffer());
      parts.push(whole);
      length = whole.length;
      stats.received += length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  // A file fetched by the browser itself (a module import): counted once it is in.
  async function counted(promise, size) {
    const result = await promise;
    stats.received += size;
    showProgress();
    return result;
  }

  function runScript(bytes) {
    const script = document.createElement('script');
    script.textContent = new TextDecoder().decode(bytes);
    document.body.appendChild(script);
  }

  // files: the build's list of what the page loads, name -> bytes (before compression).
  function start(Module, programName, files) {
    program = programName;
    showName();
    if (!hasWebGl2()) { fail('webgl'); return; }
    stats.total = Object.values(files).reduce((a, b) => a + b, 0);
    showProgress();
    const size = (name) => files[name] || 0;
    const nav = window.dinoNavigation;
    const navigation = nav
      ? nav.loadInPage({
          core: counted(import('./recast/core/index.mjs'), size('recast/core/index.mjs')),
          generators: counted(import('./recast/generators/index.mjs'), size('recast/generators/index.mjs')),
          script: fetchCounted('recast/wasm/recast-navigation.wasm.js'),
          wasm: fetchCounted('recast/wasm/recast-navigation.wasm.wasm'),
        })
      : Promise.resolve();
    const script = fetchCounted(program + '.js');
    const wasm = fetchCounted(program + '.wasm');
    Promise.all([script, wasm, navigation])
      .then(([code, binary]) => {
        runScript(code);
        Module.wasmBinary = binary.buffer;
        return window.createProgram(Module);
      })
      .catch((error) => {
        if (error && error.message === 'download') fail('download', error.file);
        else fail(classify([String(error && (error.stack || error.message) || error)]), String(error));
      });
  }

  window.dinoLoader = { start, fail, classify, language };
  window.addEventListener('error', (event) => {
    const text = String(event.message || '');
    if (classify([text]) === 'memory') fail('memory');
  });
  window.addEventListener('unhandledrejection', (event) => {
    const text = String(event.reason && (event.reason.message || event.reason));
    if (classify([text]) === 'memory') fail('memory');
  });
})();
