import { identity } from '../platform/identity';
import type { ModuleDefinition } from '../modules/types';
import type { Orientation } from './types';

const code = identity.prefixeProduit;
const lowerCode = code.toLowerCase();

export const moduleTitles = {
  liste: (module: ModuleDefinition) => `État — ${module.nom}`,
  selection: (module: ModuleDefinition, count: number) => `${module.nom} — Sélection (${count})`,
  fiche: (module: ModuleDefinition) => module.objetCentral,
  vierge: (module: ModuleDefinition) => `Fiche de saisie vierge — ${module.nom}`,
};

/** "<module id>-<orientation>-<ms>.pdf": a sheet or a list of a module. */
export function moduleFileName(module: ModuleDefinition, orientation: Orientation, ms: number) {
  return `${module.id}-${orientation}-${ms}.pdf`;
}

/** "fiche-vierge-<module id>-<orientation>-<ms>.pdf". */
export function blankFormFileName(module: ModuleDefinition, orientation: Orientation, ms: number) {
  return `fiche-vierge-${module.id}-${orientation}-${ms}.pdf`;
}

/** References and file bases of the shell's own documents. */
export const shellDocuments = {
  synthese: { reference: `SYN-${code}`, base: `Synthese-${lowerCode}` },
  journal: { reference: `AUD-${code}`, base: `Journal-Audit-SHA256-${lowerCode}` },
  equipe: { reference: `EQP-${code}`, base: `Equipe-WiFi-${lowerCode}` },
} as const;

/** "<base>-<orientation>.pdf": how the viewer saves a shell document. */
export function shellFileName(base: string, orientation: Orientation): string {
  return `${base}-${orientation}.pdf`;
}
