/** The first three numbers of a version text: "v2.10.0-beta" gives [2, 10, 0]. */
function versionNumbers(version: string): [number, number, number] {
  const text = version.replace(/^[vV]/, '') || '0.0.0';
  const parts = text.split('.');
  const read = (i: number) => {
    const digits = /^\d+/.exec(parts[i] ?? '');
    return digits ? Number(digits[0]) : 0;
  };
  return [read(0), read(1), read(2)];
}

/** 1 when `a` is newer than `b`, -1 when older, 0 when the first three numbers agree. */
export function compareVersions(a: string, b: string): 1 | -1 | 0 {
  const x = versionNumbers(a);
  const y = versionNumbers(b);
  for (let i = 0; i < 3; i++) {
    if (x[i] !== y[i]) return x[i] > y[i] ? 1 : -1;
  }
  return 0;
}
