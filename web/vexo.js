// Vexo's page: numtext as WebAssembly behind the dialog's three boxes. Node
// imports the same module for the corpus check and uses only loadNumtext; the
// page is wired up only where there is a document.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The order of the (address, length) pairs in the module's result table.
export const Field = Object.freeze({ general: 0, plain: 1, bits: 2, message: 3 });

export class Numtext {
  #exports;
  #table;

  constructor(instance) {
    this.#exports = instance.exports;
    // A reactor: its constructors run once, before any other call.
    this.#exports._initialize();
    this.#table = this.#exports.vexo_results();
  }

  // Converts the UTF-8 bytes of one text with the separator's character code;
  // true for a number. The results stay readable through resultBytes until
  // the next call.
  convertBytes(bytes, separatorCode) {
    new Uint8Array(this.#exports.memory.buffer, this.#textBuffer(bytes.length), bytes.length).set(bytes);
    return this.#exports.vexo_convert(bytes.length, separatorCode) === 1;
  }

  // A view of one result of the last conversion; memory may move when it
  // grows, so the view is made afresh each time and kept no longer than that.
  resultBytes(field) {
    const buffer = this.#exports.memory.buffer;
    const [address, length] = new Uint32Array(buffer, this.#table + 8 * field, 2);
    return new Uint8Array(buffer, address, length);
  }

  // {general, plain, bits} for a number, {message} (the parse's message as it
  // stands) for a rejected text. The text goes in as UTF-8, as the window
  // hands its text to numtext, so the message quotes it exactly.
  convert(text, separator) {
    const capacity = 3 * text.length;  // UTF-8 bytes per UTF-16 unit, at most
    const address = this.#textBuffer(capacity);
    const { written } = encoder.encodeInto(text, new Uint8Array(this.#exports.memory.buffer, address, capacity));
    if (this.#exports.vexo_convert(written, separator.charCodeAt(0)) !== 1) {
      return { message: decoder.decode(this.resultBytes(Field.message)) };
    }
    // The forms and the bits are ASCII, each byte its character: read so,
    // they cost a tenth of a decoder's call.
    const ascii = (field) => String.fromCharCode.apply(null, this.resultBytes(field));
    return { general: ascii(Field.general), plain: ascii(Field.plain), bits: ascii(Field.bits) };
  }

  #textBuffer(size) {
    const address = this.#exports.vexo_text_buffer(size);
    if (address === 0) throw new RangeError('Out of memory');
    return address;
  }
}

// source: the module's bytes, or a fetch's response or its promise. The
// module imports nothing.
export async function loadNumtext(source) {
  const resolved = await source;
  let loaded;
  if (resolved instanceof ArrayBuffer || ArrayBuffer.isView(resolved)) {
    loaded = await WebAssembly.instantiate(resolved, {});
  } else if (resolved.headers.get('Content-Type')?.startsWith('application/wasm')) {
    loaded = await WebAssembly.instantiateStreaming(resolved, {});  // compiled while it downloads
  } else {
    // A static host that does not know the type: compiled once it is all here.
    loaded = await WebAssembly.instantiate(await resolved.arrayBuffer(), {});
  }
  return new Numtext(loaded.instance);
}

// The window's error report: a full stop is appended when the message is not
// empty and its last character is above "." (for UTF-8 bytes and UTF-16 units
// alike, any character beyond ASCII is).
export function errorReportText(message) {
  return message !== '' && message.charCodeAt(message.length - 1) > 0x2e ? `${message}.` : message;
}

const kSeparators = ['.', ','];

// The browser language's decimal separator, where it is one the page offers.
function browserSeparator() {
  try {
    const decimal = new Intl.NumberFormat(navigator.languages).formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal?.value === ',' ? ',' : '.';
  } catch {
    return '.';  // a language tag Intl does not take
  }
}

// The page: the dialog converting on every change, the copy buttons, and the
// link's text and separator, converted once the module is in.
function startPage() {
  const dialog = connectDialog();
  connectCopyButtons();
  openLink(dialog);
}

// The boxes and the separator, converting on every change; gives what the
// start needs to fill them in and to hand over the module once it is loaded.
function connectDialog() {
  const [input, general, plain] = ['Edit1', 'Edit2', 'Edit3'].map((id) => document.getElementById(id));
  const bits = document.getElementById('bits');
  const message = document.getElementById('message');
  const separator = document.getElementById('separator');
  const link = document.getElementById('link');
  let numtext = null;
  // The box whose text the results belong to: the one edited last.
  let source = input;
  let linkText = '';

  const setText = (box, text) => {
    if (box.value !== text) box.value = text;  // an unchanged box keeps its selection
  };

  const updateLink = () => {
    const params = new URLSearchParams();
    if (linkText !== '') params.set('text', linkText);
    params.set('separator', separator.value);
    link.href = `?${params}`;
  };

  // What the window does on a change of its top box, for whichever box
  // changed: an empty text leaves everything as it is; a rejected one leaves
  // the results and shows the message; a number clears the message and fills
  // the other result boxes and the bits.
  const convert = (box) => {
    source = box;
    const text = box.value;
    if (text === '') return;
    linkText = text;
    updateLink();
    if (numtext === null) return;  // converted once the module is ready
    const result = numtext.convert(text, separator.value);
    if (result.message !== undefined) {
      message.textContent = errorReportText(result.message);
      return;
    }
    message.textContent = '';
    if (box !== general) setText(general, result.general);
    if (box !== plain) setText(plain, result.plain);
    bits.textContent = result.bits;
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

  for (const box of [input, general, plain]) box.addEventListener('input', guarded(() => convert(box)));
  // The new separator applies at once, to the text the results came from.
  separator.addEventListener('change', guarded(() => {
    updateLink();
    convert(source);
  }));

  return {
    // The text (null for none) and the separator the page opens with.
    fill(text, separatorValue) {
      separator.value = separatorValue;
      if (text !== null) input.value = text;
      updateLink();
    },
    // A text from the link, or typed while the module loaded, converts now.
    moduleLoaded(loaded) {
      numtext = loaded;
      convert(source);
    },
    report,
  };
}

function connectCopyButtons() {
  for (const button of document.querySelectorAll('button[data-copy]')) {
    const target = document.getElementById(button.dataset.copy);
    button.addEventListener('click', () => copy(target, button));
  }
}

// Fills the dialog from the link's parameters and loads the module; the page
// marks that it can convert once the module is in and the text converted.
function openLink(dialog) {
  const params = new URLSearchParams(location.search);
  const separator = kSeparators.includes(params.get('separator')) ? params.get('separator') : browserSeparator();
  dialog.fill(params.get('text'), separator);

  loadNumtext(fetch(new URL('vexo.wasm', import.meta.url)))
    .then((loaded) => {
      dialog.moduleLoaded(loaded);
      performance.mark('vexo-ready');
    })
    .catch(dialog.report);
}

// Copies an input's value or an element's text. The clipboard interface
// exists only in a secure context (https, or a page on this machine); on a
// plain-http host the text is selected and copied the old way.
async function copy(element, button) {
  const text = element instanceof HTMLInputElement ? element.value : element.textContent;
  let copied = false;
  try {
    if (navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      copied = true;
    }
  } catch {
    // refused (no permission, document not focused): try the old way
  }
  if (!copied) {
    if (element instanceof HTMLInputElement) {
      element.select();
    } else {
      getSelection().selectAllChildren(element);
    }
    copied = document.execCommand('copy');
  }
  const caption = button.dataset.caption ?? button.textContent;
  button.dataset.caption = caption;
  button.textContent = copied ? 'Скопировано' : 'Не скопировано';
  setTimeout(() => {
    button.textContent = caption;
  }, 1500);
}

if (typeof document !== 'undefined') startPage();
