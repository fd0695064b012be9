import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { loadDigestWasm, type DigestWasmExports } from '../platform/digestWasm';
import { checkJoinedDigests, type JoinedDigest } from './chainDigestBatch';
import legacyJournal from './fixtures/journal-ancien.json';
import { chainItem } from './journal';
import type { JournalEntry } from './schema';

const nodeSha256 = (text: string) => createHash('sha256').update(text, 'utf8').digest('hex');

/** Every item checked, in as many calls as the module needs. */
function checkAll(wasm: DigestWasmExports, items: readonly JoinedDigest[]): boolean[] {
  const holds: boolean[] = [];
  let i = 0;
  while (i < items.length) {
    const next = checkJoinedDigests(wasm, (k) => items[k], i, items.length, holds);
    expect(next).toBeGreaterThan(i);
    i = next;
  }
  return holds;
}

// Lengths in bytes around the padding limits: 55 bytes fit one block with the length, 56 need
// a second one; 64 fill a block exactly.
const cases: [string, unknown[]][] = [
  ['empty', ['']],
  ['ASCII', ['0'.repeat(64), '2026-12-14T08:00:00.000Z', 'pasteur', 'CREATION', 'x:1', 'v=1']],
  ['accented', ['Église « Béthel »', 'reçu n° 12 — Pointe-Noire', 'cœur', '😀']],
  ['55 bytes', ['a'.repeat(55)]],
  ['56 bytes', ['a'.repeat(56)]],
  ['63 bytes', ['a'.repeat(63)]],
  ['64 bytes', ['a'.repeat(64)]],
  ['65 bytes', ['a'.repeat(65)]],
  ['119 bytes', ['a'.repeat(60), 'b'.repeat(58)]],
  ['120 bytes', ['a'.repeat(60), 'b'.repeat(59)]],
  ['128 bytes', ['a'.repeat(64), 'b'.repeat(63)]],
  ['55 bytes with accents', ['é'.repeat(27) + 'a']],
  ['long', ['é'.repeat(3000), 'fin']],
  ['values that are not texts', [null, undefined, 42, true]],
];

describe('digests checked in WebAssembly', () => {
  it('give the answers of node’s SHA-256 on every case, right and wrong', async () => {
    const wasm = (await loadDigestWasm())!;
    expect(wasm).not.toBeNull();
    const items: JoinedDigest[] = [];
    for (const [, parts] of cases) {
      const hex = nodeSha256(parts.join('|'));
      items.push({ parts, expected: hex });
      items.push({ parts, expected: hex.slice(0, 63) + (hex[63] === '0' ? '1' : '0') });
      items.push({ parts, expected: hex.toUpperCase() });
    }
    expect(checkAll(wasm, items)).toEqual(cases.flatMap(() => [true, false, false]));
  });

  it.each([
    ['not a text', 42],
    ['too short', 'ab'],
    ['not hexadecimal', 'g'.repeat(64)],
    ['not ASCII', 'é'.repeat(64)],
  ])('refuse an expected digest %s', async (_, expected) => {
    const wasm = (await loadDigestWasm())!;
    expect(checkAll(wasm, [{ parts: ['abc'], expected }])).toEqual([false]);
  });

  it('check in several calls what does not fit in one, and alone what is too long', async () => {
    const wasm = (await loadDigestWasm())!;
    // Room is kept for three bytes a character: one of these at a time fits in the area.
    const big = 'x'.repeat(300_000);
    const huge = 'y'.repeat(400_000); // more than the whole area: checked in JavaScript
    const items = [big, huge, big, 'z'].map((text, n) => ({
      parts: [text, String(n)],
      expected: nodeSha256(`${text}|${n}`),
    }));
    const holds: boolean[] = [];
    expect(checkJoinedDigests(wasm, (k) => items[k], 0, items.length, holds)).toBe(2);
    expect(holds).toEqual([true, true]);
    expect(checkAll(wasm, items)).toEqual(items.map(() => true));
  });

  it('verify a journal written before the append sequence, entry by entry', async () => {
    const wasm = (await loadDigestWasm())!;
    const legacy = legacyJournal as JournalEntry[];
    const items = legacy.map(chainItem);
    expect(checkAll(wasm, items)).toEqual(legacy.map(() => true));
    const changed = { ...legacy[2], details: 'nb=0' };
    expect(checkAll(wasm, [chainItem(changed)])).toEqual([false]);
  });
});
