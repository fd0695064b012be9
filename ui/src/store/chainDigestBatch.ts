import type { DigestWasmExports } from '../platform/digestWasm';
import { isDigestText, joinedDigestMatches, joinedSizeBound, writeJoined } from './chainDigest';

/** One message to check: its parts, joined with "|", and the digest expected of them. */
export interface JoinedDigest {
  parts: readonly unknown[];
  expected: unknown;
}

/**
 * Checks the digests of items `start` to `end - 1` (as many as fit in one call of the
 * WebAssembly module), writing each answer into `holds`; answers the index after the last
 * item checked. The same answers as `joinedDigestMatches` for each item: an item too long for
 * the module's area is checked in JavaScript.
 */
export function checkJoinedDigests(
  wasm: DigestWasmExports,
  itemAt: (index: number) => JoinedDigest,
  start: number,
  end: number,
  holds: boolean[],
): number {
  const area = wasm.message_area();
  const size = wasm.message_size();
  const most = wasm.result_size();
  const memory = new Uint8Array(wasm.memory.buffer);
  const sent: number[] = [];
  let used = 0;
  let index = start;
  for (; index < end && sent.length < most; index++) {
    const { parts, expected } = itemAt(index);
    if (!isDigestText(expected)) {
      holds[index] = false;
      continue;
    }
    const room = 4 + joinedSizeBound(parts) + 64;
    if (room > size) {
      holds[index] = joinedDigestMatches(parts, expected);
      continue;
    }
    if (used + room > size) break;
    const at = area + used;
    const after = writeJoined(parts, memory, at + 4);
    const length = after - at - 4;
    memory[at] = length & 0xff;
    memory[at + 1] = (length >>> 8) & 0xff;
    memory[at + 2] = (length >>> 16) & 0xff;
    memory[at + 3] = length >>> 24;
    for (let i = 0; i < 64; i++) {
      const code = expected.charCodeAt(i);
      memory[after + i] = code < 0x80 ? code : 0;
    }
    used = after + 64 - area;
    sent.push(index);
  }
  if (sent.length > 0) {
    if (wasm.check(sent.length, used) !== sent.length)
      throw new Error("Contrôle d'empreintes impossible.");
    const results = new Uint8Array(wasm.memory.buffer, wasm.result_area(), sent.length);
    for (let k = 0; k < sent.length; k++) holds[sent[k]] = results[k] === 1;
  }
  return index;
}
