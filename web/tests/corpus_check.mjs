// The page's WebAssembly module against the native vexo-cli: both convert the
// corpus, once with each separator, and the outputs must be the same bytes.
//   node corpus_check.mjs PAGE_DIR NATIVE_VEXO_CLI CORPUS
// The module is driven through the page's own module (vexo.js), as
// corpus_lines.mjs writes each line.
import { spawn } from 'node:child_process';
import { openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Output, convertLines } from './corpus_lines.mjs';

const [pageDir, nativeCli, corpusPath] = process.argv.slice(2);
if (!corpusPath) {
  console.error('usage: node corpus_check.mjs PAGE_DIR NATIVE_VEXO_CLI CORPUS');
  process.exit(2);
}
const { loadNumtext, Field } = await import(pathToFileURL(join(pageDir, 'vexo.js')).href);
const numtext = await loadNumtext(readFileSync(join(pageDir, 'vexo.wasm')));
const corpus = readFileSync(corpusPath);
const LF = 0x0a;

function convertCorpus(separator) {
  const output = new Output();
  convertLines({ numtext, Field }, corpus, 0, Infinity, separator.charCodeAt(0), output);
  const bytes = output.bytes();
  return Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length);
}

const nativeOptions = ['--bits', '--hexfloat', '--exact'];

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
