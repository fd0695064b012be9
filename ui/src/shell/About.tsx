import { identity } from '../platform/identity';
import type { ShellContext } from './shellContext';

export function About({ shell }: { shell: ShellContext }) {
  return (
    <section class="orvane-carte orvane-apropos">
      <h2>À propos — ORVANE Sanctora</h2>
      <p>Version publique {identity.version}</p>
      <p>{identity.finalite}</p>
      {!shell.secondaire && (
        <button type="button" class="orvane-bouton" onClick={() => shell.navigate('mises_a_jour')}>
          Mises à jour
        </button>
      )}
      <h3>Assistance</h3>
      <p>Téléphone / WhatsApp : {identity.contactParDefaut}</p>
    </section>
  );
}
