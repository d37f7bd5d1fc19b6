// The static file server of the built page (build/web): `scripts/web` serves with it and the
// page's browser tests start it. Each file goes out as its precompressed twin the build wrote
// beside it (name.br, else name.gz) when the browser accepts that encoding, with an ETag, so a
// reload asks again but downloads only what changed.
//   node web/serve.mjs DIR [PORT]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png', '.data': 'application/octet-stream',
};

// The encodings a request accepts, as the names of their twins' extensions, best first.
export function acceptedTwins(acceptEncoding) {
  const accepted = new Map();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    accepted.set(name, q ? Number(q.slice(2)) : 1);
  }
  const twins = [];
  if ((accepted.get('br') ?? accepted.get('*') ?? 0) > 0) twins.push(['br', '.br']);
  if ((accepted.get('gzip') ?? accepted.get('*') ?? 0) > 0) twins.push(['gzip', '.gz']);
  return twins;
}

function statOf(file) {
  try {
    const s = fs.statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// options.encodings: the only encodings to send (e.g. ['gzip'], as for a browser without brotli).
export function serve(root, port = 0, host = '127.0.0.1', options = {}) {
  const top = path.resolve(root);
  const handler = (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.join(top, decodeURIComponent(url.pathname));
    if (file !== top && !file.startsWith(top + path.sep)) { response.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    const plain = statOf(file);
    if (!plain) { response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
    let sent = file, stat = plain, encoding = null;
    const twins = acceptedTwins(request.headers['accept-encoding']).filter(([name]) => !options.encodings || options.encodings.includes(name));
    for (const [name, extension] of twins) {
      const twin = statOf(file + extension);
      // A twin older than its file is left over from an earlier build.
      if (twin && twin.mtimeMs >= plain.mtimeMs) { sent = file + extension; stat = twin; encoding = name; break; }
    }
    const tag = `"${plain.size.toString(36)}-${Math.floor(plain.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === tag) { response.writeHead(304, headers).end(); return; }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') { response.end(); return; }
    fs.createReadStream(sent).on('error', () => response.destroy()).pipe(response);
  };
  const server = http.createServer(handler);
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8640);
  const server = await serve(root, port);
  console.log(`web: serving http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
