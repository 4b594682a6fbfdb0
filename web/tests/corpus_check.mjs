// The page's WebAssembly module against the native vexo-cli: both convert the
// corpus, once with each separator, and the outputs must be the same bytes.
//   node corpus_check.mjs PAGE_DIR NATIVE_VEXO_CLI CORPUS
// The module is driven through the page's own module (vexo.js), byte for byte,
// so texts that are not UTF-8 go in as they stand; each line is written as
// `vexo-cli --bits --hexfloat --exact` writes it: bits, general form, plain
// form, hex float, exact value.
import { spawn } from 'node:child_process';
import { openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageDir, nativeCli, corpusPath] = process.argv.slice(2);
if (!corpusPath) {
  console.error('usage: node corpus_check.mjs PAGE_DIR NATIVE_VEXO_CLI CORPUS');
  process.exit(2);
}
const { loadNumtext, Field } = await import(pathToFileURL(join(pageDir, 'vexo.js')).href);
const numtext = await loadNumtext(readFileSync(join(pageDir, 'vexo.wasm')));
const corpus = readFileSync(corpusPath);

const nativeOptions = ['--bits', '--hexfloat', '--exact'];

// Appends byte arrays to one growing buffer.
class Output {
  #buffer = Buffer.allocUnsafe(1 << 24);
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

  #reserve(count) {
    if (this.#size + count <= this.#buffer.length) return;
    const grown = Buffer.allocUnsafe(Math.max(2 * this.#buffer.length, this.#size + count));
    this.#buffer.copy(grown, 0, 0, this.#size);
    this.#buffer = grown;
  }
}

const TAB = 0x09;
const LF = 0x0a;
const CR = 0x0d;
const kError = Buffer.from('error\t');

// vexo-cli writes the quoted text in a message with control bytes and the
// backslash as \xNN, so that each output line stays one line, and with the
// bytes of every control, format, line or paragraph separator character
// (Unicode's Cc, Cf, Zl, Zp) of a well-formed UTF-8 sequence as \xNN too, so
// that none can reorder or hide the message around it.
const kHidden = /^[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]$/u;

function pushByteEscape(output, byte) {
  output.push(Buffer.from(`\\x${byte.toString(16).toUpperCase().padStart(2, '0')}`));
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

function pushLine(output, text, separatorCode) {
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

// Lines as vexo-cli reads them: one CR before an LF is dropped; a last line
// without LF keeps its bytes.
function convertCorpus(separator) {
  const output = new Output();
  const code = separator.charCodeAt(0);
  let start = 0;
  while (start < corpus.length) {
    const newline = corpus.indexOf(LF, start);
    if (newline < 0) {
      pushLine(output, corpus.subarray(start), code);
      break;
    }
    const end = newline > start && corpus[newline - 1] === CR ? newline - 1 : newline;
    pushLine(output, corpus.subarray(start, end), code);
    start = newline + 1;
  }
  return output.bytes();
}

function runNative(separator) {
  return new Promise((resolve, reject) => {
    const child = spawn(nativeCli, [...nativeOptions, '--separator', separator], {
      stdio: [openSync(corpusPath, 'r'), 'pipe', 'inherit'],
    });
    const chunks = [];
    child.stdout.on('data', (chunk) => chunks.push(chunk));
    child.on('error', reject);
    // 1 says some texts were rejected, as some are; more is a failure.
    child.on('close', (status) =>
      status === 0 || status === 1 ? resolve(Buffer.concat(chunks)) : reject(new Error(`vexo-cli exited with ${status}`)));
  });
}

function lines(buffer) {
  return buffer.toString('latin1').split('\n');
}

function showDifferences(native, wasm) {
  const inputs = lines(corpus);
  const nativeLines = lines(native);
  const wasmLines = lines(wasm);
  let shown = 0;
  for (let i = 0; i < Math.max(nativeLines.length, wasmLines.length) && shown < 5; ++i) {
    if (nativeLines[i] === wasmLines[i]) continue;
    const cut = (line) => JSON.stringify((line ?? '(none)').slice(0, 200));
    console.log(`line ${i + 1}\n  input:  ${cut(inputs[i])}\n  native: ${cut(nativeLines[i])}\n  wasm:   ${cut(wasmLines[i])}`);
    ++shown;
  }
}

const lineCount = lines(corpus).length - (corpus.at(-1) === LF ? 1 : 0);
let failed = 0;
for (const separator of ['.', ',']) {
  const start = performance.now();
  const wasm = convertCorpus(separator);
  const seconds = (performance.now() - start) / 1000;
  const native = await runNative(separator);
  if (native.equals(wasm)) {
    console.log(`separator '${separator}': ${lineCount} lines, ${native.length} bytes, identical (wasm ${seconds.toFixed(1)} s)`);
  } else {
    console.log(`separator '${separator}': the wasm output differs from vexo-cli ${nativeOptions.join(' ')}`);
    showDifferences(native, wasm);
    ++failed;
  }
}
console.log(`${2 - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
