// Runs in the desktop program's page after a restart on the same data folder.
const request = (r) =>
  new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
const db = await request(indexedDB.open('orvane-essai-bureau', 1));
const member = await request(db.transaction('membres').objectStore('membres').get('m1'));
db.close();
return JSON.stringify({ member: member ?? null, local: localStorage.getItem('orvane-essai') });
