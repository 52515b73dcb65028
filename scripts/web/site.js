// Finishes the browser build's site in its build folder after each link: the
// page and the service worker carry the size and SHA-256 of the module, its
// loader and the content, so a damaged download is caught and a new build
// replaces the cached one whole; every served file gets its brotli and gzip
// twin for the server to send.
// The content (RESOURCES-FOLDER) goes into three downloads in the order that
// SOURCE-FOLDER/content-order.txt gives: each a plain run of its files' bytes,
// the page told each file's name and size; the first carries the list of the
// files of the other two (with each picture's size) for the game.
// Usage: node site.js SOURCE-FOLDER (app/web) ICONS-FOLDER BUILD-FOLDER RESOURCES-FOLDER CONTENT-FOLDER
// (CONTENT-FOLDER: where the game reads the content in its own file system)
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [source, icons, build, resources] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const contentFolder = process.argv[6];
const packageNames = ['pellory.data', 'pellory-2.data', 'pellory-3.data'];
const loaded = ['pellory.js', 'pellory.wasm', ...packageNames];
const toComeList = 'content-to-come.txt';
// The sizes the manifest names; one that is missing is left out of the site.
const iconNames = ['pellory-192.png', 'pellory-512.png', 'pellory-maskable-512.png'];

function fail(message) {
  console.error(`site: ${message}`);
  process.exit(1);
}
if (!contentFolder || !contentFolder.startsWith('/')) fail('the content folder in the game\'s file system must be given, from /');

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

function contentFiles(folder, prefix = '') {
  let entries;
  try {
    entries = fs.readdirSync(folder, { withFileTypes: true });
  } catch (error) {
    return fail(`${folder}: ${error.message}`);
  }
  return entries.sort((a, b) => (a.name < b.name ? -1 : 1)).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) return contentFiles(path.join(folder, entry.name), `${name}/`);
    if (!entry.isFile()) return fail(`${path.join(folder, entry.name)}: neither a file nor a folder`);
    return [name];
  });
}

// Which download each content file goes in (0, 1, 2).
function packageOf() {
  const orderFile = path.join(source, 'content-order.txt');
  const named = new Map();
  read(orderFile).toString().split('\n').forEach((line, index) => {
    const text = line.trim();
    if (!text || text.startsWith('#')) return;
    const match = /^([12]) (.+)$/.exec(text);
    if (!match) fail(`${orderFile}:${index + 1}: not "1 NAME" or "2 NAME"`);
    if (!fs.existsSync(path.join(resources, match[2]))) fail(`${orderFile}:${index + 1}: no content file ${match[2]}`);
    named.set(match[2], Number(match[1]) - 1);
  });
  return (name) => {
    if (named.has(name)) return named.get(name);
    return /\.(png|ogg|mp3|wav)$/i.test(name) ? 2 : 0;
  };
}

// A PNG's width and height, from its header.
function pictureSize(name, bytes) {
  const signature = '89504e470d0a1a0a';
  if (bytes.length < 24 || bytes.subarray(0, 8).toString('hex') !== signature) {
    return fail(`${path.join(resources, name)}: not a PNG picture`);
  }
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

const placeOf = packageOf();
const packages = packageNames.map((name) => ({ name, files: [], bytes: [] }));
const toCome = [];
for (const name of contentFiles(resources)) {
  const bytes = read(path.join(resources, name));
  const place = placeOf(name);
  packages[place].files.push([name, bytes.length]);
  packages[place].bytes.push(bytes);
  if (place === 0) continue;
  toCome.push(/\.png$/i.test(name) ? [name, ...pictureSize(name, bytes)].join('\t') : name);
}
const toComeBytes = Buffer.from(`${toCome.join('\n')}\n`);
packages[0].files.push([toComeList, toComeBytes.length]);
packages[0].bytes.push(toComeBytes);
for (const contentPackage of packages) write(contentPackage.name, Buffer.concat(contentPackage.bytes));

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
const contents = packages.map((contentPackage) => ({ name: contentPackage.name, files: contentPackage.files }));
write('index.html', fill(read(path.join(source, 'index.html')).toString(), { files, contents, contentFolder: `${contentFolder.replace(/\/+$/, '')}/` }));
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
