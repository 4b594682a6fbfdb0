// A classic script: it runs where the page's module script does not, and
// says why the boxes do nothing. Browsers refuse a module script from a page
// opened as a file (its origin is null), and a host may lack vexo.js.
'use strict';

addEventListener('error', (event) => {
  const script = event.target;
  if (!(script instanceof HTMLScriptElement) || script.type !== 'module') return;
  document.getElementById('problem-what').textContent = location.protocol === 'file:'
    ? 'Страница открыта как файл (file://), а из файла браузер не запускает её модуль: поля ничего не преобразуют.'
    : `Не загрузился скрипт страницы (${script.src}): поля ничего не преобразуют.`;
  document.getElementById('problem').hidden = false;
}, true);
