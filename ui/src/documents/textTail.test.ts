import { describe, expect, it } from 'vitest';
import { cutBeforeLastLines } from './textTail';

describe('cutBeforeLastLines', () => {
  it('leaves a short text whole', () => {
    expect(cutBeforeLastLines('Deux lignes au plus', 10, 2)).toBeNull();
  });

  it('cuts at the blank before the last lines, keeping every character', () => {
    const text = 'Bordereau co-signé par le Pasteur et deux diacres trésoriers du culte.';
    const cut = cutBeforeLastLines(text, 10, 2)!;
    expect(cut.tail.length).toBeGreaterThanOrEqual(20);
    expect(cut.tail.length).toBeLessThanOrEqual(30);
    expect(`${cut.head} ${cut.tail}`).toBe(text);
    expect(cut.tail).toMatch(/^\S/);
    expect(text.startsWith(`${cut.head} `)).toBe(true);
  });

  it('cuts inside one long word when it has no blank', () => {
    const word = 'Ndzila'.repeat(58);
    const cut = cutBeforeLastLines(word, 40, 2)!;
    expect(cut.head + cut.tail).toBe(word);
    expect(cut.tail).toHaveLength(80);
  });
});
