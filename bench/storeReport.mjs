// Prints the record store's figures measured by the store harness (`measureStore`), as ratios
// to the bare reads of the same tables in the same run. Targets: verifying 10 000 journal
// entries at most 1.3 x the bare read of the journal, with no task over 50 ms; the first
// reading of a 5 000-record register at most 1.2 x the bare read of its table, later ones
// under 100 ms; a save under 5 ms.
import { ratioTarget, timeTarget } from "./speedTargets.mjs";

export function printStoreFigures(engine, f) {
  const ms = (x) => `${x.toFixed(1)} ms`;
  console.log(
    `[${engine}] hashing every one of the 10 000 journal entries in memory alone:` +
      ` ${f.hashing === undefined ? "-" : ms(f.hashing)}; longest task during the bare read ${ms(f.bareJournalTask)}`,
  );
  ratioTarget(
    engine,
    "verifyJournal de 10 000 entrées",
    f.verify,
    f.bareJournal,
    1.3,
  );
  timeTarget(
    engine,
    "plus longue tâche pendant verifyJournal",
    f.verifyTask,
    50,
    { atMost: true },
  );
  ratioTarget(
    engine,
    "première lecture d’un registre de 5 000 fiches",
    f.firstReading,
    f.bareRecords,
    1.2,
  );
  timeTarget(engine, "lectures suivantes du registre", f.laterReading, 100);
  timeTarget(engine, "saveRecord (médiane de 300)", f.save, 5);
}
