// Runs the record store in the desktop program's page (after the store harness is loaded):
// saves, updates, deletes, verifies the journal and its append order, then makes a step fail
// mid-transaction (a save, a deletion, incoming deletion markers) and checks that nothing of
// the failed operation stayed. WebKitGTK half-commits a transaction that awaits anything but
// its own requests, so this is checked in the real web view.
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
for (let i = 0; i < 100 && !window.orvaneHarness; i++) await pause(50);
const facts = {};
const store = await window.orvaneHarness.open('orvane-essai-registre');
const t = 'caisse_eglise';
const created = await store.saveRecord(t, { designation: 'Quête', montant_mvt: 5000 }, 'pasteur');
const updated = await store.saveRecord(t, { id: created.id, montant_mvt: 7500 }, 'pasteur');
const replay = await store.saveRecord(t, { id: created.id, op_uuid: updated.op_uuid }, 'x');
facts.versions = [created.version_enregistrement, updated.version_enregistrement, replay.version_enregistrement];
facts.deleted = await store.deleteRecords(t, [created.id], 'pasteur');
facts.tombstones = (await store.readTombstones()).length;
facts.journal = await store.verifyJournal();
facts.order = (await store.recentJournal(10)).map((e) => `${e.sequence} ${e.action}`);
facts.version = store.db.version;

const failing = await window.orvaneHarness.openFailing('orvane-essai-atomique');
await failing.saveRecord('fideles_eglise', { id: 'a', nom_complet: 'Premier' }, 'u');
facts.errors = [];
await failing.deleteRecords('fideles_eglise', ['a'], 'u').catch((e) => facts.errors.push(e.name));
await failing
  .saveRecord('fideles_eglise', { id: 'b', nom_complet: 'Second' }, 'u')
  .catch((e) => facts.errors.push(e.name));
await failing
  .applyTombstones([{ table: 'fideles_eglise', id: 'a', deleted_at: new Date().toISOString() }], 'u')
  .catch((e) => facts.errors.push(e.name));
facts.ids = await failing.db.getAllKeys('fideles_eglise');
facts.leftTombstones = (await failing.readTombstones()).length;
facts.entries = await failing.db.count('journal');
return JSON.stringify(facts);
