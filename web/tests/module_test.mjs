// The page's JavaScript module under Node, on what the browser test does not
// reach: every way the module can be handed over and every way that fails,
// texts that make linear memory grow, characters beyond the first plane, the
// message's parts and escapes, the error report's full stop at the edges of
// its rule, the neighbours and the exact values against an exact model in
// BigInt, every encoding kind read as bits, and the texts of bits each
// notation and order reads or refuses.
//   node module_test.mjs PAGE_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { pathToFileURL } from 'node:url';

const pageDir = process.argv[2];
const {
  loadNumtext, ModuleError, errorReportText, escapeInvisible, neighbourTexts, fieldsText, powerOfTwoText, cutExact,
  neighbourCut, kEncodingKinds, flipBit, Field,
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
  // Bytes as the corpus check hands them over, growing a fresh module's memory.
  const fresh = await loadNumtext(wasm);
  assert.ok(fresh.convertBytes(new TextEncoder().encode(`${'0'.repeat(400000)}1.5`), '.'.charCodeAt(0)));
  assert.equal(String.fromCharCode(...fresh.resultBytes(Field.bits)), ONE_AND_A_HALF.bits);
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

// The value the module holds and its description, checked against the
// model: its exact value, and each neighbour one step of the module's gap
// away in its direction, an encoding the x87 writes, or infinity.
function checkDescription(label, bits, separator) {
  return (value) => {
    assert.equal(value.exact, exactModel(bits, separator), `${label}: exact`);
    const step = (neighbour, direction) => {
      if (neighbour.bits.slice(1) === kInfinityBits.slice(1) && 'F7'.includes(neighbour.bits[0])) {  // either sign
        assert.equal(neighbour.exact, 'INF', label);
        assert.equal(neighbour.gap, null, label);
        return;
      }
      assert.ok(isCanonical(neighbour.bits), `${label}: ${neighbour.bits} is canonical`);
      assert.equal(neighbour.exact, exactModel(neighbour.bits, separator), `${label}: neighbour's exact`);
      // One unit in the last place of the one nearer zero, in the direction
      // asked: the step is the module's gap.
      const gap = units(neighbour.bits) - units(bits);
      assert.equal(gap, direction * (1n << BigInt(neighbour.gap + 16445)), `${label}: gap to ${neighbour.bits}`);
      const magnitude = (hex) => (units(hex) < 0n ? -units(hex) : units(hex));
      const nearer = magnitude(neighbour.bits) < magnitude(bits) ? neighbour.bits : bits;
      const ulp = 1n << BigInt(Math.max(fieldsOf(nearer).field, 1) - 1);
      assert.equal(gap * direction, ulp, `${label}: one unit in the last place of ${nearer}`);
    };
    step(value.below, -1n);
    step(value.above, 1n);
    return value;
  };
}

function checkNeighbours(numtext, text, separator = '.') {
  const converted = numtext.convert(text, separator);
  assert.ok(converted.bits, `${text.slice(0, 30)} is a number`);
  const label = `${text.slice(0, 30)} (${converted.bits})`;
  return { bits: converted.bits, ...checkDescription(label, converted.bits, separator)(numtext.describe()) };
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

test('what the page shows of the fields and the neighbours, of texts and of bits', async () => {
  const numtext = await loadNumtext(wasm);
  const shown = (text, separator = '.') => {
    const { bits } = text.bits ? numtext.readBits(text.bits, 'be10', separator) : numtext.convert(text, separator);
    const value = { bits, ...numtext.describe() };
    const { below, above } = neighbourTexts(value, separator);
    return [fieldsText(value.fields), `${below.digits} ${below.gap}`.trim(), `${above.digits} ${above.gap}`.trim()];
  };
  const rows = [
    // label, text or {bits}, separator, [fields, below, above]
    ['1: cut past the smaller gap, both alike', '1', '.', [
      'знак +, порядок 0, мантисса 8000000000000000, нормализованное',
      '0.99999999999999999994578… (-2^-64 ≈ -5.42E-20)',
      '1.00000000000000000010842… (+2^-63 ≈ +1.08E-19)']],
    ['0.1 with ","', '0,1', ',', [
      'знак +, порядок -4, мантисса CCCCCCCCCCCCCCCD, нормализованное',
      '0,099999999999999999994578… (-2^-67 ≈ -6,78E-21)',
      '0,100000000000000000008131… (+2^-67 ≈ +6,78E-21)']],
    ['negative zero', '-0', '.', [
      'знак -, порядок -16382, мантисса 0000000000000000, ноль',
      '-3.645…E-4951 (-2^-16445 ≈ -3.65E-4951)',
      '3.645…E-4951 (+2^-16445 ≈ +3.65E-4951)']],
    ['the smallest denormal', '3.6451995318824746025e-4951', '.', [
      'знак +, порядок -16382, мантисса 0000000000000001, денормализованное',
      '0 (-2^-16445 ≈ -3.65E-4951)',
      '7.290…E-4951 (+2^-16445 ≈ +3.65E-4951)']],
    ['the largest finite: infinity above', '1.18973149535723176505e4932', '.', [
      'знак +, порядок 16383, мантисса FFFFFFFFFFFFFFFF, нормализованное',
      '1.18973149535723176495676…E4932 (-2^16320 ≈ -6.45E4912)',
      'бесконечность (INF): конечных чисел выше нет']],
    ['the largest finite, negative: minus infinity below', '-1.18973149535723176505e4932', '.', [
      'знак -, порядок 16383, мантисса FFFFFFFFFFFFFFFF, нормализованное',
      'минус бесконечность (-INF): конечных чисел ниже нет',
      '-1.18973149535723176495676…E4932 (+2^16320 ≈ +6.45E4912)']],
    ['an integer with gaps of 2: whole, no point', '18446744073709551616', '.', [
      'знак +, порядок 64, мантисса 8000000000000000, нормализованное',
      '18446744073709551615 (-2^0 = -1)',
      '18446744073709551618 (+2^1 = +2)']],
    ['a pseudo-denormal: the neighbours of 2^-16382', { bits: '00008000000000000000' }, '.', [
      'знак +, порядок -16382, мантисса 8000000000000000, псевдоденормализованное',
      '3.3621031431120935058981…E-4932 (-2^-16445 ≈ -3.65E-4951)',
      '3.3621031431120935066271…E-4932 (+2^-16445 ≈ +3.65E-4951)']],
    ['infinity: the largest finite below, cut, and no step', { bits: '7FFF8000000000000000' }, '.', [
      'знак +, порядок 16384, мантисса 8000000000000000, бесконечность',
      '1.18973149535723176502126…E4932',
      'нет: за бесконечностью чисел нет']],
    ['minus infinity', { bits: 'FFFF8000000000000000' }, '.', [
      'знак -, порядок 16384, мантисса 8000000000000000, бесконечность',
      'нет: за бесконечностью чисел нет',
      '-1.18973149535723176502126…E4932']],
    ['a NaN has none', { bits: '7FFFC000000000000000' }, '.', [
      'знак +, порядок 16384, мантисса C000000000000000, тихое NaN (не число)',
      'нет: эти биты не число, соседей у них нет',
      'нет: эти биты не число, соседей у них нет']],
    ['an unnormal has none', { bits: 'BFFF4000000000000000' }, '.', [
      'знак -, порядок 0, мантисса 4000000000000000, ненормализованное, x87 его не принимает',
      'нет: эти биты не число, соседей у них нет',
      'нет: эти биты не число, соседей у них нет']],
  ];
  for (const [label, text, separator, expected] of rows) assert.deepEqual(shown(text, separator), expected, label);
});

// Each encoding kind read as bits. exact: the text, or true for the model's.
// decimal: where the text for the top box comes from, 'none' where no
// decimal text gives these bits (or the parse does not read their exact
// value back).
const kKindRows = [
  // label, bits, kind, general, exact, hex float, below, above, decimal
  ['zero', '00000000000000000000', 'zero', '0', true, '0x0p+0',
    '80000000000000000001', '00000000000000000001', 'general'],
  ['negative zero: "0" reads as +0, "-0" is exact', '80000000000000000000', 'zero', '0', true, '-0x0p+0',
    '80000000000000000001', '00000000000000000001', 'exact'],
  ['the smallest denormal', '00000000000000000001', 'denormal', '0', true, '0x8p-16448',
    '00000000000000000000', '00000000000000000002', 'none'],
  ['the largest denormal, negative', '80007FFFFFFFFFFFFFFF', 'denormal', '0', true, '-0xf.ffffffffffffffep-16386',
    '80018000000000000000', '80007FFFFFFFFFFFFFFE', 'none'],
  ['a pseudo-denormal: 2^-16382 in field 0', '00008000000000000000', 'pseudo-denormal', '0', true, '0x8p-16385',
    '00007FFFFFFFFFFFFFFF', '00018000000000000001', 'none'],
  ['1.5', '3FFFC000000000000000', 'normal', '1.5', true, '0xcp-3',
    '3FFFBFFFFFFFFFFFFFFF', '3FFFC000000000000001', 'general'],
  ['1 + 2^-63: the general form is 1, the exact value reads back', '3FFF8000000000000001', 'normal', '1', true,
    '0x8.000000000000001p-3', '3FFF8000000000000000', '3FFF8000000000000002', 'exact'],
  ['an unnormal', '3FFF4000000000000000', 'unnormal', 'NAN', 'NAN', 'nan', null, null, 'none'],
  ['a pseudo-zero', '3FFF0000000000000000', 'pseudo-zero', 'NAN', 'NAN', 'nan', null, null, 'none'],
  ['infinity', '7FFF8000000000000000', 'infinity', 'INF', 'INF', 'inf', '7FFEFFFFFFFFFFFFFFFF', null, 'none'],
  ['minus infinity', 'FFFF8000000000000000', 'infinity', 'INF', 'INF', '-inf', null, 'FFFEFFFFFFFFFFFFFFFF', 'none'],
  ['a pseudo-infinity', '7FFF0000000000000000', 'pseudo-infinity', 'NAN', 'NAN', 'nan', null, null, 'none'],
  ['a quiet NaN, negative', 'FFFFC000000000000000', 'quiet NaN', 'NAN', 'NAN', '-nan', null, null, 'none'],
  ['a signaling NaN that the general form writes as INF', '7FFF8000000000000001', 'signaling NaN', 'INF', 'INF',
    'nan', null, null, 'none'],
  ['a pseudo-NaN', '7FFF4000000000000000', 'pseudo-NaN', 'NAN', 'NAN', 'nan', null, null, 'none'],
];

test('every encoding kind read as bits: forms, fields, kind, hex float, neighbours, the top box\'s text', async () => {
  const numtext = await loadNumtext(wasm);
  for (const [label, bits, kindName, general, exact, hexFloat, below, above, decimal] of kKindRows) {
    const read = numtext.readBits(bits, 'be10', '.');
    assert.deepEqual([read.bits, read.general, read.decimalSource], [bits, general, decimal], label);
    // The text offered for the top box parses to exactly these bits.
    const expectedDecimal = { general, exact: exact === true ? exactModel(bits, '.') : exact, none: '' }[decimal];
    assert.equal(read.decimal, expectedDecimal, label);
    if (read.decimal !== '') assert.equal(numtext.convert(read.decimal, '.').bits, bits, label);
    numtext.readBits(bits, 'be10', '.');
    const value = numtext.describe();
    // The page's name of the kind is the one numtext gives its number.
    assert.equal(value.fields.kindName, kindName, label);
    assert.equal(kEncodingKinds[value.fields.kind].name, kindName, label);
    const { field, significand } = fieldsOf(bits);
    assert.deepEqual(value.fields, {
      negative: fieldsOf(bits).negative, exponent: Math.max(field, 1) - 16383,
      significand: significand.toString(16).toUpperCase().padStart(16, '0'), kind: value.fields.kind, kindName,
    }, label);
    assert.equal(value.hexFloat, hexFloat, label);
    if (exact === true) {
      checkDescription(label, bits, '.')(value);
    } else {
      assert.equal(value.exact, exact, label);
    }
    // null: no neighbour that way, the value itself comes back.
    assert.deepEqual([value.below.bits, value.above.bits], [below ?? bits, above ?? bits], label);
  }
  // Every kind has a row.
  assert.deepEqual(new Set(kKindRows.map((row) => row[2])), new Set(kEncodingKinds.map((kind) => kind.name)));
});

test('texts of bits: ten bytes in the order chosen first, then a hex float; each refusal named', async () => {
  const numtext = await loadNumtext(wasm);
  const oneAndAHalf = '3FFFC000000000000000';
  const rows = [
    // label, text, order, bits and notation, or the refusal
    ['20 digits, either case', '3fffc000000000000000', 'be10', [oneAndAHalf, 'hex-digits']],
    ['20 digits are the bits in le10 too: the order is only for dumps', '3FFFC000000000000000', 'le10',
      [oneAndAHalf, 'hex-digits']],
    ['a dump with one 0x for the run is read in the order', '0x00000000000000C0FF3F', 'le10',
      [oneAndAHalf, 'byte-dump']],
    ['a dump with blanks in le10', '00 00 00 00 00 00 00 C0 FF 3F', 'le10', [oneAndAHalf, 'byte-dump']],
    ['the same dump in be10', '00 00 00 00 00 00 00 C0 FF 3F', 'be10', ['00000000000000C0FF3F', 'byte-dump']],
    ['bytes as source code', '0x3f, 0xff, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00', 'be10',
      [oneAndAHalf, 'byte-dump']],
    ['ten bytes after "0x" are bytes, not a hex float', '0x3fffc000000000000000', 'be10', [oneAndAHalf, 'byte-dump']],
    ['blanks around are no part of the text', ' \t3FFFC000000000000000 ', 'be10', [oneAndAHalf, 'hex-digits']],
    ['a hex float', '0x1.8p+3', 'le10', ['4002C000000000000000', 'hex-float']],
    ['a hex float, negative, upper case', '-0XF.FP-4', 'be10', ['BFFEFF00000000000000', 'hex-float']],
    ['the smallest denormal as a hex float', '0x1p-16445', 'be10', ['00000000000000000001', 'hex-float']],
    ['infinity in words', '-INFINITY', 'be10', ['FFFF8000000000000000', 'hex-float']],
    ['nine bytes', '00 00 00 00 00 00 00 C0 FF', 'le10', 'syntax'],
    ['eleven bytes', '00 00 00 00 00 00 00 C0 FF 3F 00', 'le10', 'syntax'],
    ['a decimal number', '1.5', 'be10', 'syntax'],
    ['a hex float without its exponent\'s digits', '0x1p', 'be10', 'syntax'],
    ['empty', '', 'be10', 'syntax'],
    ['beyond the largest finite', '0x1p+16384', 'le10', 'overflow'],
    ['rounded up beyond the largest finite', '0xf.fffffffffffffff8p+16380', 'be10', 'overflow'],
    ['half the smallest denormal', '0x1p-16446', 'be10', 'underflow'],
  ];
  for (const [label, text, order, expected] of rows) {
    const read = numtext.readBits(text, order, '.');
    assert.deepEqual(typeof expected === 'string' ? read.refusal : [read.bits, read.notation], expected, label);
  }
  // A refusal leaves the value the module holds.
  numtext.readBits(oneAndAHalf, 'be10', '.');
  numtext.readBits('0x1p-16446', 'be10', '.');
  assert.equal(numtext.describe().hexFloat, '0xcp-3');
});

test('the value as bytes in either order, and a bit flipped', async () => {
  const numtext = await loadNumtext(wasm);
  numtext.convert('1.5', '.');
  assert.equal(numtext.dump('le10'), '00 00 00 00 00 00 00 C0 FF 3F');
  assert.equal(numtext.dump('be10'), '3F FF C0 00 00 00 00 00 00 00');
  const rows = [
    // bits, bit, flipped
    ['3FFFC000000000000000', 79, 'BFFFC000000000000000'],
    ['3FFFC000000000000000', 64, '3FFEC000000000000000'],
    ['3FFFC000000000000000', 63, '3FFF4000000000000000'],
    ['00000000000000000000', 0, '00000000000000000001'],
  ];
  for (const [bits, bit, flipped] of rows) assert.equal(flipBit(bits, bit), flipped, `${bits} bit ${bit}`);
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
