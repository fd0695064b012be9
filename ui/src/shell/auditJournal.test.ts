import { describe, expect, it } from 'vitest';
import { fingerprint, progressText, verificationMessage } from './auditJournal';

describe('journal screen texts', () => {
  it.each([
    [{ intact: true as const, total: 42 }, 'Chaîne SHA-256 intacte (42\u00a0entrées).'],
    [{ intact: true as const, total: 12345 }, 'Chaîne SHA-256 intacte (12\u00a0345\u00a0entrées).'],
    [{ intact: true as const, total: 1 }, 'Chaîne SHA-256 intacte (1\u00a0entrée).'],
    [{ intact: true as const, total: 0 }, 'Chaîne SHA-256 intacte (0\u00a0entrée).'],
    [{ intact: false as const, total: 42, anomalieIndex: 0 }, "Anomalie détectée à l'index 0."],
    [{ intact: false as const, total: 42, anomalieIndex: 17 }, "Anomalie détectée à l'index 17."],
  ])('%o → %s', (check, text) => {
    expect(verificationMessage(check)).toBe(text);
  });

  it('counts the progress once the size is known', () => {
    expect(progressText(null)).toBe('Vérification de la chaîne SHA-256 en cours…');
    expect(progressText({ verified: 400, total: 10000 })).toBe(
      'Vérification de la chaîne SHA-256 en cours… 400 / 10\u00a0000\u00a0entrées',
    );
  });

  it('shows the first ten characters of the hash', () => {
    expect(fingerprint('0123456789abcdef'.repeat(4))).toBe('0123456789');
  });
});
