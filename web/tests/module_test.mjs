// The page's JavaScript module under Node, on what the browser test does not
// reach: every way the module can be handed over, texts that make linear
// memory grow, characters beyond the first plane, and the error report's
// full stop at the edges of its rule.
//   node module_test.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const pageDir = process.argv[2];
const { loadNumtext, errorReportText } = await import(pathToFileURL(join(pageDir, 'vexo.js')).href);
const wasm = readFileSync(join(pageDir, 'vexo.wasm'));

const ONE_AND_A_HALF = { general: '1.5', plain: '1.5', bits: '3FFFC000000000000000' };

test('the module loads from bytes, from a response of its type and from one of any type', async () => {
  const sources = {
    bytes: wasm,
    'application/wasm': new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }),
    'a promised response': Promise.resolve(new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } })),
    'application/octet-stream': new Response(wasm, { headers: { 'Content-Type': 'application/octet-stream' } }),
  };
  for (const [name, source] of Object.entries(sources)) {
    const numtext = await loadNumtext(source);
    assert.deepEqual(numtext.convert('1.5', '.'), ONE_AND_A_HALF, name);
  }
});

test('texts that make memory grow, and the conversions after them', async () => {
  const numtext = await loadNumtext(wasm);
  // Past the module's first pages, so the text buffer moves and memory grows.
  const cases = [
    ['1'.padEnd(300000, '0'), { message: 'Format result longer than 4096 characters' }],
    [`-4e-4951${' '.repeat(200000)}`, { general: '0', plain: '0', bits: '80000000000000000001' }],
    [`${'0'.repeat(400000)}1.5`, ONE_AND_A_HALF],
    ['1.5', ONE_AND_A_HALF],
  ];
  for (const [text, expected] of cases) {
    assert.deepEqual(numtext.convert(text, '.'), expected, `${text.slice(0, 10)}... (${text.length})`);
  }
});

test('messages quote the text as typed, beyond ASCII too', async () => {
  const numtext = await loadNumtext(wasm);
  for (const text of ['😀', 'й1,5', '1\t5', '\u00a05', 'a'.repeat(4058)]) {
    assert.deepEqual(numtext.convert(text, '.'), { message: `'${text}' is not a valid floating point value` });
  }
  // A character, not a byte or UTF-16 unit, counts towards the 4058.
  assert.deepEqual(numtext.convert('😀'.repeat(4058), '.'),
    { message: `'${'😀'.repeat(4058)}' is not a valid floating point value` });
  assert.deepEqual(numtext.convert('😀'.repeat(4059), '.'), { message: 'Format result longer than 4096 characters' });
});

test('the error report appends a full stop after a last character above "."', () => {
  const rows = [
    ['', ''],
    ['abc', 'abc.'],
    ['ends in a full stop.', 'ends in a full stop.'],
    ['ends in -', 'ends in -'],            // 0x2D, just below
    ['ends in /', 'ends in /.'],           // 0x2F, just above
    ['ends in !', 'ends in !'],
    ['ends in )', 'ends in )'],
    ['ends in a blank ', 'ends in a blank '],
    ['ends in 9', 'ends in 9.'],
    ['ends in :', 'ends in :.'],
    ['ends in ?', 'ends in ?.'],
    ['ends in й', 'ends in й.'],           // a letter beyond ASCII
    ['ends in 😀', 'ends in 😀.'],
  ];
  for (const [message, shown] of rows) assert.equal(errorReportText(message), shown, JSON.stringify(message));
});
