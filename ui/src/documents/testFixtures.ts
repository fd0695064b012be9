import type { FieldDefinition, FieldType, ModuleDefinition } from '../modules/types';
import { defaultChurchSettings, type ChurchSettings } from '../shell/churchSettings';

export function testField(cle: string, type: FieldType, libelle = cle): FieldDefinition {
  return { cle, libelle, type, obligatoire: false, court: true };
}

/** A small register with the given fields and list columns. */
export function testModule(
  champs: FieldDefinition[],
  colonnes: string[],
  extra: Partial<ModuleDefinition> = {},
): ModuleDefinition {
  return {
    id: 'moduleT',
    nom: 'Registre essai',
    nomCourt: 'Essai',
    icone: 'x',
    table: 'essai',
    objetCentral: 'Élément',
    champs,
    colonnes,
    triDefaut: { colonne: colonnes[0] ?? 'id', sens: 'desc' },
    indicateurs: [],
    documents: [],
    parametres: [],
    exemples: [],
    ...extra,
  };
}

export function testSettings(change: Partial<ChurchSettings> = {}): ChurchSettings {
  return { ...defaultChurchSettings, niveaux: [], nomOrganisme: 'Église Béthel', ...change };
}
