// SPDX-License-Identifier: GPL-3.0-or-later
// Serves one folder on 127.0.0.1, for trying the web build on this machine and
// for the browser tests; a school's own web server does the same job.
//   node scripts/web_server.mjs FOLDER [PORT]
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { STATUS_CODES, createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { createGzip } from 'node:zlib';

// Served compressed to a browser that takes it, as a school's server should be
// set up to: the suite's script and WebAssembly shrink to a third.
const compressible = new Set(['.html', '.js', '.wasm', '.dat', '.webmanifest']);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.dat': 'text/plain; charset=iso-8859-1',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function refuse(response, status) {
  response.writeHead(status, { 'Content-Type': 'text/plain' }).end(STATUS_CODES[status].toLowerCase() + '\n');
}

// Opening a named pipe waits for a writer, and a device may do anything: each
// such open would hold one of node's few file threads for good, and a handful
// of requests would freeze the server. Only a regular file is ever opened,
// and without waiting, in case another thing is swapped in after the look.
const openWithoutWaiting = constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOCTTY;

// The file a request names, opened, or the status to answer instead: only
// regular files inside the folder, a link's target included, are served.
async function openServed(root, request) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  const file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(root + sep)) return { status: 404 };
  let real;
  try {
    real = await realpath(file);
  } catch (error) {
    return { status: error.code === 'EACCES' ? 403 : 404 };
  }
  if (!real.startsWith(root + sep)) return { status: 403 };
  if (!(await stat(real).catch(() => null))?.isFile()) return { status: 404 };
  let handle;
  try {
    handle = await open(real, openWithoutWaiting);
  } catch (error) {
    return { status: error.code === 'EACCES' || error.code === 'EPERM' ? 403 : 404 };
  }
  // Checked on what was opened, so a file swapped in after the look is judged too.
  const status = await handle.stat().catch(() => null);
  if (!status?.isFile()) {
    await handle.close();
    return { status: 404 };
  }
  const extension = extname(real).toLowerCase();
  return { handle, size: status.size, type: types[extension] ?? 'application/octet-stream',
    compressible: compressible.has(extension) };
}

// What answers each request for the folder's files. A request it cannot
// answer costs that request only, never the server.
export async function folderAnswers(folder) {
  const root = await realpath(resolve(folder));
  return async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') return refuse(response, 405);
    const served = await openServed(root, request).catch(() => ({ status: 500 }));
    if (!served.handle) return refuse(response, served.status);
    const gzip = served.compressible && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    response.writeHead(200, {
      'Content-Type': served.type,
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
      ...(gzip ? { 'Content-Encoding': 'gzip' } : { 'Content-Length': served.size }),
    });
    if (request.method === 'HEAD') {
      await served.handle.close();
      return response.end();
    }
    const stream = served.handle.createReadStream();
    // A read that fails half way can only cut the answer short; an answer cut
    // short by the browser ends the read.
    stream.on('error', () => response.destroy());
    response.on('close', () => stream.destroy());
    if (gzip) stream.pipe(createGzip()).pipe(response);
    else stream.pipe(response);
  };
}

// Resolves to the running server; port 0 takes any free one.
export async function serveFolder(folder, port = 0) {
  const server = createServer(await folderAnswers(folder));
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/web_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serveFolder(folder, Number(port));
  console.log(`The suite is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
}
