// The page's JavaScript module under Node, on what the browser test does not
// reach: every way the module can be handed over and every way that fails,
// texts that make linear memory grow, characters beyond the first plane, the
// message's parts and escapes, the error report's full stop at the edges of
// its rule, and the neighbours and the exact values against an exact model
// in BigInt.
//   node module_test.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const pageDir = process.argv[2];
const {
  loadNumtext, ModuleError, errorReportText, escapeInvisible, neighbourTexts, fieldsText, gapExponent,
  powerOfTwoText, cutExact, neighbourCut,
} = await import(pathToFileURL(join(pageDir, 'vexo.js')).href);
const wasm = readFileSync(join(pageDir, 'vexo.wasm'));

const ONE_AND_A_HALF = { general: '1.5', plain: '1.5', bits: '3FFFC000000000000000' };
const TOO_LONG = 'Format result longer than 4096 characters';

// What convert gives for a rejected text that the message quotes.
function rejected(text) {
  const parts = { before: "'", quoted: text, after: "' is not a valid floating point value" };
  return { message: parts.before + parts.quoted + parts.after, parts };
}

const tooLong = { message: TOO_LONG, parts: { before: TOO_LONG, quoted: '', after: '' } };

const wasmResponse = (body, type = 'application/wasm', status = 200) =>
  new Response(body, { status, headers: { 'Content-Type': type } });

test('the module loads from bytes, from a response of its type and from one of any type', async () => {
  const sources = {
    bytes: wasm,
    'application/wasm': wasmResponse(wasm),
    'a promised response': Promise.resolve(wasmResponse(wasm)),
    'application/octet-stream': wasmResponse(wasm, 'application/octet-stream'),
  };
  for (const [name, source] of Object.entries(sources)) {
    const numtext = await loadNumtext(source);
    assert.deepEqual(numtext.convert('1.5', '.'), ONE_AND_A_HALF, name);
  }
});

test('a module that cannot load fails with its reason, before the engine sees an answer that is no module', async () => {
  const page = '<!DOCTYPE html><title>Not Found</title>';
  const rows = [
    // label, source, reason, detail
    ['no answer', Promise.reject(new TypeError('Failed to fetch')), 'fetch', 'Failed to fetch'],
    ['404', wasmResponse(page, 'text/html', 404), 'status', '404'],
    ['a page with 200', wasmResponse(page, 'text/html; charset=utf-8'), 'not-wasm', 'text/html; charset=utf-8'],
    ['no type', new Response(page, { headers: { 'Content-Type': '' } }), 'not-wasm', 'no type'],
    ['fewer bytes than the magic word', wasmResponse('\0a', 'application/octet-stream'), 'not-wasm', 'application/octet-stream'],
    ['a cut module of its type', wasmResponse(wasm.subarray(0, 1000)), 'damaged', null],
    ['a cut module of another type', wasmResponse(wasm.subarray(0, 1000), 'application/octet-stream'), 'damaged', null],
    ['a page as application/wasm', wasmResponse(page), 'damaged', null],
    ['cut bytes', wasm.subarray(0, 1000), 'damaged', null],
  ];
  for (const [label, source, reason, detail] of rows) {
    await assert.rejects(loadNumtext(source), (error) => {
      assert.ok(error instanceof ModuleError, label);
      assert.equal(error.reason, reason, label);
      if (detail !== null) assert.equal(error.detail, detail, label);
      return true;
    });
  }
});

test('texts that make memory grow, and the conversions after them', async () => {
  const numtext = await loadNumtext(wasm);
  // Past the module's first pages, so the text buffer moves and memory grows.
  const cases = [
    ['1'.padEnd(300000, '0'), tooLong],
    [`-4e-4951${' '.repeat(200000)}`, { general: '0', plain: '0', bits: '80000000000000000001' }],
    [`${'0'.repeat(400000)}1.5`, ONE_AND_A_HALF],
    ['1.5', ONE_AND_A_HALF],
  ];
  for (const [text, expected] of cases) {
    assert.deepEqual(numtext.convert(text, '.'), expected, `${text.slice(0, 10)}... (${text.length})`);
  }
});

test('messages quote the text as typed, beyond ASCII too, and say where', async () => {
  const numtext = await loadNumtext(wasm);
  for (const text of ['😀', 'й1,5', '1\t5', '\u00a05', '\u202e1.5x', "'", 'a'.repeat(4058)]) {
    assert.deepEqual(numtext.convert(text, '.'), rejected(text), JSON.stringify(text.slice(0, 10)));
  }
  // A character, not a byte or UTF-16 unit, counts towards the 4058.
  assert.deepEqual(numtext.convert('😀'.repeat(4058), '.'), rejected('😀'.repeat(4058)));
  assert.deepEqual(numtext.convert('😀'.repeat(4059), '.'), tooLong);
  // The quoted range of the bytes, as the corpus check reads it: a text of
  // bytes that are not UTF-8 is quoted byte for byte.
  const bytes = Uint8Array.from([0x31, 0xff, 0xe2, 0x80]);
  assert.equal(numtext.convertBytes(bytes, 0x2e), false);
  assert.deepEqual(numtext.quotedRange(), [1, 5]);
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

test('invisible characters show as escapes, visible ones as they are', () => {
  const rows = [
    // label, text, shown
    ['right-to-left override', '\u202e1.5x', '\\u202E1.5x'],
    ['every embedding and override', '\u202a\u202b\u202c\u202d', '\\u202A\\u202B\\u202C\\u202D'],
    ['every isolate', '\u2066\u2067\u2068\u2069', '\\u2066\\u2067\\u2068\\u2069'],
    ['marks', '1\u200e\u200f\u061c', '1\\u200E\\u200F\\u061C'],
    ['zero width space, joiner, byte order mark', '\u200b\u200d\ufeff', '\\u200B\\u200D\\uFEFF'],
    ['soft hyphen', '1\u00ad5', '1\\u00AD5'],
    ['a tag beyond the first plane', '1\u{e0001}\u{e007f}', '1\\u{E0001}\\u{E007F}'],
    ['controls', '1\t5\u0000\u007f\u0085', '1\\u00095\\u0000\\u007F\\u0085'],
    ['line and paragraph separators', '\u2028\u2029', '\\u2028\\u2029'],
    ['letters of a right-to-left script stay', 'א1.5', 'א1.5'],
    ['other visible characters stay', 'й 😀 \u00a0\\u202E', 'й 😀 \u00a0\\u202E'],
  ];
  for (const [label, text, shown] of rows) assert.equal(escapeInvisible(text), shown, label);
});

// --- the exact value and the neighbours, against BigInt ---

const fieldsOf = (bits) => ({
  negative: parseInt(bits.slice(0, 4), 16) >= 0x8000,
  field: parseInt(bits.slice(0, 4), 16) & 0x7fff,
  significand: BigInt(`0x${bits.slice(4)}`),
});

// The value in units of the smallest denormal, 2^-16445: every finite value
// is a whole number of them.
function units(bits) {
  const { negative, field, significand } = fieldsOf(bits);
  const magnitude = significand << BigInt(Math.max(field, 1) - 1);
  return negative ? -magnitude : magnitude;
}

const kFiveToThe16445 = 5n ** 16445n;

// The exact decimal text of a finite value, in BigInt: units * 5^16445 / 10^16445.
function exactModel(bits, separator) {
  const value = units(bits);
  const negative = fieldsOf(bits).negative;
  const digits = ((value < 0n ? -value : value) * kFiveToThe16445).toString().padStart(16446, '0');
  const integer = digits.slice(0, -16445).replace(/^0+(?=.)/, '');
  const fraction = digits.slice(-16445).replace(/0+$/, '');
  return `${negative ? '-' : ''}${integer}${fraction === '' ? '' : separator + fraction}`;
}

const kInfinityBits = '7FFF8000000000000000';

function isCanonical(bits) {
  const { field, significand } = fieldsOf(bits);
  const leading = significand >> 63n === 1n;
  return field === 0 ? !leading : field < 0x7fff && leading;
}

function checkNeighbours(numtext, text, separator = '.') {
  const converted = numtext.convert(text, separator);
  assert.ok(converted.bits, `${text.slice(0, 30)} is a number`);
  const value = { bits: converted.bits, ...numtext.exact() };
  const label = `${text.slice(0, 30)} (${value.bits})`;
  assert.equal(value.exact, exactModel(value.bits, separator), `${label}: exact`);
  const step = (neighbour, direction) => {
    if (neighbour.bits.endsWith(kInfinityBits.slice(1))) {  // either sign
      assert.equal(neighbour.exact, 'INF', label);
      return;
    }
    assert.ok(isCanonical(neighbour.bits), `${label}: ${neighbour.bits} is canonical`);
    assert.equal(neighbour.exact, exactModel(neighbour.bits, separator), `${label}: neighbour's exact`);
    // One unit in the last place of the one nearer zero, in the direction asked.
    const gap = units(neighbour.bits) - units(value.bits);
    const expectedGap = 1n << BigInt(gapExponent(value.bits, neighbour.bits) + 16445);
    assert.equal(gap, direction * expectedGap, `${label}: gap to ${neighbour.bits}`);
  };
  step(value.below, -1n);
  step(value.above, 1n);
  return value;
}

test('the neighbours of the edges of every encoding class, one unit in the last place away', async () => {
  const numtext = await loadNumtext(wasm);
  // Texts that the parse takes to the edges (it reads a limited number of
  // digits, so an edge's exact decimal text would not do).
  const smallestDenormal = '3.6451995318824746025e-4951';
  const largestDenormal = '3.36210314311209350550e-4932';
  const smallestNormal = '3.36210314311209350620e-4932';
  const largest = '1.18973149535723176505e4932';
  const rows = [
    // label, text, below bits, above bits
    ['zero', '0', '80000000000000000001', '00000000000000000001'],
    ['negative zero', '-0', '80000000000000000001', '00000000000000000001'],
    ['the smallest denormal', smallestDenormal, '00000000000000000000', '00000000000000000002'],
    ['the smallest denormal, negative', `-${smallestDenormal}`, '80000000000000000002', '80000000000000000000'],
    ['the largest denormal', largestDenormal, '00007FFFFFFFFFFFFFFE', '00018000000000000000'],
    ['the smallest normal', smallestNormal, '00007FFFFFFFFFFFFFFF', '00018000000000000001'],
    ['the smallest normal, negative', `-${smallestNormal}`, '80018000000000000001', '80007FFFFFFFFFFFFFFF'],
    ['1, a power of two', '1', '3FFEFFFFFFFFFFFFFFFF', '3FFF8000000000000001'],
    ['-1', '-1', 'BFFF8000000000000001', 'BFFEFFFFFFFFFFFFFFFF'],
    ['2 - 2^-63, just below a power of two', '1.99999999999999999959', '3FFFFFFFFFFFFFFFFFFE', '40008000000000000000'],
    ['0.1', '0.1', '3FFBCCCCCCCCCCCCCCCC', '3FFBCCCCCCCCCCCCCCCE'],
    ['the largest finite', largest, '7FFEFFFFFFFFFFFFFFFE', kInfinityBits],
    ['the largest finite, negative', `-${largest}`, 'FFFF8000000000000000', 'FFFEFFFFFFFFFFFFFFFE'],
  ];
  for (const [label, text, below, above] of rows) {
    const value = checkNeighbours(numtext, text);
    assert.deepEqual([value.below.bits, value.above.bits], [below, above], label);
  }
});

test('the neighbours and exact values of generated numbers of every magnitude, with either separator', async () => {
  const numtext = await loadNumtext(wasm);
  // A fixed sequence, so that a failure repeats.
  let seed = 0x2545f491;
  const next = () => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return (seed >>> 0) / 2 ** 32;
  };
  for (let i = 0; i < 300; ++i) {
    const separator = i % 2 === 0 ? '.' : ',';
    const digits = String(Math.floor(next() * 1e15)).padStart(15, '1');
    const exponent = Math.floor(next() * 9880) - 4950;
    const sign = next() < 0.5 ? '-' : '';
    checkNeighbours(numtext, `${sign}${digits[0]}${separator}${digits.slice(1)}e${exponent}`, separator);
  }
});

test('what the page shows of the fields and the neighbours', async () => {
  const numtext = await loadNumtext(wasm);
  const shown = (text, separator = '.') => {
    const { bits } = numtext.convert(text, separator);
    const value = { bits, ...numtext.exact() };
    const { below, above } = neighbourTexts(value, separator);
    return [fieldsText(bits), `${below.digits} ${below.gap}`.trim(), `${above.digits} ${above.gap}`.trim()];
  };
  const rows = [
    // label, text, separator, [fields, below, above]
    ['1: cut past the smaller gap, both alike', '1', '.', [
      'знак +, порядок 0, мантисса 8000000000000000',
      '0.99999999999999999994578… (-2^-64 ≈ -5.42E-20)',
      '1.00000000000000000010842… (+2^-63 ≈ +1.08E-19)']],
    ['0.1 with ","', '0,1', ',', [
      'знак +, порядок -4, мантисса CCCCCCCCCCCCCCCD',
      '0,099999999999999999994578… (-2^-67 ≈ -6,78E-21)',
      '0,100000000000000000008131… (+2^-67 ≈ +6,78E-21)']],
    ['negative zero', '-0', '.', [
      'знак -, порядок -16382, мантисса 0000000000000000 (ноль)',
      '-3.645…E-4951 (-2^-16445 ≈ -3.65E-4951)',
      '3.645…E-4951 (+2^-16445 ≈ +3.65E-4951)']],
    ['the smallest denormal', '3.6451995318824746025e-4951', '.', [
      'знак +, порядок -16382, мантисса 0000000000000001 (денормализованное)',
      '0 (-2^-16445 ≈ -3.65E-4951)',
      '7.290…E-4951 (+2^-16445 ≈ +3.65E-4951)']],
    ['the largest finite: infinity above', '1.18973149535723176505e4932', '.', [
      'знак +, порядок 16383, мантисса FFFFFFFFFFFFFFFF',
      '1.18973149535723176495676…E4932 (-2^16320 ≈ -6.45E4912)',
      'бесконечность (INF): конечных чисел выше нет']],
    ['the largest finite, negative: minus infinity below', '-1.18973149535723176505e4932', '.', [
      'знак -, порядок 16383, мантисса FFFFFFFFFFFFFFFF',
      'минус бесконечность (-INF): конечных чисел ниже нет',
      '-1.18973149535723176495676…E4932 (+2^16320 ≈ +6.45E4912)']],
    ['an integer with gaps of 2: whole, no point', '18446744073709551616', '.', [
      'знак +, порядок 64, мантисса 8000000000000000',
      '18446744073709551615 (-2^0 = -1)',
      '18446744073709551618 (+2^1 = +2)']],
  ];
  for (const [label, text, separator, expected] of rows) assert.deepEqual(shown(text, separator), expected, label);
});

test('cutting an exact text: plain or in a power of ten, "…" only where digits are left out', () => {
  const rows = [
    // label, exact, separator, place, scale, shown
    ['a fraction cut', '0.12345678', '.', -4, 0, '0.1234…'],
    ['a fraction that ends at the cut', '0.1234', '.', -4, 0, '0.1234'],
    ['leading zeros kept in plain digits', '0.0012345', '.', -5, 0, '0.00123…'],
    ['an integer is never cut in plain digits', '123456', '.', -3, 0, '123456'],
    ['integer and fraction', '-12,3456', ',', -2, 0, '-12,34…'],
    ['in a power of ten', '123456789', '.', 5, 8, '1.234…E8'],
    ['a neighbour one place below the scale', '0.0999', '.', -4, -1, '0.999E-1'],
    ['a neighbour one place above the scale', '10.5', '.', -1, 0, '10.5'],
    ['a neighbour above the scale, in a power of ten', '1000.5', '.', 1, 2, '10.0…E2'],
    ['zero', '0', '.', -4, 0, '0'],
    ['negative zero', '-0', '.', -4, 0, '-0'],
  ];
  for (const [label, exact, separator, place, scale, shown] of rows) {
    assert.equal(cutExact(exact, separator, { place, scale }), shown, label);
  }
  // Plain while short, else in the power of ten of the value's first digit.
  assert.deepEqual(neighbourCut('1', '0.9', '.', -64), { place: -23, scale: 0 });
  assert.deepEqual(neighbourCut(`1${'0'.repeat(30)}`, '9', '.', 36), { place: 7, scale: 30 });
  assert.deepEqual(neighbourCut('0', '-0.0000001', '.', -200), { place: -64, scale: -7 });
});

test('powers of two in words', () => {
  const rows = [
    [['+', 0, '.'], '+2^0 = +1'],
    [['-', 63, '.'], '-2^63 = -9223372036854775808'],
    [['+', 64, '.'], '+2^64 ≈ +1.84E19'],
    [['-', -1, ','], '-2^-1 ≈ -5,00E-1'],
    [['+', -16445, '.'], '+2^-16445 ≈ +3.65E-4951'],
    [['+', 16320, '.'], '+2^16320 ≈ +6.45E4912'],
    [['+', -10, '.'], '+2^-10 ≈ +9.77E-4'],
    // 9.998E-644 rounds up into the next power of ten.
    [['+', -2136, '.'], '+2^-2136 ≈ +1.00E-643'],
  ];
  for (const [args, shown] of rows) assert.equal(powerOfTwoText(...args), shown, JSON.stringify(args));
});
