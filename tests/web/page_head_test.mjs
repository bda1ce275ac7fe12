// SPDX-License-Identifier: GPL-3.0-or-later
// What a browser and a search engine read in the heads of the two pages: a
// description each, and results.html's icon carried inside it (the window
// writes that page where no icon file is), the suite's own as icon-gen draws it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const source = (path) => readFileSync(new URL(`../../${path}`, import.meta.url), 'utf8');
const pages = { 'index.html': source('platform/web/index.html'), 'results.html': source('data/results.html') };

test('each page has a description of its own', () => {
  const descriptions = Object.entries(pages).map(([name, html]) => {
    const found = /<meta name="description" content="([^"]+)">/.exec(html);
    assert.ok(found, `${name} has no description`);
    assert.ok(found[1].length >= 50, `${name}: "${found[1]}" says little`);
    return found[1];
  });
  assert.equal(new Set(descriptions).size, descriptions.length);
});

test('results.html carries the suite\'s icon, so that the browser asks no server for one', () => {
  const links = [...pages['results.html'].matchAll(/<link rel="icon"[^>]*>/g)].map((m) => m[0]);
  assert.equal(links.length, 1, 'one icon');
  const size = /sizes="(\d+)x\1"/.exec(links[0])?.[1];
  const base64 = /href="data:image\/png;base64,([A-Za-z0-9+/=]+)"/.exec(links[0])?.[1];
  assert.ok(size && base64, `the icon is no square image inside the page: ${links[0].slice(0, 80)}`);
  const folder = mkdtempSync(join(tmpdir(), 'suite-icon-'));
  try {
    const drawn = join(folder, 'icon.png');
    const run = spawnSync(process.env.SUITE_ICON_GEN, [String(size), drawn], { encoding: 'utf8' });
    assert.equal(run.status, 0, `icon-gen: ${run.stderr}`);
    assert.ok(Buffer.from(base64, 'base64').equals(readFileSync(drawn)),
      `not the icon icon-gen draws now: put in base64 -w0 of \`icon-gen ${size} icon.png\``);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
