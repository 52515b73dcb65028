// Finishes the browser build's site in its build folder after each link: the
// page and the service worker carry the size and SHA-256 of the module, its
// loader and the content, so a damaged download is caught and a new build
// replaces the cached one whole; every served file gets its brotli and gzip
// twin for the server to send.
// Usage: node site.js SOURCE-FOLDER (app/web) ICONS-FOLDER BUILD-FOLDER
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [source, icons, build] = process.argv.slice(2).map((p) => path.resolve(p));
const loaded = ['pellory.js', 'pellory.wasm', 'pellory.data'];
// The sizes the manifest names; one that is missing is left out of the site.
const iconNames = ['pellory-192.png', 'pellory-512.png', 'pellory-maskable-512.png'];

function fail(message) {
  console.error(`site: ${message}`);
  process.exit(1);
}

function read(file) {
  try {
    return fs.readFileSync(file);
  } catch (error) {
    return fail(`${file}: ${error.message}`);
  }
}

function write(name, bytes) {
  const file = path.join(build, name);
  const temporary = `${file}.part`;
  try {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(temporary, bytes);
    fs.renameSync(temporary, file);
  } catch (error) {
    fail(`${file}: ${error.message}`);
  }
}

const files = {};
for (const name of loaded) {
  const bytes = read(path.join(build, name));
  files[name] = { size: bytes.length, sha256: crypto.createHash('sha256').update(bytes).digest('hex') };
}
const icon = [];
for (const name of iconNames) {
  const file = path.join(icons, name);
  if (!fs.existsSync(file)) continue;
  write(`icons/${name}`, read(file));
  icon.push(`icons/${name}`);
}
const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);

const fill = (text, values) => text.replace(/\/\*@(\w+)@\*\/null/g, (whole, key) => {
  if (!(key in values)) fail(`no value for ${key}`);
  return JSON.stringify(values[key]);
});
const manifest = JSON.parse(read(path.join(source, 'manifest.webmanifest')));
const sizes = { 'pellory-192.png': '192x192', 'pellory-512.png': '512x512', 'pellory-maskable-512.png': '512x512' };
manifest.icons = icon.map((src) => ({ src, sizes: sizes[path.basename(src)], type: 'image/png',
                                      purpose: src.includes('maskable') ? 'maskable' : 'any' }));
const site = ['./', 'index.html', 'manifest.webmanifest', ...loaded, ...icon];
write('index.html', fill(read(path.join(source, 'index.html')).toString(), { files }));
write('sw.js', fill(read(path.join(source, 'sw.js')).toString(), { site, version }));
write('manifest.webmanifest', `${JSON.stringify(manifest, null, 2)}\n`);

for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...loaded]) {
  const bytes = read(path.join(build, name));
  write(`${name}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  write(`${name}.br`, zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(`site: version ${version}, ${icon.length} icons`);
