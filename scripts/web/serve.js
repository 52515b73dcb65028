// Serves the game's own files from a build folder on 127.0.0.1: the page, its
// module, content, manifest, icons and service worker, and nothing else of the
// folder. Each file goes out precompressed (brotli or gzip, made at build
// time beside it) when the browser takes that, with an ETag so that a
// browser holding the same bytes gets a 304.
// Usage: node serve.js FOLDER PORT
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const address = '127.0.0.1';
if (!Number.isInteger(port) || port < 1 || port > 65535) {
  console.error(`serve: "${process.argv[3]}" is not a port; give a number from 1 to 65535 (bash scripts/web.sh --port N)`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  // WebAssembly is compiled while it downloads only when sent as such.
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const pages = new Set(['index.html', 'pellory.js', 'pellory.wasm', 'pellory.data', 'pellory-2.data', 'pellory-3.data',
                       'manifest.webmanifest', 'sw.js']);
const isServed = (name) => pages.has(name) || /^icons\/[a-z0-9-]+\.png$/.test(name);
// In the order the server prefers them.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];
const hosts = new Set([`${address}:${port}`, `localhost:${port}`]);

let realRoot;

function answer(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text),
                               'X-Content-Type-Options': 'nosniff', ...headers });
  response.end(text);
}

// The codings the browser takes, from its Accept-Encoding (q=0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (coding && !(q && Number(q.slice(2)) === 0)) taken.add(coding);
  }
  return taken;
}

// The request's file name inside the folder, or an error status.
function fileName(request) {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch (error) {
    return { status: 400, text: 'bad request: the address is not well formed\n' };
  }
  if (name.includes('\0')) return { status: 400, text: 'bad request: the address holds a NUL\n' };
  name = name.replace(/^\/+/, '');
  if (name === '') name = 'index.html';
  if (!isServed(name)) return { status: 404, text: 'not found\n' };
  return { name };
}

// Opens the file (or its precompressed twin) once: what is sent is what was
// opened, even if the file is replaced meanwhile. A link that leads out of
// the folder counts as missing.
async function openServed(name, taken) {
  const variants = encodings.filter((e) => taken.has(e.name) || (e.name === 'gzip' && taken.has('x-gzip')));
  for (const variant of [...variants, { name: null, suffix: '' }]) {
    const file = path.join(root, name + variant.suffix);
    let real;
    try {
      real = await fs.promises.realpath(file);
    } catch (error) {
      if (error.code === 'ENOENT' || error.code === 'ENOTDIR') continue;
      throw error;
    }
    if (!real.startsWith(realRoot + path.sep)) continue;
    const handle = await fs.promises.open(real, fs.constants.O_RDONLY | (fs.constants.O_NOFOLLOW || 0));
    try {
      const stat = await handle.stat();
      if (!stat.isFile()) {
        await handle.close();
        continue;
      }
      return { handle, stat, encoding: variant.name };
    } catch (error) {
      await handle.close();
      throw error;
    }
  }
  return null;
}

async function serve(request, response) {
  if (!hosts.has(String(request.headers.host || '').toLowerCase())) {
    answer(response, 421, `this server answers only for ${address}:${port}\n`);
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, 'only GET and HEAD are served\n', { Allow: 'GET, HEAD' });
    return;
  }
  const wanted = fileName(request);
  if (!wanted.name) {
    answer(response, wanted.status, wanted.text);
    return;
  }
  let opened;
  try {
    opened = await openServed(wanted.name, accepted(request.headers['accept-encoding']));
  } catch (error) {
    const denied = error.code === 'EACCES' || error.code === 'EPERM' || error.code === 'ELOOP';
    console.error(`serve: ${wanted.name}: ${error.message}`);
    answer(response, denied ? 403 : 500, denied ? 'forbidden\n' : 'the file could not be read\n');
    return;
  }
  if (!opened) {
    answer(response, 404, 'not found\n');
    return;
  }
  const { handle, stat, encoding } = opened;
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
  const headers = {
    'Content-Type': types[path.extname(wanted.name)] || 'application/octet-stream',
    // Every visit asks again; an unchanged file costs one 304.
    'Cache-Control': 'no-cache',
    ETag: tag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const matches = String(request.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
  if (matches.includes(tag) || matches.includes('*')) {
    await handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  if (request.method === 'HEAD') {
    await handle.close();
    response.writeHead(200, headers).end();
    return;
  }
  response.writeHead(200, headers);
  const stream = handle.createReadStream({ autoClose: true });
  stream.on('error', (error) => {
    console.error(`serve: ${wanted.name}: ${error.message}`);
    response.destroy();
  });
  stream.pipe(response);
}

const server = http.createServer((request, response) => {
  serve(request, response).catch((error) => {
    console.error(`serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) answer(response, 500, 'internal error\n');
    else response.destroy();
  });
});
// A request the HTTP parser refuses gets a 400; the server goes on.
server.on('clientError', (error, socket) => {
  if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
  else socket.destroy();
});
server.on('error', (error) => {
  if (error.code === 'EADDRINUSE')
    console.error(`serve: port ${port} is taken by another program; choose another with: bash scripts/web.sh --port N`);
  else console.error(`serve: ${error.message}`);
  process.exit(1);
});
fs.promises.realpath(root).then((real) => {
  realRoot = real;
  server.listen(port, address, () => {
    console.log(`Pellory is served at http://${address}:${port}/ - open that address in a browser (Ctrl+C stops).`);
  });
}, (error) => {
  console.error(`serve: ${root}: ${error.message}`);
  process.exit(1);
});
