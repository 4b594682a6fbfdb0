// Vexo's page: numtext as WebAssembly behind the dialog's three boxes. Node
// imports the same module for its tests and the corpus check, and uses only
// what it exports; the page is wired up only where there is a document.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The order of the (address, length) pairs in the module's result table.
export const Field = Object.freeze({
  general: 0, plain: 1, bits: 2, message: 3, quoted: 4, exact: 5, below: 6, above: 7, belowBits: 8, aboveBits: 9,
  hexFloat: 10, significand: 11, kindName: 12, refusal: 13, decimal: 14, dump: 15,
});

// The order of the numbers in the module's figure table.
const Figure = Object.freeze({
  notation: 0, decimalSource: 1, negative: 2, exponent: 3, kind: 4, belowKind: 5, aboveKind: 6, belowGap: 7,
  aboveGap: 8, count: 9,
});

// numtext's ByteLayout numbers of the two orders the page reads.
export const ByteLayout = Object.freeze({ le10: 0, be10: 1 });

// How the module read a text of bits, and where the decimal text it offers
// for them comes from, by its numbers.
const kNotations = ['hex-digits', 'byte-dump', 'hex-float'];
const kDecimalSources = ['none', 'general', 'exact'];

// The module's gap for a neighbour that is the value itself or has no value.
const kNoGap = -32768;

export class Numtext {
  #exports;
  #table;
  #figures;

  constructor(instance) {
    this.#exports = instance.exports;
    // A reactor: its constructors run once, before any other call.
    this.#exports._initialize();
    this.#table = this.#exports.vexo_results();
    this.#figures = this.#exports.vexo_figures();
  }

  // Converts the UTF-8 bytes of one text with the separator's character code;
  // true for a number. The results stay readable through resultBytes until
  // the next call.
  convertBytes(bytes, separatorCode) {
    // The buffer first: it may grow memory, which detaches the old view.
    const address = this.#textBuffer(bytes.length);
    new Uint8Array(this.#exports.memory.buffer, address, bytes.length).set(bytes);
    return this.#exports.vexo_convert(bytes.length, separatorCode) === 1;
  }

  // A view of one result of the last conversion; memory may move when it
  // grows, so the view is made afresh each time and kept no longer than that.
  resultBytes(field) {
    const buffer = this.#exports.memory.buffer;
    const [address, length] = new Uint32Array(buffer, this.#table + 8 * field, 2);
    return new Uint8Array(buffer, address, length);
  }

  // Where the message quotes the rejected text: [start, end) of its bytes.
  quotedRange() {
    const message = this.resultBytes(Field.message);
    const quoted = this.resultBytes(Field.quoted);
    const start = quoted.byteOffset - message.byteOffset;
    return [start, start + quoted.length];
  }

  // {general, plain, bits} for a number; for a rejected text, the parse's
  // message as it stands and its parts: {before, quoted, after}, quoted the
  // text itself, or '' in the message for a text too long to quote. The
  // text goes in as UTF-8, as the window hands its text to numtext, so the
  // message quotes it exactly.
  convert(text, separator) {
    const size = this.#writeText(text);
    if (this.#exports.vexo_convert(size, separator.charCodeAt(0)) !== 1) {
      const bytes = this.resultBytes(Field.message);
      const [start, end] = this.quotedRange();
      const parts = {
        before: decoder.decode(bytes.subarray(0, start)),
        quoted: decoder.decode(bytes.subarray(start, end)),
        after: decoder.decode(bytes.subarray(end)),
      };
      return { message: parts.before + parts.quoted + parts.after, parts };
    }
    return this.#forms();
  }

  // Reads a text of bits: 20 hex digits alone, sign and exponent first as
  // vexo-cli --bits writes them, in either order; ten hex bytes in the order
  // layout names ('le10', 'be10'); or a hex float. For bits, {general, plain, bits} with the
  // separator, notation ('hex-digits', 'byte-dump', 'hex-float'), and a
  // decimal text that parses to exactly these bits, '' for none, with
  // decimalSource ('general', 'exact', 'none'); for a refused text,
  // {refusal: numtext's name of the reason ('syntax', 'overflow',
  // 'underflow')}.
  readBits(text, layout, separator) {
    const size = this.#writeText(text);
    if (this.#exports.vexo_read_bits(size, ByteLayout[layout], separator.charCodeAt(0)) !== 0) {
      return { refusal: this.#ascii(Field.refusal) };
    }
    const figures = this.#figureValues();
    return {
      ...this.#forms(),
      notation: kNotations[figures[Figure.notation]],
      decimal: decoder.decode(this.resultBytes(Field.decimal)),
      decimalSource: kDecimalSources[figures[Figure.decimalSource]],
    };
  }

  // For the last value converted or read: its exact value (or how the
  // general form writes it), hex float, fields {negative, exponent,
  // significand, kind, kindName}, and its neighbours one unit in the last
  // place below and above, each {exact, bits, kind, gap}: kind numtext's
  // EncodingKind number, gap the power of two of the step to it, null where
  // the neighbour is the value itself or holds no number (infinity).
  describe() {
    this.#exports.vexo_describe();
    const text = (field) => decoder.decode(this.resultBytes(field));
    const figures = this.#figureValues();
    const gap = (figure) => (figures[figure] === kNoGap ? null : figures[figure]);
    return {
      exact: text(Field.exact),
      hexFloat: this.#ascii(Field.hexFloat),
      fields: {
        negative: figures[Figure.negative] !== 0,
        exponent: figures[Figure.exponent],
        significand: this.#ascii(Field.significand),
        kind: figures[Figure.kind],
        kindName: this.#ascii(Field.kindName),
      },
      below: {
        exact: text(Field.below), bits: this.#ascii(Field.belowBits), kind: figures[Figure.belowKind],
        gap: gap(Figure.belowGap),
      },
      above: {
        exact: text(Field.above), bits: this.#ascii(Field.aboveBits), kind: figures[Figure.aboveKind],
        gap: gap(Figure.aboveGap),
      },
    };
  }

  // The last value's bytes as a dump in layout ('le10', 'be10'):
  // "00 00 00 00 00 00 00 C0 FF 3F" for 1.5 in 'le10'.
  dump(layout) {
    this.#exports.vexo_dump(ByteLayout[layout]);
    return this.#ascii(Field.dump);
  }

  // The exact value alone of the last number converted, as resultBytes
  // gives it.
  exactValueBytes() {
    this.#exports.vexo_exact_value();
    return this.resultBytes(Field.exact);
  }

  // The hex float alone of the last number converted, the same way.
  hexFloatBytes() {
    this.#exports.vexo_hex_float();
    return this.resultBytes(Field.hexFloat);
  }

  #forms() {
    return { general: this.#ascii(Field.general), plain: this.#ascii(Field.plain), bits: this.#ascii(Field.bits) };
  }

  #figureValues() {
    return new Int32Array(this.#exports.memory.buffer, this.#figures, Figure.count).slice();
  }

  // Puts the text into the module's buffer as UTF-8; gives its size.
  #writeText(text) {
    const capacity = 3 * text.length;  // UTF-8 bytes per UTF-16 unit, at most
    const address = this.#textBuffer(capacity);
    return encoder.encodeInto(text, new Uint8Array(this.#exports.memory.buffer, address, capacity)).written;
  }

  // The forms and the bits are ASCII, each byte its character: read so,
  // they cost a tenth of a decoder's call.
  #ascii(field) {
    return String.fromCharCode.apply(null, this.resultBytes(field));
  }

  #textBuffer(size) {
    const address = this.#exports.vexo_text_buffer(size);
    if (address === 0) throw new RangeError('Out of memory');
    return address;
  }
}

// Why the module could not be loaded: reason is 'fetch' (no answer),
// 'status' (an answer other than 200), 'not-wasm' (an answer that is not a
// module) or 'damaged' (a module the engine refuses); detail says more.
export class ModuleError extends Error {
  constructor(reason, detail) {
    super(`vexo.wasm: ${reason}: ${detail}`);
    this.name = 'ModuleError';
    this.reason = reason;
    this.detail = detail;
  }
}

// Every module starts with these four bytes, "\0asm".
const kWasmMagic = [0x00, 0x61, 0x73, 0x6d];

// A promise's failure as a ModuleError of the given reason.
async function failingAs(reason, promise) {
  try {
    return await promise;
  } catch (error) {
    throw new ModuleError(reason, error.message);
  }
}

// The instance of a compilation; what the engine refuses is a damaged
// module, anything else a download that broke off.
async function instanceOf(compilation) {
  try {
    return (await compilation).instance;
  } catch (error) {
    const refused = error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError;
    throw new ModuleError(refused ? 'damaged' : 'fetch', error.message);
  }
}

// source: the module's bytes, or a fetch's response or its promise. The
// module imports nothing. A failure is a ModuleError; an answer is checked
// before the engine compiles it, which would report an error page's HTML
// only as a wrong "magic word".
export async function loadNumtext(source) {
  const resolved = await failingAs('fetch', source);
  if (resolved instanceof ArrayBuffer || ArrayBuffer.isView(resolved)) {
    return new Numtext(await instanceOf(WebAssembly.instantiate(resolved, {})));
  }
  if (!resolved.ok) throw new ModuleError('status', `${resolved.status} ${resolved.statusText}`.trim());
  const type = resolved.headers.get('Content-Type') ?? '';
  if (type.startsWith('application/wasm')) {
    // Compiled while it downloads.
    return new Numtext(await instanceOf(WebAssembly.instantiateStreaming(resolved, {})));
  }
  // A static host that does not know the type: compiled once it is all here.
  const bytes = await failingAs('fetch', resolved.arrayBuffer());
  const head = new Uint8Array(bytes, 0, Math.min(kWasmMagic.length, bytes.byteLength));
  if (!kWasmMagic.every((byte, i) => head[i] === byte)) throw new ModuleError('not-wasm', type || 'no type');
  return new Numtext(await instanceOf(WebAssembly.instantiate(bytes, {})));
}

// The window's error report: a full stop is appended when the message is not
// empty and its last character is above "." (for UTF-8 bytes and UTF-16 units
// alike, any character beyond ASCII is).
export function errorReportText(message) {
  return message !== '' && message.charCodeAt(message.length - 1) > 0x2e ? `${message}.` : message;
}

// Characters that would reorder or hide the rest of a message: the format
// characters (the bidirectional controls among them, and invisible ones
// such as U+200B or the tags from U+E0001), the controls, and the line and
// paragraph separators, which end every embedding and isolate.
const kInvisible = /[\p{Cf}\p{Cc}\p{Zl}\p{Zp}]/u;

// A character as a visible escape: \u202E, or \u{E0001} beyond the first plane.
function escapeOf(character) {
  const code = character.codePointAt(0);
  const hex = code.toString(16).toUpperCase();
  return code > 0xffff ? `\\u{${hex}}` : `\\u${hex.padStart(4, '0')}`;
}

// The text in pieces: the plain runs at the even places, each invisible
// character between them at the odd ones, as its escape.
function escapedPieces(text) {
  const pieces = text.split(new RegExp(`(${kInvisible.source})`, 'u'));
  return pieces.map((piece, i) => (i % 2 === 0 ? piece : escapeOf(piece)));
}

// The text with each invisible character as its escape.
export function escapeInvisible(text) {
  return escapedPieces(text).join('');
}

// n * log10(2), floored, is the place of 2^n's first digit: for every n of
// the format's gaps (-16445 to 16320) the product is at least 2.7e-5 from an
// integer (n = -13301 comes nearest), far beyond its rounding error.
const kLog10Of2 = Math.log10(2);

// How neighbours are cut where they are seen to differ from the value: to
// three digits past the first digit of the smaller gap, 2^gapExponent. A
// neighbour of a round number differs in its first digit already (1's lower
// one is 0.99999999999999999994578…), so the gap, not that digit, says where.
// The digits stay plain while short, else they are written in the power of
// ten of the value's first digit (a neighbour's for zero), so that the
// three line up. {place: the last place kept, scale: that power, or 0}
export function neighbourCut(exact, neighbourExact, separator, gapExponent) {
  const place = Math.floor(gapExponent * kLog10Of2) - 3;
  const value = decimalDigits(exact, separator);
  const lead = value.digits !== '' ? value.lead : decimalDigits(neighbourExact, separator).lead;
  const plainLength = Math.max(lead, 0) + 1 + (place < 0 ? 1 - place : 0);
  return { place, scale: place <= 0 && plainLength <= kMaxPlainNeighbour ? 0 : lead };
}

const kMaxPlainNeighbour = 48;

// An exact text cut as neighbourCut says, with "…" where nonzero digits
// are left out.
export function cutExact(exact, separator, { place, scale }) {
  const { negative, digits, lead } = decimalDigits(exact, separator);
  const kept = digits.slice(0, Math.max(0, lead - place + 1));
  const ellipsis = kept.length < digits.length ? '…' : '';
  const sign = negative ? '-' : '';
  if (kept === '') return `${sign}0${ellipsis}`;
  const last = lead - kept.length + 1;
  let text;
  if (lead < scale) {
    text = `0${separator}${'0'.repeat(scale - lead - 1)}${kept}`;
  } else if (last >= scale) {
    text = kept + '0'.repeat(last - scale);
  } else {
    const integerDigits = lead - scale + 1;
    text = `${kept.slice(0, integerDigits)}${separator}${kept.slice(integerDigits)}`;
  }
  return `${sign}${text}${ellipsis}${scale === 0 ? '' : `E${scale}`}`;
}

// An exact text as its sign, its digits from the first nonzero one and that
// digit's place (the power of ten it stands for); no digits for zero.
function decimalDigits(exact, separator) {
  const negative = exact.startsWith('-');
  const unsigned = negative ? exact.slice(1) : exact;
  const point = unsigned.indexOf(separator);
  const integer = point < 0 ? unsigned : unsigned.slice(0, point);
  const all = point < 0 ? integer : integer + unsigned.slice(point + 1);
  const first = all.search(/[1-9]/);
  if (first < 0) return { negative, digits: '', lead: 0 };
  return { negative, digits: all.slice(first), lead: integer.length - 1 - first };
}

// The encoding kinds by the module's number (numtext's EncodingKind): the
// name numtext gives each, which the module test holds against the module's,
// the page's words for it, and whether a decimal text can give it (the parse
// gives zero, denormals and normals only).
export const kEncodingKinds = Object.freeze([
  { name: 'zero', words: 'ноль', fromText: true },
  { name: 'denormal', words: 'денормализованное', fromText: true },
  { name: 'pseudo-denormal', words: 'псевдоденормализованное', fromText: false },
  { name: 'normal', words: 'нормализованное', fromText: true },
  { name: 'unnormal', words: 'ненормализованное, x87 его не принимает', fromText: false },
  { name: 'pseudo-zero', words: 'псевдоноль, x87 его не принимает', fromText: false },
  { name: 'infinity', words: 'бесконечность', fromText: false },
  { name: 'pseudo-infinity', words: 'псевдобесконечность, x87 её не принимает', fromText: false },
  { name: 'quiet NaN', words: 'тихое NaN (не число)', fromText: false },
  { name: 'signaling NaN', words: 'сигнальное NaN (не число)', fromText: false },
  { name: 'pseudo-NaN', words: 'псевдо-NaN, x87 его не принимает', fromText: false },
]);

const kInfinityKind = kEncodingKinds.findIndex((kind) => kind.name === 'infinity');

// A signed power of two in words a reader can weigh: -2^10 = -1024,
// +2^-64 ≈ +5.42E-20.
export function powerOfTwoText(sign, exponent, separator) {
  if (exponent >= 0 && exponent <= 63) return `${sign}2^${exponent} = ${sign}${2n ** BigInt(exponent)}`;
  const decimal = exponent * kLog10Of2;
  let scale = Math.floor(decimal);
  let mantissa = (10 ** (decimal - scale)).toFixed(2);
  if (mantissa === '10.00') {
    mantissa = '1.00';
    ++scale;
  }
  return `${sign}2^${exponent} ≈ ${sign}${mantissa.replace('.', separator)}E${scale}`;
}

// "знак +, порядок 0, мантисса 8000000000000000, нормализованное": the
// module's fields, the exponent unbiased (that of the smallest normal,
// -16382, for field 0, which holds zero and the denormals).
export function fieldsText({ negative, exponent, significand, kind }) {
  return `знак ${negative ? '-' : '+'}, порядок ${exponent}, мантисса ${significand}, ${kEncodingKinds[kind].words}`;
}

// The value's neighbours as the page shows them: {below, above}, each
// {digits, gap}: its digits where it differs and how far it lies from the
// value; infinity, or no neighbour at all, in words, with no gap. value: what
// the module's describe gives.
export function neighbourTexts(value, separator) {
  const neighbours = [value.below, value.above];
  const exponents = neighbours.filter((neighbour) => neighbour.gap !== null).map((neighbour) => neighbour.gap);
  const finite = neighbours.find((neighbour) => neighbour.gap !== null);
  // Beside infinity the step is no distance: its neighbour is only cut.
  const valueIsInfinity = value.fields.kind === kInfinityKind;
  const cut = finite && neighbourCut(value.exact, finite.exact, separator, Math.min(...exponents));
  const text = (neighbour, sign, infinity) => {
    if (neighbour.bits === value.bits) {
      return { digits: valueIsInfinity ? 'нет: за бесконечностью чисел нет' : 'нет: эти биты не число, соседей у них нет', gap: '' };
    }
    if (neighbour.kind === kInfinityKind) return { digits: infinity, gap: '' };
    const digits = cutExact(neighbour.exact, separator, cut);
    if (valueIsInfinity) return { digits, gap: '' };
    return { digits, gap: `(${powerOfTwoText(sign, neighbour.gap, separator)})` };
  };
  return {
    below: text(value.below, '-', 'минус бесконечность (-INF): конечных чисел ниже нет'),
    above: text(value.above, '+', 'бесконечность (INF): конечных чисел выше нет'),
  };
}

const kSeparators = ['.', ','];

// Up to this length the link holds the text. IIS refuses a query of more
// than 2,048 bytes by default and Internet Explorer took 2,083 characters;
// 2,000 for the whole address is taken everywhere (nginx, Apache, CDNs and
// the page's own server allow 8 KB or more).
const kMaxLinkLength = 2000;

// The two-column dialog, where focus starts in Edit1 (vexo.css).
const kWideScreen = '(min-width: 40em)';

// How long the typing must pause before a screen reader hears the outcome.
const kNewsPause = 700;

// The browser language's decimal separator, where it is one the page offers.
function browserSeparator() {
  try {
    const decimal = new Intl.NumberFormat(navigator.languages).formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal?.value === ',' ? ',' : '.';
  } catch {
    return '.';  // a language tag Intl does not take
  }
}

// The page: the dialog converting on every change, the bits one by one, the
// copy buttons, and the link's text or bits, converted once the module is in.
function startPage() {
  const dialog = connectDialog();
  connectCopyButtons();
  openLink(dialog);
  keepOffline();
}

// Appends text to element, each invisible character as an escape in a span
// of its own, so that it is seen to be one.
function appendEscaped(element, text) {
  escapedPieces(text).forEach((piece, i) => {
    if (i % 2 === 0) {
      if (piece !== '') element.append(piece);
    } else {
      const escape = document.createElement('span');
      escape.className = 'escape';
      escape.textContent = piece;
      element.append(escape);
    }
  });
}

// Writes the error report into element: the library's message with the full
// stop, the quoted text isolated left to right, so that it cannot reorder
// the sentence around it, and its invisible characters escaped.
function showMessage(element, { before, quoted, after }) {
  const shown = errorReportText(before + quoted + after);
  element.replaceChildren();
  appendEscaped(element, before);
  if (quoted !== '') {
    const isolated = document.createElement('bdi');
    isolated.dir = 'ltr';
    appendEscaped(isolated, quoted);
    element.append(isolated);
  }
  appendEscaped(element, shown.slice(before.length + quoted.length));
}

// "Функция Vexo возвращает число из 4933 знаков": a long result is not
// read out digit by digit.
function spokenResult(caption, text) {
  if (text.length <= 40) return `${caption} ${text}.`;
  const ending = text.length % 10 === 1 && text.length % 100 !== 11 ? 'знака' : 'знаков';
  return `${caption} число из ${text.length} ${ending}.`;
}

// The conversion's news region: the outcome once the typing pauses, and
// only when it differs from what was last told.
function connectConversionNews() {
  const region = document.getElementById('conversion-news');
  let timer;
  let told = '';
  return (fill) => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      const draft = document.createElement('p');
      fill(draft);
      if (draft.textContent === told) return;
      told = draft.textContent;
      region.replaceChildren(...draft.childNodes);
    }, kNewsPause);
  };
}

// How a text of bits was read, by the module's notation and the order.
function notationWords(notation, order) {
  if (notation === 'hex-digits') return '20 шестнадцатеричных цифр, знак и порядок первыми';
  if (notation === 'hex-float') return 'шестнадцатеричное число с плавающей точкой';
  return order === 'le10' ? '10 байтов в порядке памяти x87 (little-endian)'
    : '10 байтов, знак и порядок первыми (big-endian)';
}

// Why a text of bits was refused, by numtext's name of the reason.
const kRefusals = {
  syntax: 'это не 10 байтов в шестнадцатеричных цифрах и не шестнадцатеричное число с плавающей точкой вида 0x1.8p+3',
  overflow: 'шестнадцатеричное число и после округления больше наибольшего конечного, 0xf.fffffffffffffffp+16380',
  underflow: 'шестнадцатеричное число не ноль, но не больше половины наименьшего денормализованного '
    + '(0x8p-16448): оно округлилось бы до нуля',
};

export function refusalText(reason) {
  return `Не прочитано: ${kRefusals[reason] ?? reason}.`;
}

// What the top box holds for bits read, when it is not their general form:
// the exact value, or nothing, and why. '' for the general form.
export function decimalNote({ decimalSource, general }, kind) {
  if (decimalSource === 'general') return '';
  if (decimalSource === 'exact') return `В верхнем поле точное значение: общая форма «${general}» читается в другие биты.`;
  if (kEncodingKinds[kind].fromText) {
    return 'Верхнее поле очищено: ни общая форма, ни точное значение не читаются обратно в эти биты.';
  }
  return `Верхнее поле очищено: такие биты (${kEncodingKinds[kind].words}) не даёт ни один десятичный текст.`;
}

// The 80 checkboxes, bit 79 (the sign) first, as the 20 hex digits run, in
// fours as the digits group them; each named for a screen reader by its
// number and its field. onFlip(bit) runs on a change; show(bits) sets them
// all from 20 hex digits.
function connectBitGrid(onFlip) {
  const boxes = [];
  const fields = [['bits-sign', 79, 79, 'знак'], ['bits-exponent', 78, 64, 'порядок'],
    ['bits-significand', 63, 0, 'мантисса']];
  for (const [id, high, low, field] of fields) {
    const fieldset = document.getElementById(id);
    let four;
    for (let bit = high; bit >= low; --bit) {
      if (bit === high || bit % 4 === 3) {
        four = document.createElement('span');
        four.className = 'nibble';
        fieldset.append(four);
      }
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.className = 'bit';
      box.disabled = true;  // until the module is in
      box.dataset.bit = bit;
      // Bit 63 is the significand's explicit leading bit.
      box.setAttribute('aria-label', `бит ${bit}, ${field}${bit === 63 ? ', целая часть' : ''}`);
      box.addEventListener('change', () => onFlip(bit));
      four.append(box);
      boxes[bit] = box;
    }
  }
  // Left goes to the higher bit, as the bits are laid out.
  document.getElementById('bit-grid').addEventListener('keydown', (event) => {
    const step = { ArrowLeft: 1, ArrowRight: -1 }[event.key];
    const bit = Number(event.target.dataset?.bit);
    if (step === undefined || Number.isNaN(bit)) return;
    boxes[bit + step]?.focus();
    event.preventDefault();
  });
  return {
    enable() {
      for (const box of boxes) box.disabled = false;
    },
    show(bits) {
      for (let bit = 0; bit < 80; ++bit) {
        const digit = parseInt(bits[19 - (bit >> 2)], 16);
        boxes[bit].checked = ((digit >> (bit & 3)) & 1) === 1;
      }
    },
  };
}

// The 20 hex digits with one bit flipped.
export function flipBit(bits, bit) {
  return (BigInt(`0x${bits}`) ^ (1n << BigInt(bit))).toString(16).toUpperCase().padStart(20, '0');
}

const kZeroBits = '0'.repeat(20);

// The boxes, the bits, the byte order and the separator, converting on every
// change; gives what the start needs to fill them in and to hand over the
// module once it is loaded.
function connectDialog() {
  const byId = (id) => document.getElementById(id);
  const [input, general, plain, bitsBox] = ['Edit1', 'Edit2', 'Edit3', 'bits'].map(byId);
  const [hexFloat, exact, fields, below, above] = ['hex-float', 'exact', 'fields', 'below', 'above'].map(byId);
  const message = byId('message');
  const bitsMessage = byId('bits-message');
  const separator = byId('separator');
  const orders = [...document.querySelectorAll('input[name="order"]')];
  const link = byId('link');
  const linkNote = byId('link-note');
  const tellConversion = connectConversionNews();
  const bitGrid = connectBitGrid((bit) => guarded(() => flip(bit))());
  let numtext = null;
  // What the results belong to: the box edited last, or the bit grid.
  const grid = { id: 'bit-grid' };
  let source = input;
  // The bits shown, and those of a flip before any are shown.
  let shownBits = null;
  // What the link holds: the text of the box the results come from, under
  // its name, and the bits of its number where the text is too long.
  let linkEntry = null;
  let linkBits = null;

  const order = () => orders.find((radio) => radio.checked).value;

  const setText = (box, text) => {
    if (box.value !== text) box.value = text;  // an unchanged box keeps its selection
  };

  const updateLink = () => {
    const params = new URLSearchParams();
    if (linkEntry !== null && linkEntry[1] !== '') params.set(...linkEntry);
    const withOrder = () => {
      if (order() !== 'be10') params.set('order', order());
      params.set('separator', separator.value);
    };
    withOrder();
    const fits = () => new URL(`?${params}`, location.href).href.length <= kMaxLinkLength;
    let note = '';
    if (!fits()) {
      for (const key of [...params.keys()]) params.delete(key);
      if (linkBits !== null) {
        params.set('bits', linkBits);
        note = 'Текст длиннее, чем берут ссылки: ссылка открывает страницу с битами его значения.';
      } else {
        note = 'Текст длиннее, чем берут ссылки: ссылка открывает страницу без него, только с разделителем.';
      }
      withOrder();
    }
    link.href = `?${params}`;
    linkNote.textContent = note;
    linkNote.hidden = note === '';
  };

  // The bits box's text for the bits shown, in the order chosen.
  const bitsText = () => (order() === 'be10' ? shownBits : numtext.dump('le10'));

  // What the module says of the value it holds, into the rows below the boxes.
  const showDescription = () => {
    const value = { bits: shownBits, ...numtext.describe() };
    hexFloat.textContent = value.hexFloat;
    exact.textContent = value.exact;
    fields.textContent = fieldsText(value.fields);
    const neighbours = neighbourTexts(value, separator.value);
    for (const [output, { digits, gap }] of [[below, neighbours.below], [above, neighbours.above]]) {
      output.replaceChildren(digits);
      if (gap === '') continue;
      // The gap stays in one piece, on the digits' line where it fits.
      const gapText = document.createElement('span');
      gapText.className = 'gap';
      gapText.textContent = gap;
      output.append(' ', gapText);
    }
    bitGrid.show(shownBits);
    return value.fields.kind;
  };

  // A number's results, from whichever box, into the others: the forms, the
  // bits box (the box edited keeps its text) and all the module says.
  const showNumber = (result, box) => {
    message.replaceChildren();
    for (const edit of [input, general, plain, bitsBox]) edit.removeAttribute('aria-invalid');
    if (box !== general) setText(general, result.general);
    if (box !== plain) setText(plain, result.plain);
    shownBits = result.bits;
    if (box !== bitsBox) setText(bitsBox, bitsText());
    // In the order the link names, as the box holds them.
    linkBits = bitsBox.value;
    return showDescription();
  };

  const tellResults = (box, lead = '') => {
    const told = [[general, 'Программа возвращает'], [plain, 'Функция Vexo возвращает']]
      .filter(([result]) => result !== box)
      .map(([result, caption]) => spokenResult(caption, result.value));
    tellConversion((region) => region.append([lead, ...told].filter((part) => part !== '').join(' ')));
  };

  const tellRejected = (parts) => {
    tellConversion((region) => {
      const english = document.createElement('span');
      english.lang = 'en';
      showMessage(english, parts);
      region.append('Ошибка: ', english);
    });
  };

  // What the window does on a change of its top box, for whichever decimal
  // box changed: a rejected text leaves the results and shows the message;
  // a number clears the message and fills the other boxes and the rows.
  const convertText = (box) => {
    const result = numtext.convert(box.value, separator.value);
    if (result.message !== undefined) {
      showMessage(message, result.parts);
      box.setAttribute('aria-invalid', 'true');
      linkBits = null;
      updateLink();
      tellRejected(result.parts);
      return;
    }
    bitsMessage.replaceChildren();
    bitsMessage.className = '';
    showNumber(result, box);
    updateLink();
    tellResults(box);
  };

  // Bits read from the bits box or made by a flip: the top box gets a text
  // that parses to exactly them, or none, and the words for why.
  const showBits = (text, layout, box, read) => {
    const result = numtext.readBits(text, layout, separator.value);
    if (result.refusal !== undefined) {
      bitsMessage.textContent = refusalText(result.refusal);
      bitsMessage.className = 'refused';
      bitsBox.setAttribute('aria-invalid', 'true');
      linkBits = null;
      updateLink();
      tellConversion((region) => region.append(`Ошибка: ${bitsMessage.textContent}`));
      return;
    }
    setText(input, result.decimal);
    const kind = showNumber(result, box);
    const note = decimalNote(result, kind);
    const how = read ? `Прочитано как ${notationWords(result.notation, layout)}.` : '';
    bitsMessage.textContent = [how, note].filter((part) => part !== '').join(' ');
    bitsMessage.className = '';
    updateLink();
    tellResults(null, [`${kEncodingKinds[kind].words[0].toUpperCase()}${kEncodingKinds[kind].words.slice(1)}.`,
      note].filter((part) => part !== '').join(' '));
  };

  // A text in any box: an empty one leaves everything as it is.
  const convert = (from) => {
    source = from;
    if (from === grid) {
      linkEntry = ['bits', shownBits];
    } else {
      if (from.value === '') return;
      linkEntry = [from === bitsBox ? 'bits' : 'text', from.value];
    }
    updateLink();
    if (numtext === null) return;  // converted once the module is ready
    if (from === grid) {
      showBits(shownBits, 'be10', null, false);
      linkEntry = ['bits', bitsBox.value];
      updateLink();
    } else if (from === bitsBox) {
      showBits(from.value, order(), bitsBox, true);
    } else {
      convertText(from);
    }
  };

  const flip = (bit) => {
    shownBits = flipBit(shownBits ?? kZeroBits, bit);
    convert(grid);
  };

  // As the window's shell reports whatever leaves a handler, and goes on.
  const report = (error) => {
    message.textContent = errorReportText(String(error?.message ?? error));
  };
  const guarded = (handler) => () => {
    try {
      handler();
    } catch (error) {
      report(error);
    }
  };

  for (const box of [input, general, plain, bitsBox]) box.addEventListener('input', guarded(() => convert(box)));
  // The new separator applies at once, to the text the results came from.
  separator.addEventListener('change', guarded(() => {
    updateLink();
    convert(source);
  }));
  // The order says how the bits box's text is read: a text typed there is
  // read again in the new order; bits the page wrote are written in it.
  for (const radio of orders) {
    radio.addEventListener('change', guarded(() => {
      if (source === bitsBox) {
        convert(bitsBox);
      } else if (numtext !== null && shownBits !== null) {
        setText(bitsBox, bitsText());
        if (source === grid) linkEntry = ['bits', bitsBox.value];
        updateLink();
      } else {
        updateLink();
      }
    }));
  }

  // Focus starts in Edit1, as in the window, where the boxes sit beside
  // their captions; on a narrow screen it would pan the page to the box or
  // raise the keyboard before the page is read. A box the visitor is in
  // already keeps the focus.
  if (matchMedia(kWideScreen).matches && document.activeElement === document.body) {
    input.focus({ preventScroll: true });
  }

  return {
    // The text or bits (null for none), the order and the separator the
    // page opens with.
    fill({ text, bits, orderValue, separatorValue }) {
      separator.value = separatorValue;
      for (const radio of orders) radio.checked = radio.value === orderValue;
      if (text !== null) {
        input.value = text;
      } else if (bits !== null) {
        bitsBox.value = bits;
        source = bitsBox;
      }
      convert(source);
      updateLink();
    },
    // A text from the link, or typed while the module loaded, converts now.
    moduleLoaded(loaded) {
      numtext = loaded;
      bitGrid.enable();
      guarded(() => convert(source))();
    },
    report,
  };
}

// The words for a module that did not load, by ModuleError's reason.
const kModuleProblems = {
  fetch: (detail) => `Модуль страницы vexo.wasm не загрузился: сервер не ответил (${detail}).`,
  status: (detail) => `Модуль страницы vexo.wasm не загрузился: сервер ответил «${detail}».`,
  'not-wasm': (detail) => `Вместо модуля страницы vexo.wasm сервер прислал другой файл (${detail}).`,
  damaged: (detail) => `Модуль страницы vexo.wasm повреждён: браузер его не принимает (${detail}).`,
};

// Says on the page what went wrong; the advice that follows is in the HTML.
function showProblem(text) {
  document.getElementById('problem-what').textContent = text;
  document.getElementById('problem').hidden = false;
}

// The copy news region; a news told twice in a row is told again.
function connectCopyNews() {
  const region = document.getElementById('copy-news');
  let timer;
  return (news) => {
    clearTimeout(timer);
    region.textContent = '';
    timer = setTimeout(() => {
      region.textContent = news;
    }, 100);
  };
}

function connectCopyButtons() {
  const tell = connectCopyNews();
  for (const button of document.querySelectorAll('button[data-copy]')) {
    const target = document.getElementById(button.dataset.copy);
    const caption = target.labels?.[0] ?? document.getElementById(target.getAttribute('aria-labelledby'));
    const name = caption.textContent.trim();
    let restore;
    button.addEventListener('click', async () => {
      const outcome = await copy(target);
      button.textContent = { copied: 'Скопировано', empty: 'Нечего копировать', failed: 'Не скопировано' }[outcome];
      tell({
        copied: `Скопировано: ${name}.`,
        empty: `Нечего копировать: поле «${name}» пусто.`,
        failed: `Не скопировано: ${name}. Выделите текст и скопируйте его сами.`,
      }[outcome]);
      clearTimeout(restore);
      restore = setTimeout(() => {
        button.textContent = 'Копировать';
      }, 1500);
    });
  }
}

const kOrders = ['be10', 'le10'];

// Fills the dialog from the link's parameters and loads the module; the page
// marks that it can convert once the module is in and the text converted.
function openLink(dialog) {
  const params = new URLSearchParams(location.search);
  const separator = kSeparators.includes(params.get('separator')) ? params.get('separator') : browserSeparator();
  const order = kOrders.includes(params.get('order')) ? params.get('order') : 'be10';
  dialog.fill({ text: params.get('text'), bits: params.get('bits'), orderValue: order, separatorValue: separator });

  const inside = document.getElementById('vexo-module');
  loadNumtext(inside === null ? fetchModule() : moduleBytes(inside))
    .then((loaded) => {
      dialog.moduleLoaded(loaded);
      performance.mark('vexo-ready');
    })
    .catch((error) => {
      // From a file, module-check.js has said why already.
      if (location.protocol === 'file:' && inside === null) return;
      if (error instanceof ModuleError) {
        showProblem(kModuleProblems[error.reason](error.detail));
      } else {
        dialog.report(error);
      }
    });
}

// The module beside this script, named with the build's version as the
// script is (vexo.js?v=...), so that no cache can pair it with another build.
function fetchModule() {
  return fetch(new URL(`vexo.wasm${new URL(import.meta.url).search}`, import.meta.url));
}

// The module carried inside the page as base64, where the page is one file.
function moduleBytes(element) {
  return Uint8Array.from(atob(element.textContent), (character) => character.charCodeAt(0));
}

// Served, the page has a worker keep it and its module for use offline (only
// where the browser allows workers: https, or this machine). A page in one
// file has nothing to keep.
function keepOffline() {
  if (!('serviceWorker' in navigator) || document.getElementById('vexo-module') !== null) return;
  navigator.serviceWorker.register(new URL('service-worker.js', import.meta.url)).catch((error) => {
    // The page converts all the same; only a visit offline would fail.
    console.warn(`Vexo: no offline copy: ${error.message}`);
  });
}

// Copies an input's value or an element's text: 'copied', 'empty' (nothing
// to copy, the clipboard left as it is) or 'failed'. The clipboard interface
// exists only in a secure context (https, or a page on this machine); on a
// plain-http host the text is selected and copied the old way.
async function copy(element) {
  const text = element instanceof HTMLInputElement ? element.value : element.textContent;
  if (text === '') return 'empty';
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      return 'copied';
    }
  } catch {
    // refused (no permission, document not focused): try the old way
  }
  if (element instanceof HTMLInputElement) {
    element.select();
  } else {
    getSelection().selectAllChildren(element);
  }
  return document.execCommand('copy') ? 'copied' : 'failed';
}

if (typeof document !== 'undefined') startPage();
