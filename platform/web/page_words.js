// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' words in the page's language. The build puts the translations
// (po/LANG.po, made into `suiteMessages` by the build) before this script, in
// the suite's page and in the results page alike; English is the text the
// scripts are written in, so it needs no table.
//
// The language is chosen once, as the page loads: the one the suite wrote
// into a results page it made (a page of the window's speaks the window's
// language), else the adult's choice in the panel, kept in this browser,
// else the first of the browser's languages that the suite speaks, else
// English.
(() => {
  const tables = globalThis.suiteMessages ?? {};
  const languages = ['en', ...Object.keys(tables).sort()];
  const storageKey = 'arithmetic-suite-language';
  // A gettext message with a context is found under the context, this, and the text.
  const contextEnd = '\u0004';

  // `de-DE`, `de_DE` and `DE` are all German, `pt-BR` the suite's `pt_BR`: a
  // tag's own language if the suite has it, else its first part's.
  const tidied = (tag) => String(tag ?? '').trim().replace(/_/g, '-').toLowerCase();
  function spoken(tag) {
    const tidy = tidied(tag);
    if (!tidy) return '';
    const exact = languages.find((l) => tidied(l) === tidy);
    return exact ?? languages.find((l) => tidied(l) === tidy.split('-')[0]) ?? '';
  }

  function kept() {
    try {
      return spoken(localStorage.getItem(storageKey));
    } catch {
      return '';  // storage turned off: the browser's languages decide
    }
  }

  const browsers = () => navigator.languages?.length ? navigator.languages : [navigator.language];
  const browsersChoice = () => browsers().map(spoken).find(Boolean) ?? 'en';
  const writtenBySuite = spoken(document.querySelector('meta[name="suite-language"]')?.content);
  const language = writtenBySuite || kept() || browsersChoice();
  // Dates and numbers as the browser writes them in that language (de-AT
  // for an Austrian's German), or as the language itself does.
  const locale = browsers().find((tag) => spoken(tag) === language) ?? language;
  const table = tables[language] ?? {};
  // A language's forms for a number come in the order of its kinds of
  // number ("one", then "few", ..., "other" last), as its po file's
  // Plural-Forms numbers them for the languages so far: "1 Spiel", "2 Spiele".
  const kinds = ['zero', 'one', 'two', 'few', 'many', 'other'];
  const rules = new Intl.PluralRules(language);
  const ownKinds = kinds.filter((kind) => rules.resolvedOptions().pluralCategories.includes(kind));
  const formOf = (forms, count) => forms[Math.min(ownKinds.indexOf(rules.select(count)), forms.length - 1)];

  const found = (key) => (typeof table[key] === 'string' ? table[key] : null);
  const tr = (text) => found(text) ?? text;
  const trc = (context, text) => found(context + contextEnd + text) ?? text;
  // The form for `count` ("1 game", "2 games"), with {count} filled in.
  function trn(one, many, count) {
    const forms = Array.isArray(table[one]) ? table[one] : [one, many];
    const form = Array.isArray(table[one]) ? formOf(forms, count) : count === 1 ? one : many;
    return fill(form, { count: count.toLocaleString(locale) });
  }
  // "{name}" in a text is the value of `name`: a translation may put the values in any order.
  const fill = (text, values) => text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));

  // A text for an HTML template: a translation's "&" or "<" stays a letter.
  const html = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

  // The language's own name for itself, for the adult's choice: "Deutsch", "Français".
  function nameOf(code) {
    try {
      const name = new Intl.DisplayNames([code], { type: 'language' }).of(code);
      return name.charAt(0).toLocaleUpperCase(code) + name.slice(1);
    } catch {
      return code;
    }
  }

  // The adult's choice ('' follows the browser); it counts from the next load.
  function choose(code) {
    const chosen = spoken(code);
    if (chosen) localStorage.setItem(storageKey, chosen);
    else localStorage.removeItem(storageKey);
  }

  document.documentElement.lang = language;
  globalThis.suiteWords = Object.freeze({
    language, locale, languages, tr, trc, trn, fill, html, nameOf, choose,
    chosen: kept(), browsersChoice: browsersChoice(),
  });
})();
