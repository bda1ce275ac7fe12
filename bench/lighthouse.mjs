// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's audit of the web build (its mobile preset: a mid-range phone on
// a slow 4G network, simulated) in Debian's chromium, with the folder served
// compressed, as README asks of a school's server, and plain; and the size of
// each file of the folder both ways.
//   npm ci --prefix bench/lighthouse && node bench/lighthouse.mjs [WEB_FOLDER] [RUNS]
import { spawn, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';

import { folderAnswers } from '../scripts/web_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] ?? join(here, '../build-web/web'));
const runs = Number(process.argv[3] ?? 3);
const cli = join(here, 'lighthouse/node_modules/lighthouse/cli/index.js');
const chromium = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
for (const [missing, why] of [[!chromium, 'chromium is not installed'],
  [spawnSync('test', ['-f', cli]).status, 'run npm ci --prefix bench/lighthouse'],
  [spawnSync('test', ['-f', join(webDir, 'suite.wasm')]).status, `no web build in ${webDir}`]])
  if (missing) {
    console.error(`lighthouse benchmark: ${why}`);
    process.exit(2);
  }

const kb = (bytes) => (bytes / 1024).toFixed(1);
console.log('file                   plain KB   gzip -6 KB   brotli KB');
let plain = 0, gzip = 0, brotli = 0;
for (const file of readdirSync(webDir).sort()) {
  const bytes = readFileSync(join(webDir, file));
  const g = gzipSync(bytes).length, b = brotliCompressSync(bytes).length;
  plain += bytes.length, gzip += g, brotli += b;
  console.log(`${file.padEnd(22)} ${kb(bytes.length).padStart(8)} ${kb(g).padStart(12)} ${kb(b).padStart(11)}`);
}
console.log(`${'all'.padEnd(22)} ${kb(plain).padStart(8)} ${kb(gzip).padStart(12)} ${kb(brotli).padStart(11)}\n`);

async function serve(compressed) {
  const answers = await folderAnswers(webDir);
  const server = createServer((request, response) => {
    if (!compressed) delete request.headers['accept-encoding'];
    answers(request, response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return server;
}

const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift',
  'speed-index'];
for (const compressed of [true, false]) {
  const server = await serve(compressed);
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(compressed ? 'served compressed (gzip):' : 'served plain:');
  for (let run = 1; run <= runs; ++run) {
    const out = mkdtempSync(join(tmpdir(), 'suite-lighthouse-'));
    const report = join(out, 'report.json');
    const flags = `--headless=new --disable-gpu${process.getuid?.() === 0 ? ' --no-sandbox' : ''}`;
    // Run beside this process, whose server answers it.
    const audit = spawn(process.execPath, [cli, address, `--chrome-path=${chromium}`, `--chrome-flags=${flags}`,
      '--only-categories=performance,accessibility,best-practices,seo', '--output=json', `--output-path=${report}`, '--quiet'],
    { stdio: ['ignore', 'ignore', 'inherit'] });
    const status = await new Promise((done) => audit.on('exit', done));
    if (status !== 0) process.exit(1);
    const result = JSON.parse(readFileSync(report, 'utf8'));
    rmSync(out, { recursive: true, force: true });
    const scores = Object.values(result.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`).join(', ');
    const figures = metrics.map((m) => `${m.replace(/-/g, ' ')} ${result.audits[m].displayValue}`).join(', ');
    console.log(`  run ${run}: ${scores}\n    ${figures}`);
    for (const a of Object.values(result.audits))
      if (a.score !== null && a.score < 1 && !['informative', 'notApplicable', 'manual'].includes(a.scoreDisplayMode))
        console.log(`    not passed: ${a.id} (${a.score}${a.displayValue ? ', ' + a.displayValue : ''})`);
  }
  server.close();
}
