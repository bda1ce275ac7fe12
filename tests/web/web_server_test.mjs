// SPDX-License-Identifier: GPL-3.0-or-later
// scripts/web_server.mjs as a real process: it serves its folder's plain files,
// refuses what it must not serve (a file it may not read, a link out of its
// folder) with 403, and keeps serving after each.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const serverSource = resolve(fileURLToPath(import.meta.url), '../../../scripts/web_server.mjs');
// As root every file is readable: the server then runs as nobody, as a web server does.
const asNobody = process.getuid?.() === 0 ? { uid: 65534, gid: 65534 } : {};

const menu = 'Sums\r\n1.0\r\n1\r\nAdding,tambel\r\n';
let folder, outside, program, server, address;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'suite-served-'));
  outside = mkdtempSync(join(tmpdir(), 'suite-not-served-'));
  // The clone may be in a folder only its owner can enter (mktemp -d, /root):
  // nobody runs a copy of the server from a folder anyone can read.
  program = mkdtempSync(join(tmpdir(), 'suite-server-'));
  for (const made of [folder, outside, program]) chmodSync(made, 0o755);
  const serverScript = join(program, 'web_server.mjs');
  copyFileSync(serverSource, serverScript);
  chmodSync(serverScript, 0o644);
  writeFileSync(join(folder, 'MENU.DAT'), menu);
  // Readable by no one but root, so that the test's own user (the server's,
  // when that is not root) is refused it too.
  writeFileSync(join(folder, 'secret.dat'), 'not for the web\n');
  chmodSync(join(folder, 'secret.dat'), 0o000);
  writeFileSync(join(outside, 'other.txt'), 'outside\n', { mode: 0o644 });
  mkdirSync(join(folder, 'inner'), { mode: 0o755 });
  writeFileSync(join(folder, 'inner', 'index.html'), '<p>inner</p>\n', { mode: 0o644 });
  symlinkSync('/etc/passwd', join(folder, 'passwd'));
  symlinkSync(outside, join(folder, 'elsewhere'));
  symlinkSync('MENU.DAT', join(folder, 'menu.dat'));
  symlinkSync(join(folder, 'missing'), join(folder, 'dangling'));

  server = spawn(process.execPath, [serverScript, folder, '0'], {
    ...asNobody, cwd: program, stdio: ['ignore', 'pipe', 'inherit'],
  });
  address = await new Promise((found, failed) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /127\.0\.0\.1:(\d+)/.exec(said);
      if (port) found(`http://127.0.0.1:${port[1]}`);
    });
    server.once('exit', (code) => failed(new Error(`the server ended at start (${code}): ${said}`)));
  });
});
after(() => {
  server?.kill();
  for (const made of [folder, outside, program]) if (made) rmSync(made, { recursive: true, force: true });
});

test('plain files are served, what may not be served is refused, and the server goes on after each', async () => {
  const cases = [
    ['/MENU.DAT', 200, 'Sums'],
    ['/secret.dat', 403],             // a file the server's user may not read
    ['/passwd', 403],                 // a link to a file out of the folder
    ['/elsewhere/other.txt', 403],    // through a link to a folder out of it
    ['/menu.dat', 200, 'Sums'],       // a link that stays inside
    ['/inner/', 200, 'inner'],
    ['/../../etc/passwd', 404],
    ['/%2e%2e/%2e%2e/etc/passwd', 404],
    ['/dangling', 404],
    ['/nothing.js', 404],
    ['/%E0%A4%A', 400],
  ];
  for (const [path, status, text] of cases) {
    const response = await fetch(address + path);
    assert.equal(response.status, status, `${path}: ${response.status}`);
    const body = await response.text();
    if (text) assert.ok(body.includes(text), `${path}: ${body}`);
    else assert.ok(!body.includes('root:') && !body.includes('not for the web') && !body.includes('outside'), `${path}: ${body}`);
    assert.equal(server.exitCode, null, `the server ended after ${path}`);
  }
  assert.equal((await fetch(address + '/MENU.DAT', { method: 'POST', body: 'x' })).status, 405);
  // Compressed for a browser that takes it, whole for one that does not.
  const compressed = await fetch(address + '/MENU.DAT', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(compressed.headers.get('content-encoding'), 'gzip');
  assert.ok((await compressed.text()).startsWith('Sums'));
  const plain = await fetch(address + '/MENU.DAT', { headers: { 'Accept-Encoding': 'identity' } });
  assert.equal(plain.headers.get('content-encoding'), null);
  assert.equal(await plain.text(), menu);
  assert.equal((await fetch(address + '/MENU.DAT')).status, 200, 'still serving at the end');
});

// Opening a named pipe waits for a writer: a server that opened one would
// wait with it, and a few such requests would hold all of node's file threads.
test('a named pipe or a device in the folder is no file to serve, and asking for one again and again holds nothing up',
  async () => {
    const pipe = join(folder, 'pipe.dat');
    const made = spawnSync('mkfifo', ['-m', '0666', pipe], { encoding: 'utf8' });
    assert.equal(made.status, 0, `mkfifo: ${made.stderr}`);
    const paths = ['/pipe.dat'];
    // A device node needs root to make; /dev/null's numbers, which any user may open.
    if (spawnSync('mknod', ['-m', '0666', join(folder, 'null.js'), 'c', '1', '3']).status === 0) paths.push('/null.js');
    else console.log('no device node in the folder: mknod needs root (the named pipe is still asked for)');
    // More at once than node has file threads (4), then one after another.
    const ask = (path) => fetch(address + path, { signal: AbortSignal.timeout(10000) }).then((r) => r.status, (e) => e.name);
    const together = await Promise.all(Array.from({ length: 8 }, (_, i) => ask(paths[i % paths.length])));
    assert.deepEqual(together, together.map(() => 404));
    for (const path of paths) for (let i = 0; i < 3; ++i) assert.equal(await ask(path), 404, path);
    assert.equal(await ask('/MENU.DAT'), 200, 'still serving files');
    assert.equal(server.exitCode, null);
  });
