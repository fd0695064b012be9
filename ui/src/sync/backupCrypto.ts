import { guillemets } from '../engine/typography';

/** PBKDF2 rounds of every new backup; also the count used when an envelope names none. */
export const BACKUP_ITERATIONS = 600_000;
/** Above this count an envelope is refused: deriving its key would hold the screen for minutes. */
export const MAX_BACKUP_ITERATIONS = 10_000_000;
export const SALT_BYTES = 16;
export const IV_BYTES = 12;
export const TAG_BYTES = 16;
export const MIN_PASSPHRASE = 6;

export const PASSPHRASE_TOO_SHORT = 'La phrase de sauvegarde doit contenir au moins 6 caractères.';

/** The backup file as written: keys in this order, byte strings as arrays of numbers. */
export interface BackupEnvelope {
  version: 1;
  algorithme: 'AES-256-GCM';
  kdf: 'PBKDF2-SHA-256';
  iterations: number;
  sel: number[];
  iv: number[];
  donnees: number[];
}

function subtleCrypto(): SubtleCrypto {
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) {
    throw new Error(
      "Chiffrement indisponible sur cet appareil\u00a0: les sauvegardes se font sur l'appareil principal.",
    );
  }
  return subtle;
}

const utf8 = (text: string) => new TextEncoder().encode(text);

/**
 * The AES-256-GCM key of a passphrase: PBKDF2-HMAC-SHA-256 over its UTF-8 bytes with the
 * salt and the rounds given; for encryption and decryption only, never exportable.
 */
export async function deriveBackupKey(
  passphrase: string,
  salt: Uint8Array<ArrayBuffer>,
  iterations: number = BACKUP_ITERATIONS,
): Promise<CryptoKey> {
  const subtle = subtleCrypto();
  const base = await subtle.importKey('raw', utf8(passphrase), 'PBKDF2', false, ['deriveKey']);
  return subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt, iterations },
    base,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

/**
 * Encrypts the compact JSON of `content` under a key drawn from the passphrase, with a fresh
 * salt and IV, and returns the envelope. A passphrase under six characters (UTF-16 code
 * units) is refused.
 */
export async function encryptBackup(
  content: unknown,
  passphrase: string,
  iterations: number = BACKUP_ITERATIONS,
): Promise<BackupEnvelope> {
  if (typeof passphrase !== 'string' || passphrase.length < MIN_PASSPHRASE) {
    throw new Error(PASSPHRASE_TOO_SHORT);
  }
  const salt = globalThis.crypto.getRandomValues(new Uint8Array(SALT_BYTES));
  const iv = globalThis.crypto.getRandomValues(new Uint8Array(IV_BYTES));
  const key = await deriveBackupKey(passphrase, salt, iterations);
  const sealed = await subtleCrypto().encrypt(
    { name: 'AES-GCM', iv, tagLength: TAG_BYTES * 8 },
    key,
    utf8(JSON.stringify(content)),
  );
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel: Array.from(salt),
    iv: Array.from(iv),
    donnees: Array.from(new Uint8Array(sealed)),
  };
}

/** The bytes of an array of numbers 0–255 of the expected length; throws on anything else. */
function bytesOf(value: unknown, name: string, length?: { exact?: number; min?: number }) {
  if (!Array.isArray(value)) throw new Error(`Champ ${guillemets(name)} absent ou mal formé.`);
  if (length?.exact !== undefined && value.length !== length.exact)
    throw new Error(`Champ ${guillemets(name)} de longueur inattendue.`);
  if (length?.min !== undefined && value.length < length.min)
    throw new Error(`Champ ${guillemets(name)} trop court.`);
  const bytes = new Uint8Array(value.length);
  for (let i = 0; i < value.length; i++) {
    const b: unknown = value[i];
    if (typeof b !== 'number' || !Number.isInteger(b) || b < 0 || b > 255)
      throw new Error(`Champ ${guillemets(name)}\u00a0: octet invalide.`);
    bytes[i] = b;
  }
  return bytes;
}

/** The rounds an envelope asks for: 600 000 when missing or 0. */
function iterationsOf(value: unknown): number {
  if (value === undefined || value === null || value === 0) return BACKUP_ITERATIONS;
  if (
    typeof value !== 'number' ||
    !Number.isInteger(value) ||
    value < 1 ||
    value > MAX_BACKUP_ITERATIONS
  )
    throw new Error("Nombre d'itérations invalide.");
  return value;
}

/**
 * Decrypts an envelope with a passphrase and returns the content object. Its `version`,
 * `algorithme` and `kdf` are not read. A wrong passphrase, an altered byte, malformed arrays
 * or a plaintext that is not a JSON object all throw.
 */
export async function decryptBackup(
  envelope: unknown,
  passphrase: string,
): Promise<Record<string, unknown>> {
  if (envelope === null || typeof envelope !== 'object' || Array.isArray(envelope))
    throw new Error('Enveloppe de sauvegarde absente.');
  const e = envelope as Record<string, unknown>;
  const salt = bytesOf(e.sel, 'sel', { exact: SALT_BYTES });
  const iv = bytesOf(e.iv, 'iv', { exact: IV_BYTES });
  const sealed = bytesOf(e.donnees, 'donnees', { min: TAG_BYTES });
  const key = await deriveBackupKey(passphrase, salt, iterationsOf(e.iterations));
  let plain: ArrayBuffer;
  try {
    plain = await subtleCrypto().decrypt(
      { name: 'AES-GCM', iv, tagLength: TAG_BYTES * 8 },
      key,
      sealed,
    );
  } catch {
    throw new Error('Phrase secrète incorrecte ou données altérées.');
  }
  const content: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(plain));
  if (content === null || typeof content !== 'object' || Array.isArray(content))
    throw new Error('Contenu de sauvegarde inattendu.');
  return content as Record<string, unknown>;
}
