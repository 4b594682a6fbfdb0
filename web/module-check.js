// A classic script: it runs where the page's module script does not, and
// says why the boxes do nothing. Opened as a file, a page has a null origin:
// browsers refuse its module script, or its module's fetch (vexo.js then
// leaves the words to this script). Served, a host may lack vexo.js.
'use strict';

function showProblem(text) {
  document.getElementById('problem-what').textContent = text;
  document.getElementById('problem').hidden = false;
}

if (location.protocol === 'file:') {
  showProblem('Страница открыта как файл (file://), а из файла браузер не запускает её модуль: поля ничего не преобразуют.');
} else {
  addEventListener('error', (event) => {
    const script = event.target;
    if (script instanceof HTMLScriptElement && script.type === 'module') {
      showProblem(`Не загрузился скрипт страницы (${script.src}): поля ничего не преобразуют.`);
    }
  }, true);
}
