// First run of the register benchmark in the desktop web view (after the store harness is
// loaded): the owner, then 5 000 members, written into the application's database.
for (let i = 0; i < 100 && !window.orvaneBench; i++) await new Promise((r) => setTimeout(r, 50));
const store = await window.orvaneBench.createOwner('Pasteur', '042917');
await window.orvaneBench.fillRecords(store, 'fideles_eglise', 5000);
return 'rempli';
