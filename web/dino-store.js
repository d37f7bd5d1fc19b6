// The saved progress in the browser: the program's data folder mounted on IndexedDB, read back
// before the program starts and pushed after every save. What it guards against:
// - A read that fails (IndexedDB blocked, broken, or a saved value it cannot load) must not let
//   the next push make IndexedDB match an empty memory: nothing is pushed in that session, and
//   the player is told the progress of this session will not be kept.
// - A push over the browser's quota says so once and is tried again at the next save.
// - A value under the folder that is no file entry (written by something else, or damaged) is
//   moved to a database of its own ("dino-store-aside") before the read, never overwritten.
// window.dinoStore.attach(Module, folder, options) returns { push(), state }.
(function (root) {
  'use strict';
  const FILE_STORE = 'FILE_DATA';  // the object store of the IndexedDB file system
  const ASIDE_DB = 'dino-store-aside';
  const ASIDE_STORE = 'kept';
  const notices = {
    read: ['存档无法读取：本次游戏的进度不会保存，原有存档保持不变。',
      'Your saved progress could not be read: this session\'s progress will not be saved, and the saved progress is left as it was.'],
    quota: ['浏览器存储空间已满：进度暂未保存，下次保存时会再试。',
      'The browser\'s storage is full: your progress is not saved yet; the next save tries again.'],
    aside: ['存档中有一项损坏的数据，已另行保存。',
      'A damaged entry of your saved progress was kept aside.'],
  };

  const request = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });

  // What the file system writes for a folder or a file: a time, a mode, and a file's bytes.
  function isFileEntry(value) {
    if (!value || typeof value !== 'object') return false;
    if (Object.prototype.toString.call(value.timestamp) !== '[object Date]' || typeof value.mode !== 'number') return false;
    const type = value.mode & 0o170000;
    if (type === 0o040000) return true;
    return type === 0o100000 && ArrayBuffer.isView(value.contents);
  }

  function openAside(idb) {
    const req = idb.open(ASIDE_DB, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(ASIDE_STORE);
    return request(req);
  }

  // Moves every value under the folder that is no file entry to the aside database; the keys it
  // moved. The folder's database is opened without a version, so it is never upgraded here.
  async function keepAside(idb, folder) {
    const db = await request(idb.open(folder));
    try {
      if (!db.objectStoreNames.contains(FILE_STORE)) return [];
      const read = db.transaction([FILE_STORE], 'readonly').objectStore(FILE_STORE);
      const [keys, values] = await Promise.all([request(read.getAllKeys()), request(read.getAll())]);
      const odd = [];
      keys.forEach((key, i) => { if (!isFileEntry(values[i])) odd.push({ key: String(key), value: values[i] }); });
      if (!odd.length) return [];
      const aside = await openAside(idb);
      try {
        const tx = aside.transaction([ASIDE_STORE], 'readwrite');
        const when = new Date().toISOString();
        for (const o of odd) tx.objectStore(ASIDE_STORE).put({ key: o.key, value: o.value, keptAt: when }, `${o.key} ${when}`);
        await finished(tx);
      } finally {
        aside.close();
      }
      const tx = db.transaction([FILE_STORE], 'readwrite');
      for (const o of odd) tx.objectStore(FILE_STORE).delete(o.key);
      await finished(tx);
      return odd.map((o) => o.key);
    } finally {
      db.close();
    }
  }

  function isQuota(error) {
    const text = String((error && (error.name || error.message)) || error);
    return /quota/i.test(text) || (error && error.code === 22);
  }

  // A line over the page, in the page's language, until the page goes or the fault ends.
  function showNotice(kind) {
    const doc = root.document;
    if (!doc || !doc.body) return;
    let box = doc.getElementById('store-notice');
    if (!box) {
      box = doc.createElement('div');
      box.id = 'store-notice';
      box.setAttribute('role', 'status');
      box.style.cssText = 'position:fixed;left:50%;top:8px;transform:translateX(-50%);z-index:20;max-width:90vw;' +
        'padding:8px 14px;border-radius:8px;background:rgba(120,30,20,.92);color:#fff;font:15px sans-serif;text-align:center';
      doc.body.appendChild(box);
    }
    box.textContent = notices[kind].join(' ');  // both languages, as the page's loading line
    box.style.display = 'block';
  }
  function hideNotice() {
    const box = root.document && root.document.getElementById('store-notice');
    if (box) box.style.display = 'none';
  }

  function attach(M, folder, options = {}) {
    const idb = options.indexedDB || root.indexedDB;
    const notify = options.notify || showNotice;
    const clear = options.clear || hideNotice;
    const log = options.log || ((text) => console.error(text));
    // read: 'pending', then 'ok' or 'failed'; a push happens only after 'ok'.
    const state = { read: 'pending', pushes: 0, failedPushes: 0, quotaTold: false, keptAside: [], notices: [] };
    const tell = (kind) => { state.notices.push(kind); notify(kind); };
    let pushing = false, pushAgain = false;

    M.FS.mkdir(folder);
    M.FS.mount(M.FS.filesystems.IDBFS, {}, folder);
    M.addRunDependency('saved-progress');
    const readFailed = (why) => {
      state.read = 'failed';
      log('store: could not read IndexedDB (' + why + '); this session saves nothing there');
      tell('read');
      M.removeRunDependency('saved-progress');
    };
    const readBack = () => M.FS.syncfs(true, (error) => {
      if (error) return readFailed(error);
      state.read = 'ok';
      M.removeRunDependency('saved-progress');
    });
    let asideStep;
    try {
      asideStep = keepAside(idb, folder);
    } catch (error) {
      asideStep = Promise.reject(error);
    }
    asideStep.then((kept) => {
      state.keptAside = kept;
      if (kept.length) {
        log('store: kept aside in IndexedDB "' + ASIDE_DB + '" what was no file: ' + kept.join(', '));
        tell('aside');
      }
      readBack();
    }, readFailed);

    // A push ends once: with the file system's answer, or with the abort of its transaction (a
    // write over the quota aborts the transaction, which the file system does not report).
    function push() {
      if (state.read !== 'ok') return false;
      if (pushing) { pushAgain = true; return true; }
      pushing = true;
      let ended = false;
      const end = (error) => {
        if (ended) return;
        ended = true;
        pushing = false;
        if (error) {
          state.failedPushes++;
          log('store: could not write to IndexedDB: ' + error);
          if (isQuota(error) && !state.quotaTold) { state.quotaTold = true; tell('quota'); }
        } else {
          state.pushes++;
          if (state.quotaTold) { state.quotaTold = false; clear(); }
        }
        if (pushAgain) { pushAgain = false; push(); }
      };
      watchAborts(M, folder, end);
      M.FS.syncfs(false, (error) => end(error));
      return true;
    }
    return { push, state };
  }

  // Hands the abort of the folder database's next write transactions to `end`.
  function watchAborts(M, folder, end) {
    const idbfs = M.FS.filesystems.IDBFS;
    const db = idbfs.dbs && idbfs.dbs[folder];
    if (!db || db.dinoWatched) {
      if (db) db.dinoEnd = end;
      return;
    }
    db.dinoWatched = true;
    db.dinoEnd = end;
    const open = db.transaction.bind(db);
    db.transaction = (names, mode) => {
      const tx = open(names, mode);
      if (mode === 'readwrite') {
        const current = db.dinoEnd;
        tx.addEventListener('abort', () => current(tx.error || new Error('the write was aborted')));
      }
      return tx;
    };
  }

  root.dinoStore = { attach, isFileEntry, keepAside, ASIDE_DB };
})(typeof window !== 'undefined' ? window : globalThis);
