// Serves one folder on 127.0.0.1, for trying the web build on this machine and
// for the browser tests; a school's own web server does the same job.
//   node scripts/web_server.mjs FOLDER [PORT]
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.dat': 'text/plain; charset=iso-8859-1',
};

// Resolves to the running server; port 0 takes any free one.
export function serveFolder(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let file = '', found = false;
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
      found = file.startsWith(root + sep) && statSync(file).isFile();
    } catch {}
    if (!found || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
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
