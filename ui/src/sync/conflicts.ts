import type { StoredRecord } from '../modules/types';

/** Where a conflict came from: a sync package file, or a change refused over the local network. */
export type ConflictSource = 'paquet' | 'wifi';

/** One record changed on both sides, waiting for the user to keep one version. */
export interface ConflictEntry {
  table: string;
  id: string;
  /** The record as this device has it (for "wifi": the record this device tried to send). */
  local: StoredRecord;
  /** The other side's record (the package's, or the main device's current one). */
  distant: StoredRecord;
  source: ConflictSource;
}

/** Which version a resolution keeps. */
export type ConflictChoice = 'local' | 'distant';
