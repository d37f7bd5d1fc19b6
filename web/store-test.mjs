// The browser store's safety (web/dino-store.js) under node, against a small IndexedDB and a file
// system whose answers each case chooses: a failed read never lets a push happen, a push over the
// quota is told once and tried again, an aborted write ends the push, and a value that is no file
// entry is moved aside before the read. Prints one line per check; exits 1 when any failed.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const context = { console, Promise, Date, ArrayBuffer, Uint8Array, Object, String, Error };
context.globalThis = context;
vm.createContext(context);
vm.runInContext(fs.readFileSync(path.join(here, 'dino-store.js'), 'utf8'), context);
const store = context.dinoStore;

let failures = 0;
const check = (ok, what, detail = '') => {
  console.log(`store: ${ok ? 'ok' : 'FAILED'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures++;
};
const settle = () => new Promise((r) => setTimeout(r, 0));
const later = (f) => setTimeout(f, 0);

// A request that answers on a later turn, as IndexedDB's do.
function answer(result, error) {
  const req = { result: undefined, error: null };
  later(() => {
    if (error) { req.error = error; if (req.onerror) req.onerror(); return; }
    req.result = result;
    if (req.onsuccess) req.onsuccess();
  });
  return req;
}

class FakeIndexedDB {
  constructor() { this.databases = new Map(); this.failOpen = null; }
  database(name) {
    if (!this.databases.has(name)) this.databases.set(name, new Map());
    return this.databases.get(name);
  }
  open(name) {
    if (this.failOpen) return answer(undefined, this.failOpen);
    const fresh = !this.databases.has(name);
    const stores = this.database(name);
    const db = {
      objectStoreNames: { contains: (n) => stores.has(n) },
      createObjectStore: (n) => { stores.set(n, new Map()); },
      close() {},
      transaction: (names, mode) => fakeTransaction(stores, mode),
    };
    const req = { result: db, error: null };
    later(() => {
      if (fresh && req.onupgradeneeded) req.onupgradeneeded();
      if (req.onsuccess) req.onsuccess();
    });
    return req;
  }
}

function fakeTransaction(stores, mode) {
  const listeners = { abort: [] };
  const tx = {
    error: null,
    addEventListener: (type, f) => (listeners[type] = listeners[type] || []).push(f),
    objectStore: (n) => {
      const s = stores.get(n);
      return {
        getAllKeys: () => answer([...s.keys()]),
        getAll: () => answer([...s.values()]),
        put: (value, key) => { s.set(key, value); return answer(key); },
        delete: (key) => { s.delete(key); return answer(undefined); },
      };
    },
    abort(error) { tx.error = error; for (const f of listeners.abort) f(); if (tx.onabort) tx.onabort(); },
  };
  later(() => later(() => { if (!tx.error && tx.oncomplete) tx.oncomplete(); }));
  return tx;
}

// The program's module as far as the store sees it: the file system's sync answers come from
// `reads` and `pushes` (an error, null, or a function that does something else instead).
function fakeModule(idb, { reads = [null], pushes = [] } = {}) {
  const M = {
    dependencies: 0, reads: 0, pushes: 0,
    addRunDependency() { M.dependencies++; },
    removeRunDependency() { M.dependencies--; },
    FS: {
      mkdir() {}, mount() {},
      filesystems: { IDBFS: { dbs: {} } },
      syncfs(populate, callback) {
        if (populate) {
          const db = idb.databases.has('/data') ? idb.open('/data') : null;
          if (db) later(() => { M.FS.filesystems.IDBFS.dbs['/data'] = db.result; });
          const a = reads[M.reads++];
          later(() => later(() => callback(a === undefined ? null : a)));
          return;
        }
        const a = pushes[M.pushes++];
        if (typeof a === 'function') return a(M);
        later(() => callback(a === undefined ? null : a));
      },
    },
  };
  return M;
}

function attach(M, idb) {
  const told = [];
  let cleared = 0;
  const s = store.attach(M, '/data', { indexedDB: idb, notify: (k) => told.push(k), clear: () => cleared++, log: () => {} });
  return { s, told, cleared: () => cleared };
}

const fileEntry = (text) => ({ timestamp: new Date(5000), mode: 0o100644, contents: new Uint8Array(Buffer.from(text)) });
const folderEntry = () => ({ timestamp: new Date(5000), mode: 0o40777 });

// A read that fails: the player is told, the program starts, and no save ever reaches IndexedDB.
{
  const idb = new FakeIndexedDB();
  const M = fakeModule(idb, { reads: [new Error('the read broke')] });
  const { s, told } = attach(M, idb);
  await settle(); await settle(); await settle();
  check(s.state.read === 'failed' && M.dependencies === 0, 'a failed read lets the program start', s.state.read);
  check(told.join() === 'read', 'a failed read is told to the player', told.join());
  const pushed = [s.push(), s.push()];
  await settle();
  check(M.pushes === 0 && pushed.every((p) => p === false), 'nothing is pushed after a failed read', `${M.pushes} pushes`);
}
// IndexedDB that cannot even be opened counts as a failed read.
{
  const idb = new FakeIndexedDB();
  idb.failOpen = new Error('blocked');
  const M = fakeModule(idb);
  const { s, told } = attach(M, idb);
  await settle(); await settle();
  s.push();
  check(s.state.read === 'failed' && told.join() === 'read' && M.pushes === 0 && M.reads === 0,
    'an IndexedDB that cannot be opened is a failed read, and nothing is pushed', `${s.state.read} ${told.join()}`);
}
// Over the quota: said once however many saves fail, tried again at each save, and the notice goes
// once a push works.
{
  const idb = new FakeIndexedDB();
  const quota = { name: 'QuotaExceededError', message: 'over the quota' };
  const M = fakeModule(idb, { pushes: [quota, quota, null] });
  const { s, told, cleared } = attach(M, idb);
  await settle(); await settle(); await settle();
  check(s.state.read === 'ok', 'a good read', s.state.read);
  for (let i = 0; i < 3; ++i) { s.push(); await settle(); await settle(); }
  check(M.pushes === 3, 'every save tries the push again', `${M.pushes} pushes`);
  check(told.filter((k) => k === 'quota').length === 1, 'the quota is told once', told.join());
  check(s.state.pushes === 1 && s.state.failedPushes === 2 && cleared() === 1, 'the notice goes once a push works',
    `${s.state.pushes} ok, ${s.state.failedPushes} failed, ${cleared()} cleared`);
}
// A write the browser aborts (as over the quota) ends the push even though the file system never
// answers, and the next save pushes again.
{
  const idb = new FakeIndexedDB();
  idb.database('/data').set('FILE_DATA', new Map([['/data/dinohunt', folderEntry()]]));
  const abortingPush = (M) => {
    const tx = M.FS.filesystems.IDBFS.dbs['/data'].transaction(['FILE_DATA'], 'readwrite');
    later(() => tx.abort({ name: 'QuotaExceededError' }));  // and no callback at all
  };
  const M = fakeModule(idb, { pushes: [abortingPush, null] });
  const { s, told } = attach(M, idb);
  for (let i = 0; i < 6; ++i) await settle();
  check(s.state.read === 'ok' && !!M.FS.filesystems.IDBFS.dbs['/data'], 'a good read of a saved folder');
  s.push();
  await settle(); await settle();
  check(s.state.failedPushes === 1 && told.join() === 'quota', 'an aborted write ends the push and is told', told.join());
  s.push();
  await settle(); await settle();
  check(M.pushes === 2 && s.state.pushes === 1, 'the next save pushes again', `${M.pushes} pushes, ${s.state.pushes} ok`);
}
// Saves while a push runs are folded into one more push.
{
  const idb = new FakeIndexedDB();
  const M = fakeModule(idb);
  const { s } = attach(M, idb);
  await settle(); await settle(); await settle();
  s.push(); s.push(); s.push();
  for (let i = 0; i < 4; ++i) await settle();
  check(M.pushes === 2, 'saves during a push are folded into one more push', `${M.pushes} pushes`);
}
// A value at the store's key that is no file entry is moved aside before the read, the good
// entries stay, and the player is told.
{
  const idb = new FakeIndexedDB();
  const odd = 'HightScore=999999';
  idb.database('/data').set('FILE_DATA', new Map([
    ['/data/dinohunt', folderEntry()],
    ['/data/dinohunt/prefs.json', odd],
    ['/data/dinohunt/prefs.json.corrupt', fileEntry('{"MMLD1": ')],
  ]));
  const M = fakeModule(idb);
  const { s, told } = attach(M, idb);
  for (let i = 0; i < 50 && s.state.read === 'pending'; ++i) await settle();
  const files = idb.database('/data').get('FILE_DATA');
  const aside = idb.databases.has(store.ASIDE_DB) ? [...idb.database(store.ASIDE_DB).get('kept').values()] : [];
  check(!files.has('/data/dinohunt/prefs.json') && files.has('/data/dinohunt') && files.has('/data/dinohunt/prefs.json.corrupt'),
    'the odd value leaves the file store, the good entries stay', [...files.keys()].join(', '));
  check(aside.length === 1 && aside[0].key === '/data/dinohunt/prefs.json' && aside[0].value === odd,
    'the odd value is kept aside as it was', JSON.stringify(aside));
  check(told.join() === 'aside' && s.state.read === 'ok' && M.reads === 1, 'the player is told and the read goes on',
    `${told.join()} ${s.state.read}`);
}
check(store.isFileEntry(fileEntry('x')) && store.isFileEntry(folderEntry()) && !store.isFileEntry('x') &&
  !store.isFileEntry({ timestamp: new Date(), mode: 0o100644 }) && !store.isFileEntry(null),
  'file entries are told from other values');

console.log(`store: ${failures ? failures + ' FAILED' : 'all passed'}`);
process.exit(failures ? 1 : 0);
