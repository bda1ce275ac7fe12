// SPDX-License-Identifier: GPL-3.0-or-later
// The class's hub (arithmetic-suite-hub, named by SUITE_HUB) as a process of
// its own for the page's tests: a state folder of its own, classes made and
// read by its command line, and the hub serving the page's build, over HTTPS
// with a certificate of a school's own authority that the test makes with
// openssl where asked; and the adults' panel's lines about the hub.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join as joinPath } from 'node:path';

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

// A certificate authority of the test's own, as a school's, and the hub's
// certificate from it, for 127.0.0.1.
export function makeCertificates(folder) {
  const openssl = (...args) => run('openssl', args);
  const file = (name) => joinPath(folder, name);
  const key = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  openssl('req', '-x509', ...key, '-keyout', file('ca.key'), '-out', file('ca.pem'), '-days', '2',
    '-subj', '/CN=A school test authority', '-addext', 'basicConstraints=critical,CA:TRUE',
    '-addext', 'keyUsage=critical,keyCertSign,cRLSign');
  openssl('req', ...key, '-keyout', file('hub.key'), '-out', file('hub.csr'), '-subj', '/CN=127.0.0.1');
  writeFileSync(file('hub.ext'), 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' +
  'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n');
  openssl('x509', '-req', '-in', file('hub.csr'), '-CA', file('ca.pem'), '-CAkey', file('ca.key'), '-CAcreateserial',
    '-out', file('hub.pem'), '-days', '2', '-extfile', file('hub.ext'));
  return { cert: file('hub.pem'), key: file('hub.key'), ca: file('ca.pem') };
}

// A home folder whose certificate store (NSS's, which chromium reads on Linux)
// trusts the authority `ca` for web sites, as a school's tablets are set up to.
export function homeTrusting(folder, ca) {
  const store = `sql:${joinPath(folder, '.pki', 'nssdb')}`;
  mkdirSync(joinPath(folder, '.pki', 'nssdb'), { recursive: true });
  run('certutil', ['-d', store, '-N', '--empty-password']);
  run('certutil', ['-d', store, '-A', '-t', 'C,,', '-n', 'school', '-i', ca]);
  return folder;
}

// The hub serving `page`, on a free port of 127.0.0.1, with TLS from `tls`
// ({ cert, key }) where given; its state in a folder of its own, removed on stop.
export async function startHub({ page, tls }) {
  const state = mkdtempSync(joinPath(tmpdir(), 'suite-hub-'));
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
    // What the serving hub has said so far, for a failure's message.
    said: () => said,
    // Another process (sqlite3) holding the store for writing, as a stuck
    // backup might, longer than the hub waits for it; its release.
    async holdStore() {
      const holder = spawn('sqlite3', [joinPath(state, 'hub.sqlite3')], { stdio: ['pipe', 'pipe', 'inherit'] });
      await new Promise((done, failed) => {
        let heard = '';
        holder.stdout.on('data', (chunk) => {
          heard += chunk;
          if (heard.includes('held')) done();
        });
        holder.once('exit', (code) => failed(new Error(`sqlite3 ended (${code}) before it held the store`)));
        holder.stdin.write("BEGIN IMMEDIATE;\nSELECT 'held';\n");
      });
      return async () => {
        const gone = new Promise((done) => holder.once('exit', done));
        holder.stdin.end('ROLLBACK;\n.quit\n');
        await gone;
      };
    },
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

// The adults' panel's part for the hub, open on `page`.
const hubLines = ['hub-class', 'hub-last-sync', 'hub-waiting', 'hub-trouble', 'hub-refused', 'hub-said', 'record-where'];
// The panel's lines about the hub, by the last word of their ids, once the section is written.
export async function panelSays(page, shows) {
  await page.waitForSelector(`#hub[data-shows="${shows}"]`, { timeout: 15000 });
  return page.evaluate((ids) => Object.fromEntries(ids.map((id) => [id.replace(/^hub-/, ''),
    document.getElementById(id).textContent])), hubLines);
}

// Types `code` in the panel and joins: what the panel then says.
export async function join(page, code) {
  await page.$eval('#hub-code', (field) => {
    field.value = '';
  });
  await page.type('#hub-code', code);
  await page.click('#hub-join');
  await page.waitForFunction(() => !/^Joining/.test(document.getElementById('hub-said').textContent) &&
    !document.getElementById('hub-join').disabled, { timeout: 15000 });
  return page.$eval('#hub-said', (line) => line.textContent);
}

// Waits until the panel's line `id` reads `text` (a string or a pattern), and fails saying what it read.
export async function waitForLine(page, id, text) {
  const matches = (read) => typeof text === 'string' ? read === text : text.test(read);
  const until = Date.now() + 30000;
  let read;
  do {
    read = await page.$eval(`#${id}`, (line) => line.textContent);
    if (matches(read)) return read;
    await new Promise((done) => setTimeout(done, 100));
  } while (Date.now() < until);
  assert.fail(`#${id} read "${read}", not ${text}`);
}

// Set before the page loads (evaluateOnNewDocument): the numbers of the
// games of each batch the page posts from then on, in order, in `window.postedBatches`.
// And each answer, as its status and body or the failure, in `window.hubAnswers`, for a failure's message.
export function watchBatches() {
  const fetchAsIs = window.fetch;
  window.postedBatches = [];
  window.hubAnswers = [];
  window.fetch = function(address, options) {
    const answer = fetchAsIs.apply(this, arguments);
    if (!String(address).endsWith('/api/v1/games')) return answer;
    window.postedBatches.push(JSON.parse(options.body).games.map((g) => g.game));
    answer.then((response) => response.clone().text().then((body) => `${response.status} ${body}`), (error) => String(error))
      .then((said) => window.hubAnswers.push(`${new Date().toISOString()} ${said}`));
    return answer;
  };
}
