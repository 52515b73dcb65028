// Says where the bytes of the browser module go: its code and its data,
// summed per library (or per source file with --by-file), raw and alone
// with brotli. Reads the linker's map (wasm-ld --print-map) to know which
// input each function and each piece of data came from, and the linked
// module built with function names (emcc --profiling-funcs) for the sizes
// after emcc's optimiser.
// Usage: node module-sizes.js MAP WASM [--by-file] [--top N]
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const args = process.argv.slice(2);
const byFile = args.includes('--by-file');
const topAt = args.indexOf('--top');
const top = topAt >= 0 ? Number(args[topAt + 1]) : 25;
const [mapPath, wasmPath] = args.filter((a, i) => !a.startsWith('--') && (topAt < 0 || i !== topAt + 1));
if (!mapPath || !wasmPath || !(top > 0)) {
  console.error('usage: node module-sizes.js MAP WASM [--by-file] [--top N]');
  process.exit(2);
}

function readOrDie(path) {
  try {
    return fs.readFileSync(path);
  } catch (e) {
    console.error(`${path}: cannot be read (${e.code || e.message})`);
    process.exit(1);
  }
}

// "/x/libSDL2.a(SDL_iconv.c.o)" is SDL2 (or SDL2/SDL_iconv.c);
// "engine/libengine_sdl.a(X.cpp.o)" engine_sdl; "app/web/CMakeFiles/pellory.dir/main.cpp.o" app/web.
function groupOf(input) {
  const member = /^(.*?)([^/]*)\.a\((.*)\)$/.exec(input);
  if (member) {
    const library = member[2].replace(/^lib/, '');
    return byFile ? `${library}/${member[3].replace(/\.o$/, '')}` : library;
  }
  if (input.startsWith('<')) return 'linker (merged strings, generated code)';
  const object = /^(.*?)\/CMakeFiles\/[^/]*\/(.*)\.o$/.exec(input);
  if (object) return byFile ? `${object[1]}/${object[2]}` : object[1];
  return input;
}

// The map's lines: address, offset, size, then the output section (one
// space in), an input (nine spaces in, "FILE:(NAME)") or a symbol (more).
function readMap(text) {
  const functionOrigin = new Map();
  const dataPieces = [];
  let section = '';
  let lastGroup = null;
  for (const line of text.split('\n')) {
    const m = /^\s*(\S+)\s+([0-9a-f]+)\s+([0-9a-f]+) ( *)(.*)$/.exec(line);
    if (!m) continue;
    const [, addr, , size, indent, what] = m;
    if (indent.length === 0) {
      section = what;
    } else if (indent.length < 16) {
      const input = /^(.*):\((.*)\)$/.exec(what);
      if (!input) continue;
      lastGroup = groupOf(input[1]);
      if (section === 'CODE') functionOrigin.set(input[2], lastGroup);
      else if (addr !== '-' && section !== '.bss') {
        dataPieces.push({ group: lastGroup, addr: parseInt(addr, 16), size: parseInt(size, 16) });
      }
    } else if (section === 'CODE' && lastGroup) {
      functionOrigin.set(what, lastGroup);
    }
  }
  return { functionOrigin, dataPieces };
}

// The module's sections, its function bodies and names, and its data
// segments (memory address and bytes).
function readModule(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0;
    let shift = 0;
    let byte;
    do {
      byte = bytes[at++];
      value += (byte & 127) * 2 ** shift;
      shift += 7;
    } while (byte & 128);
    return value;
  };
  const name = () => {
    const length = leb();
    const text = bytes.toString('utf8', at, at + length);
    at += length;
    return text;
  };
  const parsed = { imports: 0, bodies: [], names: new Map(), segments: [], sections: new Map() };
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 2) {
      for (let n = leb(); n > 0; n--) {
        name();
        name();
        const kind = bytes[at++];
        if (kind === 0) { leb(); parsed.imports++; }
        else if (kind === 1) { at++; const flags = leb(); leb(); if (flags & 1) leb(); }
        else if (kind === 2) { const flags = leb(); leb(); if (flags & 1) leb(); }
        else if (kind === 3) { at += 2; }
      }
    } else if (id === 10) {
      for (let n = leb(); n > 0; n--) {
        const bodySize = leb();
        parsed.bodies.push(bytes.subarray(at, at + bodySize));
        at += bodySize;
      }
    } else if (id === 11) {
      for (let n = leb(); n > 0; n--) {
        const flags = leb();
        if (flags === 2) leb();
        let address = 0;
        if (flags !== 1) {
          if (bytes[at++] !== 0x41) throw new Error('a data segment with an offset that is not a constant');
          address = leb();
          at++; // end
        }
        const length = leb();
        parsed.segments.push({ address, bytes: bytes.subarray(at, at + length) });
        at += length;
      }
    } else if (id === 0 && name() === 'name') {
      while (at < end) {
        const kind = bytes[at++];
        const subEnd = leb() + at;
        if (kind === 1) {
          for (let n = leb(); n > 0; n--) {
            const index = leb();
            parsed.names.set(index, name());
          }
        }
        at = subEnd;
      }
    }
    const label = { 1: 'type', 2: 'import', 3: 'function', 4: 'table', 5: 'memory', 6: 'global', 7: 'export',
      9: 'element', 10: 'code', 11: 'data' }[id] || `custom ${id}`;
    parsed.sections.set(label, (parsed.sections.get(label) || 0) + size);
    at = end;
  }
  return parsed;
}

// The bytes of [addr, addr + size) the segments hold; the optimiser splits
// segments and leaves long runs of zeros out, so a piece may lie in several.
function dataBytes(segments, addr, size) {
  const parts = [];
  for (const segment of segments) {
    const from = Math.max(addr, segment.address);
    const to = Math.min(addr + size, segment.address + segment.bytes.length);
    if (from < to) parts.push(segment.bytes.subarray(from - segment.address, to - segment.address));
  }
  return Buffer.concat(parts);
}

const brotli = (chunks) => zlib.brotliCompressSync(Buffer.concat(chunks), {
  params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 },
}).length;

function report(title, groups) {
  const rows = [...groups].map(([group, chunks]) => ({
    group, raw: chunks.reduce((sum, c) => sum + c.length, 0), chunks,
  })).sort((a, b) => b.raw - a.raw);
  const total = rows.reduce((sum, r) => sum + r.raw, 0);
  console.log(`\n${title}: ${(total / 1024).toFixed(1)} KB in ${rows.length} groups`);
  console.log('      KB   brotli KB   group');
  for (const row of rows.slice(0, top)) {
    console.log(`${(row.raw / 1024).toFixed(1).padStart(8)}  ${(brotli(row.chunks) / 1024).toFixed(1).padStart(10)}   ${row.group}`);
  }
  const rest = rows.slice(top);
  if (rest.length) {
    const raw = rest.reduce((sum, r) => sum + r.raw, 0);
    console.log(`${(raw / 1024).toFixed(1).padStart(8)}  ${''.padStart(10)}   (${rest.length} more)`);
  }
}

const { functionOrigin, dataPieces } = readMap(readOrDie(mapPath).toString());
const wasm = readOrDie(wasmPath);
let parsed;
try {
  parsed = readModule(wasm);
} catch (e) {
  console.error(`${wasmPath}: not a module this tool can read (${e.message})`);
  process.exit(1);
}
if (parsed.names.size === 0) {
  console.error(`${wasmPath}: has no function names; link it with --profiling-funcs`);
  process.exit(1);
}

console.log(`${wasmPath}: ${(wasm.length / 1024).toFixed(1)} KB; sections (KB): ` +
  [...parsed.sections].map(([s, n]) => `${s} ${(n / 1024).toFixed(1)}`).join(', '));
const code = new Map();
parsed.bodies.forEach((body, i) => {
  const name = parsed.names.get(i + parsed.imports) || '';
  const group = functionOrigin.get(name) || functionOrigin.get(name.replace(/\.\d+$/, '')) || '(made by the optimiser)';
  if (!code.has(group)) code.set(group, []);
  code.get(group).push(body);
});
report('Code (after the optimiser)', code);
const data = new Map();
for (const piece of dataPieces) {
  if (!data.has(piece.group)) data.set(piece.group, []);
  data.get(piece.group).push(dataBytes(parsed.segments, piece.addr, piece.size));
}
report('Data (as placed by the linker; bytes the optimiser dropped as zeros count nothing)', data);
