import type { UserAccount } from '../../access/account';

/** The account a server answer describes, with the secret fields left empty. */
export function accountFromServer(value: unknown): UserAccount | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  if (typeof v.id !== 'string' || typeof v.identifiant !== 'string') return null;
  const text = (x: unknown) => (typeof x === 'string' ? x : '');
  return {
    id: v.id,
    identifiant: v.identifiant,
    nom_affiche: text(v.nom_affiche),
    nom_complet: text(v.nom_complet) || v.identifiant,
    role: text(v.role) || 'lecteur',
    sel_hex: '',
    pin_hash_hex: '',
    actif: v.actif === true,
    cree_le: text(v.cree_le),
    premier_acces: v.premier_acces === true,
  };
}
