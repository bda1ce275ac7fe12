// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's service worker for one build: the worker of
// service_worker.js with the build's files and their SHA-256 filled in, a
// name for the build made from them, so that a changed file is a new build,
// and the languages whose menus the folder has.
//   node seal_build.mjs WORKER FOLDER FILE...   writes FOLDER/service_worker.js
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export function sealBuild(worker, folder, files) {
  const sums = {};
  for (const file of [...files].sort()) sums[file] = createHash('sha256').update(readFileSync(join(folder, file))).digest('hex');
  const name = createHash('sha256').update(JSON.stringify(sums)).digest('hex').slice(0, 16);
  // The languages whose menus the folder has (de/MENU.DAT), for the worker to keep.
  const languages = readdirSync(folder, { withFileTypes: true }).filter((entry) => entry.isDirectory() &&
    existsSync(join(folder, entry.name, 'MENU.DAT'))).map((entry) => entry.name).sort();
  const template = readFileSync(worker, 'utf8');
  const sealed = template.replace(/^const build = .*$/m, `const build = 'arithmetic-suite-build-${name}';`)
    .replace(/^const buildFiles = .*$/m, `const buildFiles = ${JSON.stringify(sums)};`)
    .replace(/^const languageMenus = .*$/m, `const languageMenus = ${JSON.stringify(languages)};`);
  if (sealed === template || !sealed.includes(name)) throw new Error(`${worker} has no build to fill in`);
  writeFileSync(join(folder, 'service_worker.js'), sealed);
  return name;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [worker, folder, ...files] = process.argv.slice(2);
  if (!folder || !files.length) {
    console.error('usage: node seal_build.mjs WORKER FOLDER FILE...');
    process.exit(2);
  }
  sealBuild(worker, folder, files);
}
