// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the web build in Debian's headless chromium, served from 127.0.0.1:
// the sizes a browser downloads (gzipped), navigation to the menu's first
// frame with a warm cache, key press to frame, and the idle CPU of the page
// waiting in the menu beside a blank page, both measured in the same run.
//   node bench/web_bench.mjs [WEB_DIR [SECONDS]]       (default build-web/web, 20 s each idle run)
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { serveFolder } from '../scripts/web_server.mjs';
import { launchBrowser, missingBrowser, viewport } from '../tests/web/suite_page.mjs';

const webDir = process.argv[2] ?? 'build-web/web';
const idleSeconds = Number(process.argv[3] ?? 20);
const why = await missingBrowser();
if (why) {
  console.error(`web_bench: ${why}`);
  process.exit(2);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const p90 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.9)];
const ms = (value) => `${value.toFixed(1)} ms`;
const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// --- sizes -------------------------------------------------------------------
const size = (file) => gzipSync(readFileSync(join(webDir, file)), { level: 9 }).length;
const wasm = size('suite.wasm'), js = size('suite.js'), html = size('index.html');
console.log(`gzipped: suite.wasm ${(wasm / 1024).toFixed(1)} KB, suite.js ${(js / 1024).toFixed(1)} KB, ` +
  `together ${((wasm + js) / 1024).toFixed(1)} KB (index.html ${(html / 1024).toFixed(1)} KB)`);

// Every frame the page puts on its canvas, with when it came and what it held.
function watchFrames() {
  window.frameTimes = [];
  window.keyTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
    let hash = 0;
    for (let i = 0; i < image.data.length; i += 4) hash = (hash * 31 + image.data[i] + image.data[i + 1] * 7) | 0;
    const frame = { at: performance.now(), hash, shown: 0 };
    window.frameTimes.push(frame);
    requestAnimationFrame(() => { frame.shown = performance.now(); });
    return put.call(this, image, ...rest);
  };
  window.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
}

const server = await serveFolder(webDir);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watchFrames);

  // --- navigation to the first frame of the menu -----------------------------
  // The menu is up once the page stops drawing; its first frame is the first
  // one that already holds the finished menu.
  const firstFrame = async () => {
    await page.goto(address);
    await pause(600);
    return page.evaluate(() => {
      const last = window.frameTimes[window.frameTimes.length - 1];
      return window.frameTimes.find((frame) => frame.hash === last.hash).shown;
    });
  };
  await firstFrame();  // the cold load, not counted
  const navigations = [];
  for (let i = 0; i < 10; ++i) navigations.push(await firstFrame());
  console.log(`navigation to the menu's first frame, warm: median ${ms(median(navigations))}, ` +
    `worst ${ms(Math.max(...navigations))} (10 loads)`);

  // --- key press to the frame that shows it ----------------------------------
  const toFrame = [], toShown = [];
  for (let i = 0; i < 20; ++i) {
    const frames = await page.evaluate(() => window.frameTimes.length);
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await pause(150);
    const [key, frame] = await page.evaluate((from) => [window.keyTimes.at(-1), window.frameTimes[from]], frames);
    toFrame.push(frame.at - key);
    toShown.push(frame.shown - key);
  }
  console.log(`arrow key to the frame drawn: median ${ms(median(toFrame))}, p90 ${ms(p90(toFrame))}; ` +
    `to the next display frame: median ${ms(median(toShown))}, p90 ${ms(p90(toShown))} (20 keys)`);

  // --- idle CPU ----------------------------------------------------------------
  // All of chromium's processes, read from /proc: the page's own and the browser's.
  const ticks = 100;  // USER_HZ on Linux
  const processTree = (root) => {
    const children = new Map();
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
      try {
        const parent = Number(readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
        children.set(parent, [...(children.get(parent) ?? []), Number(pid)]);
      } catch {
        // The process ended while it was being read: it has no children to count.
      }
    }
    const all = [];
    for (const queue = [root]; queue.length;) {
      const pid = queue.pop();
      all.push(pid);
      queue.push(...(children.get(pid) ?? []));
    }
    return all;
  };
  const cpuSeconds = (pids) => pids.reduce((sum, pid) => {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      return sum + (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      return sum;
    }
  }, 0);
  const idleShare = async (where) => {
    await page.goto(where);
    await pause(3000);
    const pids = processTree(browser.process().pid);
    const before = cpuSeconds(pids), start = performance.now();
    await pause(idleSeconds * 1000);
    return (100 * (cpuSeconds(pids) - before)) / ((performance.now() - start) / 1000);
  };
  const blank = await idleShare('about:blank');
  const menu = await idleShare(address);
  const blankAgain = await idleShare('about:blank');
  console.log(`idle CPU over ${idleSeconds} s, all of chromium: blank page ${blank.toFixed(2)}% and ` +
    `${blankAgain.toFixed(2)}% of a core, QUORIX waiting in the menu ${menu.toFixed(2)}%: ` +
    `${(menu - (blank + blankAgain) / 2).toFixed(2)}% more`);
} finally {
  await browser.close();
  server.close();
}
