// Prints the record store's figures measured by the store harness (`measureStore`), as ratios
// to the bare reads of the same tables in the same run. Targets: verifying 10 000 journal
// entries at most 1.3 x the bare read of the journal, with no task over 50 ms; the first
// reading of a 5 000-record register at most 1.2 x the bare read of its table, later ones
// under 100 ms; a save under 5 ms.
export function printStoreFigures(engine, f) {
  const ms = (x) => `${x.toFixed(1)} ms`;
  const ratio = (a, b) => (a / b).toFixed(2);
  console.log(`[${engine}] journal of 10 000 entries: bare read ${ms(f.bareJournal)},` +
    ` verifyJournal ${ms(f.verify)}, ratio ${ratio(f.verify, f.bareJournal)} (target <= 1.30);` +
    ` hashing every entry in memory alone ${f.hashing === undefined ? '-' : ms(f.hashing)}`);
  console.log(`[${engine}] longest task: during verifyJournal ${ms(f.verifyTask)} (target <= 50 ms),` +
    ` during the bare read ${ms(f.bareJournalTask)}`);
  console.log(`[${engine}] register of 5 000 records: bare read ${ms(f.bareRecords)},` +
    ` first reading ${ms(f.firstReading)}, ratio ${ratio(f.firstReading, f.bareRecords)} (target <= 1.20),` +
    ` later readings ${ms(f.laterReading)} (target < 100 ms)`);
  console.log(`[${engine}] saveRecord median over 300 saves: ${ms(f.save)} (target < 5 ms)`);
}
