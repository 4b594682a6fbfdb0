// The corpus converted through the page's module, each line as
// `vexo-cli --bits --hexfloat --exact` writes it: bits, general form, plain
// form, hex float, exact value; or the message. Bytes in, bytes out, so texts
// that are not UTF-8 go in as they stand. No Node: the Firefox test runs it in
// the browser's engine too (firefox_test.py), corpus_check.mjs under Node.

// Appends byte arrays to one growing buffer.
export class Output {
  #buffer = new Uint8Array(1 << 24);
  #size = 0;

  push(bytes) {
    this.#reserve(bytes.length);
    this.#buffer.set(bytes, this.#size);
    this.#size += bytes.length;
  }

  pushByte(byte) {
    this.#reserve(1);
    this.#buffer[this.#size++] = byte;
  }

  bytes() {
    return this.#buffer.subarray(0, this.#size);
  }

  clear() {
    this.#size = 0;
  }

  #reserve(count) {
    if (this.#size + count <= this.#buffer.length) return;
    const grown = new Uint8Array(Math.max(2 * this.#buffer.length, this.#size + count));
    grown.set(this.#buffer.subarray(0, this.#size));
    this.#buffer = grown;
  }
}

const TAB = 0x09;
const LF = 0x0a;
const CR = 0x0d;
const encoder = new TextEncoder();
const kError = encoder.encode('error\t');

// vexo-cli writes the quoted text in a message with control bytes and the
// backslash as \xNN, so that each output line stays one line, and with the
// bytes of every control, format, line or paragraph separator character
// (Unicode's Cc, Cf, Zl, Zp) of a well-formed UTF-8 sequence as \xNN too, so
// that none can reorder or hide the message around it.
const kHidden = /^[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]$/u;

function pushByteEscape(output, byte) {
  output.push(encoder.encode(`\\x${byte.toString(16).toUpperCase().padStart(2, '0')}`));
}

// The length of the well-formed UTF-8 sequence at text[i] when it encodes a
// hidden character; 0 otherwise.
function hiddenSequenceLength(text, i) {
  const lead = text[i];
  let length, c, smallest;
  if (lead >= 0xc2 && lead <= 0xdf) [length, c, smallest] = [2, lead & 0x1f, 0x80];
  else if (lead >= 0xe0 && lead <= 0xef) [length, c, smallest] = [3, lead & 0x0f, 0x800];
  else if (lead >= 0xf0 && lead <= 0xf4) [length, c, smallest] = [4, lead & 0x07, 0x10000];
  else return 0;
  if (i + length > text.length) return 0;
  for (let k = 1; k < length; ++k) {
    if ((text[i + k] & 0xc0) !== 0x80) return 0;
    c = (c << 6) | (text[i + k] & 0x3f);
  }
  if (c < smallest || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
  return kHidden.test(String.fromCodePoint(c)) ? length : 0;
}

function pushEscaped(output, text) {
  for (let i = 0; i < text.length; ) {
    const byte = text[i];
    if (byte < 0x20 || byte === 0x7f || byte === 0x5c) {
      pushByteEscape(output, byte);
      ++i;
      continue;
    }
    const hidden = hiddenSequenceLength(text, i);
    if (hidden === 0) {
      output.pushByte(byte);
      ++i;
      continue;
    }
    for (const end = i + hidden; i < end; ++i) pushByteEscape(output, text[i]);
  }
}

function pushLine(numtext, Field, output, text, separatorCode) {
  if (text.length === 0) {
    output.pushByte(LF);
    return;
  }
  if (numtext.convertBytes(text, separatorCode)) {
    output.push(numtext.resultBytes(Field.bits));
    output.pushByte(TAB);
    output.push(numtext.resultBytes(Field.general));
    output.pushByte(TAB);
    output.push(numtext.resultBytes(Field.plain));
    output.pushByte(TAB);
    output.push(numtext.hexFloatBytes());
    output.pushByte(TAB);
    output.push(numtext.exactValueBytes());
  } else {
    // The message as it stands, its quoted text escaped.
    const message = numtext.resultBytes(Field.message);
    const [start, end] = numtext.quotedRange();
    output.push(kError);
    output.push(message.subarray(0, start));
    pushEscaped(output, message.subarray(start, end));
    output.push(message.subarray(end));
  }
  output.pushByte(LF);
}

// Converts up to count lines of corpus from byte start on, with the
// separator's character code, into output; gives the byte after the last line
// converted. Lines as vexo-cli reads them: one CR before an LF is dropped; a
// last line without LF keeps its bytes. module: what vexo.js exports, and
// numtext the module loaded.
export function convertLines({ numtext, Field }, corpus, start, count, separatorCode, output) {
  for (let line = 0; line < count && start < corpus.length; ++line) {
    const newline = corpus.indexOf(LF, start);
    if (newline < 0) {
      pushLine(numtext, Field, output, corpus.subarray(start), separatorCode);
      return corpus.length;
    }
    const end = newline > start && corpus[newline - 1] === CR ? newline - 1 : newline;
    pushLine(numtext, Field, output, corpus.subarray(start, end), separatorCode);
    start = newline + 1;
  }
  return start;
}
