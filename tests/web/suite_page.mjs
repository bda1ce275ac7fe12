// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in Debian's headless chromium, or its firefox-esr where
// SUITE_BROWSER=firefox (through WebDriver BiDi): starting the browser, opening
// the page, typing, and reading the screen back for the browser tests and the
// web benchmark.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// 1600 x 1200 is 320 x 200 at whole multiples 5 x 6: every device pixel is
// one pixel of the screen, so the page can be held to the twin exactly.
export const viewport = { width: 1600, height: 1200 + 32, deviceScaleFactor: 1 };

// The web build to load; where the tests cannot run, says why and exits 77 (skipped).
export async function webFolderOrSkip(tests) {
  const webDir = process.env.SUITE_WEB_DIR ?? '';
  const why = !existsSync(join(webDir, 'suite.wasm')) ? `there is no web build in "${webDir}" (scripts/web.sh --no-serve)`
    : !process.env.SUITE_WEB_SCREEN ? 'SUITE_WEB_SCREEN does not name the web-screen tool'
        : await missingBrowser();
  if (why) {
    console.log(`${tests} skipped: ${why}`);
    process.exit(77);
  }
  return webDir;
}

export const browserName = process.env.SUITE_BROWSER === 'firefox' ? 'firefox' : 'chromium';
export const inFirefox = browserName === 'firefox';

// Why the browser tests cannot run here, or nothing when they can.
export async function missingBrowser() {
  if (inFirefox && !firefoxPath()) return 'firefox-esr is not installed (Debian package firefox-esr)';
  if (!inFirefox && !chromiumPath()) return 'chromium is not installed (Debian package chromium)';
  try {
    await import('puppeteer-core');
    return '';
  } catch {
    return 'puppeteer-core is not installed (npm ci in tests/web)';
  }
}

const pathOf = (program) => spawnSync('sh', ['-c', `command -v ${program}`], { encoding: 'utf8' }).stdout.trim();
export const chromiumPath = () => pathOf('chromium');
export const firefoxPath = () => pathOf('firefox-esr');

// A browser of its own, in a fresh empty profile that is removed on close;
// firefox with `firefoxPrefs` beside the suite's own; set to the user's
// `languages` ("de-DE,de"), as a browser's settings set them, or to English;
// chromium in `env` where given.
export async function launchBrowser({ firefoxPrefs = {}, languages = 'en-US,en', env } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), `suite-${browserName}-`));
  if (inFirefox) {
    // Sound may start at a key typed through WebDriver, as at a real one.
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath(), headless: true,
      userDataDir: profile, extraPrefsFirefox: { 'media.autoplay.default': 0, 'intl.accept_languages': languages,
        ...firefoxPrefs } });
    return removingProfile(browser, profile);
  }
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, `--lang=${languages.split(',')[0]}`,
    `--accept-lang=${languages}`];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return removingProfile(await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, env }), profile);
}

function removingProfile(browser, profile) {
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Every sample the page hands to Web Audio, with the rate it plays at, and
// each state its audio clock goes through.
function recordSound() {
  window.handedSound = [];
  window.soundStates = [];
  const Context = window.AudioContext;
  window.AudioContext = function(...args) {
    const context = new Context(...args);
    window.soundContext = context;
    context.addEventListener('statechange', () => window.soundStates.push(context.state));
    return context;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    if (this.buffer)
      window.handedSound.push({ rate: this.buffer.sampleRate, samples: Array.from(this.buffer.getChannelData(0)) });
    return start.apply(this, args);
  };
}

export async function openPage(browser, address, view = viewport) {
  const page = await browser.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  await page.setViewport(view);
  await page.evaluateOnNewDocument(recordSound);
  await page.goto(address);
  return page;
}

// The 320 x 200 screen as RGB bytes, each pixel sampled at the centre of its
// area on the canvas; empty while the canvas has no picture.
export async function screenOf(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    if (!canvas || canvas.width < 320 || canvas.height < 200) return '';
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let bytes = '';
    for (let y = 0; y < 200; ++y) {
      const row = Math.floor((y + 0.5) * canvas.height / 200);
      for (let x = 0; x < 320; ++x) {
        const at = 4 * (row * canvas.width + Math.floor((x + 0.5) * canvas.width / 320));
        bytes += String.fromCharCode(data[at], data[at + 1], data[at + 2]);
      }
    }
    return btoa(bytes);
  });
  return Buffer.from(base64, 'base64');
}

// The whole canvas is the screen at whole multiples, nothing smoothed: the
// number of device pixels that are not their screen pixel's colour.
export async function unevenPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const sx = canvas.width / 320, sy = canvas.height / 200;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let uneven = 0;
    for (let y = 0; y < canvas.height; ++y)
      for (let x = 0; x < canvas.width; ++x) {
        const centre = 4 * ((Math.floor(y / sy) * sy + Math.floor(sy / 2)) * canvas.width +
          Math.floor(x / sx) * sx + Math.floor(sx / 2));
        const at = 4 * (y * canvas.width + x);
        if (data[at] !== data[centre] || data[at + 1] !== data[centre + 1] || data[at + 2] !== data[centre + 2])
          ++uneven;
      }
    return uneven;
  });
}

const screenTool = () => process.env.SUITE_WEB_SCREEN;

// What the headless twin shows for the same keys (suite-sim's key script), in English or `language`.
export function twinScreen(program, keys = '', language = 'en') {
  const run = spawnSync(screenTool(), ['twin', program, keys, language], { maxBuffer: 1 << 20 });
  if (run.status !== 0) throw new Error(`web-screen twin failed: ${run.stderr}`);
  return run.stdout;
}

// The screen's 25 text rows, whether the continue banner is up, and the two
// large digits of a facts lesson's equation (-1 where none is).
export function readScreen(screen) {
  const run = spawnSync(screenTool(), ['read'], { input: screen, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`web-screen read failed: ${run.stderr}`);
  const lines = run.stdout.split('\n');
  return { rows: lines.slice(0, 25), banner: lines[25] === 'banner', fact: lines[26].split(' ').slice(1).map(Number) };
}

// The first few pixels that differ, as x,y page/twin; nothing when they agree.
export function difference(got, want) {
  if (got.length !== want.length) return `a screen of ${got.length / 3} pixels`;
  const hex = (b, i) => b.subarray(i, i + 3).toString('hex');
  const seen = [];
  let count = 0;
  for (let i = 0; i < want.length; i += 3)
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
      if (++count <= 4) seen.push(`${(i / 3) % 320},${Math.floor(i / 960)} ${hex(got, i)}/${hex(want, i)}`);
    }
  return count ? `${count} pixels differ: ${seen.join('; ')}` : '';
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls the page's screen until `check` holds or `seconds` pass; the last screen seen.
export async function waitForScreen(page, check, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const screen = await screenOf(page);
    if ((screen.length && check(screen)) || Date.now() > until) return screen;
    await pause(50);
  }
}

export function showsText(screen, text) {
  return screen.length > 0 && readScreen(screen).rows.some((row) => row.includes(text));
}

export function onScreen(screen) {
  if (!screen.length) return ' (no picture)';
  return '; the screen read:\n' + readScreen(screen).rows.map((row) => `  |${row}|`).join('\n');
}

// The tab's title while a program runs.
export const titleOf = (program) => `${program.toUpperCase()} \u2013 Arithmetic Suite`;

// How long a prompt may take to come.
export const promptPatience = 20;  // seconds

export async function waitForText(page, text, seconds = promptPatience) {
  const seen = await waitForScreen(page, (s) => showsText(s, text), seconds);
  assert.ok(showsText(seen, text), `the page never showed "${text}"${onScreen(seen)}`);
  return seen;
}

export async function waitForTwin(page, want, what) {
  const seen = await waitForScreen(page, (s) => !difference(s, want), promptPatience);
  assert.equal(difference(seen, want), '', `${what}${onScreen(seen)}`);
}

// PIVOLEN, Do it yourself, 3 problems answered right; or left with ESC at the first banner.
export async function playOneProblem(page, { leave, first = 'anne', last = 'smith' }) {
  const press = async (...keys) => { for (const key of keys) await page.keyboard.press(key); };
  await waitForText(page, 'Do you want instructions (Y/N)? ');
  await press('n');
  await waitForText(page, "What's your first name? ");
  await page.keyboard.type(first);
  await press('Enter');
  await waitForText(page, 'And your last name? ');
  await page.keyboard.type(last);
  await press('Enter');
  await waitForText(page, 'Your choice? (1-4) ');
  await press('3');
  await waitForText(page, 'How many problems? (');
  await press('3');
  for (let problem = 1; problem <= 3; ++problem) {
    const asked = await waitForText(page, 'Add!', 60);
    const [first, second] = readScreen(asked).fact;
    assert.ok(first >= 0 && second >= 0, `the equation's digits${onScreen(asked)}`);
    await page.keyboard.type(String(first + second));
    const banner = await waitForScreen(page, (s) => readScreen(s).banner, 60);
    assert.ok(readScreen(banner).banner, `the continue banner${onScreen(banner)}`);
    await press(leave ? 'Escape' : ' ');
    if (leave) break;
    await waitForScreen(page, (s) => !readScreen(s).banner, promptPatience);
  }
  await waitForText(page, 'Do you want to play again? ');
}
