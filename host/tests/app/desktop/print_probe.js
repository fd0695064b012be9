// Runs in the desktop program's page: prints the way the interface prints a document, from a
// hidden frame holding the printable page, or from the page itself when `target` (set by the
// test before this text) is "page". Answers before printing: the print dialog holds the page
// until it is closed.
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const shown = () => document.querySelector('#root')?.childElementCount;
for (let i = 0; i < 100 && !shown(); i++) await pause(100);
if (target === 'page') {
  setTimeout(() => window.print(), 180);
  return 'page';
}
const frame = document.createElement('iframe');
frame.setAttribute('aria-hidden', 'true');
Object.assign(frame.style, {
  position: 'fixed',
  width: '0',
  height: '0',
  border: '0',
  visibility: 'hidden',
});
document.body.appendChild(frame);
const page = frame.contentWindow.document;
page.open();
page.write('<!doctype html><html lang="fr"><title>Reçu</title><h1>Reçu de don</h1></html>');
page.close();
setTimeout(() => {
  frame.contentWindow.focus();
  frame.contentWindow.print();
}, 180);
return `frame:${page.querySelector('h1')?.textContent ?? ''}`;
