// The record store's and the register's speed targets, printed one a line with the figure
// measured and its verdict, so that one run of the benchmarks reads as a list of targets
// met or missed in each engine. scripts/bench gathers these lines at the end of its run.

const verdict = (met) => (met ? "atteint" : "manqué");

/** A time to stay under (or at most at, with `atMost`). */
export function timeTarget(engine, what, ms, limit, { atMost = false } = {}) {
  const met = atMost ? ms <= limit : ms < limit;
  console.log(
    `CIBLE [${engine}] ${what}: ${ms.toFixed(1)} ms (cible ${atMost ? "<=" : "<"} ${limit} ms) — ${verdict(met)}`,
  );
  return met;
}

/** A time at most `limit` times the bare read measured beside it in the same run. */
export function ratioTarget(engine, what, ms, bareMs, limit) {
  const ratio = ms / bareMs;
  console.log(
    `CIBLE [${engine}] ${what}: ${ms.toFixed(1)} ms / lecture nue ${bareMs.toFixed(1)} ms = ${ratio.toFixed(2)}` +
      ` (cible <= ${limit.toFixed(2)}) — ${verdict(ratio <= limit)}`,
  );
  return ratio <= limit;
}
