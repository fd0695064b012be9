// Runs in the desktop program's page on a fresh data folder.
const facts = {};
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
for (let i = 0; i < 100 && !document.querySelector('#root')?.childElementCount; i++) await pause(100);
facts.rendered = (document.querySelector('#root')?.childElementCount ?? 0) > 0;
facts.origin = location.origin;
facts.secure = isSecureContext;
facts.plateforme = window.__ORVANE_HOTE__?.plateforme ?? null;
// The style sheet is served with its type, so the web view applies its rules.
facts.styled = [...document.styleSheets].some((sheet) => sheet.cssRules.length > 0);
const entry = await fetch('/index.html');
facts.policy = (entry.headers.get('content-security-policy') ?? '').split(';')[0];
// Screens, dialogs and the viewer fetched on first use come from the same embedded files:
// every script the entry script names loads in the view as a module, and every style sheet
// is served as CSS.
const entryScript = document.querySelector('script[type="module"][src]')?.src ?? '';
const named = (await (await fetch(entryScript)).text()).match(/assets\/[\w.-]+\.(?:js|css)/g) ?? [];
const parts = [...new Set(named)];
const refused = [];
for (const part of parts) {
  try {
    if (part.endsWith('.js')) {
      await import(`/${part}`);
    } else {
      const sheet = await fetch(`/${part}`);
      const type = sheet.headers.get('content-type') ?? '';
      if (!sheet.ok || !type.startsWith('text/css')) throw new Error(`${sheet.status} ${type}`);
    }
  } catch (error) {
    refused.push(`${part}: ${error}`);
  }
}
facts.partsRefused = refused.join('; ');
facts.partKinds = ['.js', '.css'].map((kind) => parts.some((p) => p.endsWith(kind))).join('/');

const bridge = window.__ORVANE_HOTE__;
const reason = (call) => call.then(() => 'résolu', (e) => e);
facts.unknown = await reason(bridge.invoke('effacer_tout', {}));
facts.missing = await reason(
  bridge.invoke('enregistrer_fichier_local', { dossierApp: 'x', nomFichier: 'x', contenuBase64: '' }),
);
facts.wifi = JSON.parse(await bridge.invoke('etat_serveur_wifi', {})).actif;
facts.saved = await bridge.invoke('enregistrer_fichier_local', {
  dossierApp: 'ORVANE Sanctora',
  nomFichier: 'essai.txt',
  contenuBase64: 'SGVs\nbG8=',
  ouvrirApres: false,
});

const request = (r) =>
  new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
const opening = indexedDB.open('orvane-essai-bureau', 1);
opening.onupgradeneeded = () => {
  opening.result.createObjectStore('membres', { keyPath: 'id' });
  opening.result.createObjectStore('journal', { keyPath: 'id' });
};
const db = await request(opening);
const write = db.transaction('membres', 'readwrite');
write.objectStore('membres').put({ id: 'm1', nom: 'Mbemba' });
await new Promise((resolve) => (write.oncomplete = resolve));

// A transaction over two tables that fails half-way leaves nothing behind.
const failing = db.transaction(['membres', 'journal'], 'readwrite');
failing.objectStore('membres').put({ id: 'm2', nom: 'Loubaki' });
failing.objectStore('journal').put({ id: 'j1', action: 'creation' });
failing.abort();
await new Promise((resolve) => (failing.onabort = resolve));
const read = db.transaction(['membres', 'journal']);
facts.membres = await request(read.objectStore('membres').count());
facts.journal = await request(read.objectStore('journal').count());
db.close();
localStorage.setItem('orvane-essai', 'gardé');
// The view only shows our own origin: a page made from a blob is refused.
window.__resteIci = true;
location.href = URL.createObjectURL(new Blob(['<p>ailleurs</p>'], { type: 'text/html' }));
await pause(1000);
facts.stayed = window.__resteIci === true && location.href === 'orvane://app/index.html';
return JSON.stringify(facts);
