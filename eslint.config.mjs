// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's JavaScript, checked and formatted by one tool: ESLint with its
// recommended checks and the stylistic rules of the house (2 spaces, single
// quotes, semicolons, lines of at most 120). scripts/lint_js.sh runs it;
// scripts/lint_js.sh --fix formats the files in place.
import js from '@eslint/js';
import stylistic from '@stylistic/eslint-plugin';
import html from 'eslint-plugin-html';
import globals from 'globals';

// What Emscripten gives a library (--js-library) and the functions the suite exports to it.
const emscriptenLibrary = Object.fromEntries([
  'Asyncify', 'HEAP16', 'HEAP32', 'HEAPU8', 'LibraryManager', 'Module', 'UTF8ToString', 'allocateUTF8OnStack',
  'lengthBytesUTF8', 'mergeInto', 'stackRestore', 'stackSave', 'stringToUTF8', '_malloc', '_free',
  '_suite_web_key_down', '_suite_web_pad_comes', '_suite_web_pad_layout', '_suite_web_resized', '_suite_web_tap',
  // The library's own objects, each one of its $ entries.
  'suitePage', 'suiteRecord',
].map((name) => [name, 'readonly']));
// What the page's scripts share: suite_facts.js (written by the build), page_words.js, key_pad.js, grown_up_gate.js.
const pageShared = { suiteFacts: 'readonly', suiteWords: 'readonly', suitePad: 'readonly', grownUpGate: 'readonly' };

export default [
  { ignores: ['**/node_modules/', 'build*/', 'obj-*/', 'debian/'] },
  js.configs.recommended,
  stylistic.configs.customize({
    indent: 2, quotes: 'single', semi: true, braceStyle: '1tbs', commaDangle: 'always-multiline', arrowParens: true,
  }),
  {
    rules: {
      // A test's name or a message may run on: it is searched for as it is. The
      // page's code stays within 140, its tests' tables and calls too.
      '@stylistic/max-len': ['error', {
        code: 140, ignoreUrls: true, ignoreRegExpLiterals: true, ignoreStrings: true, ignoreTemplateLiterals: true,
      }],
      // A short function on its line, as `area: function() { return ...; }`.
      '@stylistic/max-statements-per-line': ['error', { max: 2 }],
      '@stylistic/quotes': ['error', 'single', { avoidEscape: true }],
      // As in the C++: two spaces before a comment at a line's end, an operator
      // ending the line it breaks (but ? and : starting theirs), function().
      '@stylistic/no-multi-spaces': ['error', { ignoreEOLComments: true }],
      '@stylistic/operator-linebreak': ['error', 'after', { overrides: { '?': 'before', ':': 'before' } }],
      '@stylistic/space-before-function-paren': ['error', { anonymous: 'never', named: 'never', asyncArrow: 'always' }],
      '@stylistic/multiline-ternary': 'off',
      // A rest pattern's siblings name what it leaves out.
      'no-unused-vars': ['error', { caughtErrors: 'none', ignoreRestSiblings: true }],
    },
  },
  {
    files: ['**/*.html'],
    plugins: { html },
  },
  {
    files: ['platform/web/*.js', 'platform/web/*.html', 'data/*.html'],
    languageOptions: { sourceType: 'script', globals: { ...globals.browser, ...pageShared } },
    // A page script's own globals are for the page's other scripts.
    rules: { 'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }] },
  },
  {
    files: ['platform/web/key_pad.js'],
    languageOptions: { globals: { Module: 'readonly' } },
  },
  {
    files: ['platform/web/web_library.js', 'platform/web/record_library.js'],
    languageOptions: { globals: { ...emscriptenLibrary, suiteWords: 'readonly' } },
  },
  {
    files: ['platform/web/service_worker.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node } },
  },
  {
    // The browser tests and benchmarks hand functions to the page they drive.
    files: ['tests/web/*.mjs', 'bench/*.mjs'],
    languageOptions: { globals: { ...globals.browser, suiteWords: 'readonly' } },
  },
];
