import { todayText } from '../engine/dates';
import type { ModuleDefinition } from '../modules/types';
import type { ChurchSettings } from '../shell/churchSettings';
import { PAGE_GEOMETRY } from './geometry';
import { readOrientation } from './orientationPrefs';
import type { DocumentDescription, Orientation } from './types';

export const BLANK_FORM_ROWS: Readonly<Record<Orientation, number>> = {
  portrait: 12,
  landscape: 10,
};

export interface BlankFormRequest {
  module: ModuleDefinition;
  structure: ChurchSettings;
  titre: string;
  orientation?: Orientation;
}

/** A paper register to fill in by hand, with numbered rows, to be copied into the program later. */
export function buildBlankForm({
  module,
  structure,
  titre,
  orientation = readOrientation('vierge'),
}: BlankFormRequest): DocumentDescription {
  const fields = module.champs
    .filter((f) => f.type !== 'calcule')
    .slice(0, PAGE_GEOMETRY[orientation].champsVierge);
  const rows = Array.from({ length: BLANK_FORM_ROWS[orientation] }, (_, i) => [
    String(i + 1),
    ...fields.map(() => ''),
    '[ ]',
    '',
  ]);
  return {
    titre,
    sousTitre: "Registre papier de terrain à reporter sans doublon dans l'application",
    dateDocument: todayText(),
    structure,
    orientation,
    entetes: ['Repère', ...fields.map((f) => f.libelle), 'Reporté', 'Réf. app'],
    lignes: rows,
    signable: false,
  };
}
