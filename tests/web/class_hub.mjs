// SPDX-License-Identifier: GPL-3.0-or-later
// The class's hub (arithmetic-suite-hub, named by SUITE_HUB) as a process of
// its own for the page's tests: a state folder of its own, classes made and
// read by its command line, and the hub serving the page's build, over HTTPS
// with a certificate of a school's own authority that the test makes with
// openssl where asked.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Why the hub cannot be had here, or nothing when it can.
export function missingHub() {
  const hub = process.env.SUITE_HUB;
  if (!hub) return 'SUITE_HUB does not name the hub (the build has no arithmetic-suite-hub)';
  try {
    accessSync(hub, constants.X_OK);
  } catch {
    return `the hub ${hub} is not built`;
  }
  return '';
}

function run(program, args, what) {
  const ran = spawnSync(program, args, { encoding: 'utf8' });
  assert.equal(ran.status, 0, `${what ?? program} ${args.join(' ')}: ${ran.stderr}${ran.error ?? ''}`);
  return ran.stdout;
}

// A certificate authority of the test's own and the hub's certificate from it,
// for 127.0.0.1; with the base64 SHA-256 of each one's public key, as chromium
// is told to trust them.
export function makeCertificates(folder) {
  const openssl = (...args) => run('openssl', args);
  const file = (name) => join(folder, name);
  const key = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  openssl('req', '-x509', ...key, '-keyout', file('ca.key'), '-out', file('ca.pem'), '-days', '2',
    '-subj', '/CN=A school test authority', '-addext', 'basicConstraints=critical,CA:TRUE',
    '-addext', 'keyUsage=critical,keyCertSign,cRLSign');
  openssl('req', ...key, '-keyout', file('hub.key'), '-out', file('hub.csr'), '-subj', '/CN=127.0.0.1');
  writeFileSync(file('hub.ext'), 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' +
    'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n');
  openssl('x509', '-req', '-in', file('hub.csr'), '-CA', file('ca.pem'), '-CAkey', file('ca.key'), '-CAcreateserial',
    '-out', file('hub.pem'), '-days', '2', '-extfile', file('hub.ext'));
  const spki = (certificate) => {
    const pem = run('openssl', ['x509', '-in', certificate, '-pubkey', '-noout']);
    const der = spawnSync('openssl', ['pkey', '-pubin', '-outform', 'der'], { input: pem }).stdout;
    return spawnSync('openssl', ['dgst', '-sha256', '-binary'], { input: der }).stdout.toString('base64');
  };
  return { cert: file('hub.pem'), key: file('hub.key'), ca: file('ca.pem'), spki: [spki(file('ca.pem')), spki(file('hub.pem'))] };
}

// The hub serving `page`, on a free port of 127.0.0.1, with TLS from `tls`
// ({ cert, key }) where given; its state in a folder of its own, removed on stop.
export async function startHub({ page, tls }) {
  const state = mkdtempSync(join(tmpdir(), 'suite-hub-'));
  const hub = (...args) => run(process.env.SUITE_HUB, ['--state', state, ...args], 'arithmetic-suite-hub');
  const args = ['--state', state, 'serve', '--listen', '127.0.0.1:0', '--page', page];
  if (tls) args.push('--tls-cert', tls.cert, '--tls-key', tls.key);
  const serving = spawn(process.env.SUITE_HUB, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  const address = await new Promise((done, failed) => {
    const timer = setTimeout(() => failed(new Error(`the hub never said where it listens: ${said}`)), 30000);
    const heard = (chunk) => {
      said += chunk;
      const listening = /listening on (\S+:\d+)/.exec(said);
      if (!listening) return;
      clearTimeout(timer);
      done(listening[1]);
    };
    serving.stdout.on('data', heard);
    serving.stderr.on('data', heard);
    serving.once('exit', (code) => failed(new Error(`the hub ended (${code}) before it listened: ${said}`)));
  });
  const ended = new Promise((done) => serving.once('exit', done));
  return {
    origin: `${tls ? 'https' : 'http'}://${address}`,
    hub,
    // A new class: its id, its join code and its read token, as the hub prints them.
    addClass(name) {
      const printed = hub('class', 'add', name);
      const line = (label) => new RegExp(`^${label}: (\\S+)$`, 'm').exec(printed)?.[1];
      return { id: line('class'), code: line('join code'), readToken: line('read token'), printed };
    },
    // The class's games as the record's CSV: a header, then a row a game.
    exportGames(id) {
      const [header, ...rows] = hub('export', id).split(/\r?\n/).filter(Boolean);
      const columns = header.split(',');
      return rows.map((row) => Object.fromEntries(row.split(',').map((cell, at) => [columns[at], cell])));
    },
    async stop() {
      serving.kill('SIGTERM');
      await ended;
      rmSync(state, { recursive: true, force: true });
    },
  };
}
